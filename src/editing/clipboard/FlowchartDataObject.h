// The data object of one copy: it turns the memory block that holds the serialised
// selection into global memory of the module's private clipboard format, and
// enumerates that one format. It is never placed on the clipboard itself: the copy
// asks it once for its data and puts the block on the clipboard.
#pragma once

#include <cstdint>

#include "com/object.h"
#include "tavo/interface_ptr.h"
#include "tavo/stream_objects.h"
#include "win/data_object.h"

namespace drafel {

// The one format description the data object serves.
FORMATETC flowchartFormatDescription();

class FlowchartDataObject : public com::ComObjectRoot, public IDataObject {
  public:
    static const com::InterfaceEntry* interfaceMap();

    // The block holding the serialised selection, read from its start by GetData.
    void setMemoryBlock(IMemoryBlock* block) { memoryBlock_.assign(block); }

    // The content aspect of the private format only; the requested medium is not
    // examined: the answer is always new global memory, owned by the caller.
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override;
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    // Global memory first, then the private format; the aspect is not examined.
    HRESULT QueryGetData(FORMATETC* format) override;
    HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) override;
    // Keeps the medium's block only when it is handed over (release true); what it
    // keeps never changes what GetData answers.
    HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) override;
    HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) override;
    HRESULT DAdvise(FORMATETC*, DWORD, IUnknown*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IUnknown**) override { return E_NOTIMPL; }

  protected:
    FlowchartDataObject() = default;
    ~FlowchartDataObject() override;

  private:
    bool ownsMemory_ = true;
    HGLOBAL stored_;
    tavo::InterfacePtr<IMemoryBlock> memoryBlock_;
};

// The enumeration of the one format, from a position.
class FlowchartFormatEnumerator : public com::ComObjectRoot, public IEnumFORMATETC {
  public:
    static const com::InterfaceEntry* interfaceMap();

    HRESULT Next(ULONG count, FORMATETC* entries, ULONG* fetched) override;
    HRESULT Skip(ULONG count) override;
    HRESULT Reset() override;
    HRESULT Clone(IEnumFORMATETC** out) override;

    std::uint32_t position() const noexcept { return position_; }

  protected:
    explicit FlowchartFormatEnumerator(std::uint32_t position = 0) : position_(position) {}

  private:
    static constexpr std::uint32_t kEntryCount = 1;
    std::uint32_t position_;
};

}  // namespace drafel
