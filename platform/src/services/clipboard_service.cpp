/*
 * Hands out the current clipboard contents as a data object. An object already stored in the
 * service wins; otherwise, if the system clipboard holds entries, a new wrapper is made that reads
 * the clipboard at each GetData call instead of taking a snapshot. The service enters itself in
 * the catalog during static initialization.
 */
#include "services/clipboard_service.h"

#include <cstring>

#include "platform/catalog.h"
#include "win/clipboard.h"
#include "win/data_object.h"

namespace platform {
namespace {

ServiceRegistration clipboardRegistration{IClipboardService::iid, []() -> IUnknown* {
                                              return static_cast<IClipboardService*>(
                                                  com::makeObject<ClipboardService>());
                                          }};

// The system clipboard's contents as a data object: each format the clipboard holds
// is read as global memory.
class SystemClipboardData : public com::ComObjectRoot, public IDataObject {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<SystemClipboardData, IDataObject>(), com::endOfMap()};
        return map;
    }

    // The handle from GetClipboardData stays the clipboard's property, so the bytes go into a new
    // block that the caller owns and frees with the medium.
    HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) override {
        if (!medium) return E_INVALIDARG;
        *medium = STGMEDIUM{};
        const HGLOBAL held = format ? GetClipboardData(format->cfFormat) : HGLOBAL{};
        const void* bytes = held ? GlobalLock(held) : nullptr;
        // A null format, a format the clipboard lacks and a failed lock all end here, before
        // anything is allocated.
        if (!bytes) return DV_E_FORMATETC;
        const SIZE_T size = GlobalSize(held);
        HGLOBAL copy = GlobalAlloc(GMEM_MOVEABLE, size);
        // If GlobalAlloc failed, the lock yields null and the copy is skipped; the source is still
        // unlocked before E_OUTOFMEMORY is returned.
        if (void* target = GlobalLock(copy)) {
            std::memcpy(target, bytes, size);
            GlobalUnlock(copy);
        }
        GlobalUnlock(held);
        if (!copy) return E_OUTOFMEMORY;
        medium->tymed = TYMED_HGLOBAL;
        medium->hGlobal = copy;
        return S_OK;
    }
    HRESULT GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    HRESULT QueryGetData(FORMATETC* format) override {
        return format && GetClipboardData(format->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    HRESULT GetCanonicalFormatEtc(FORMATETC*, FORMATETC*) override { return E_NOTIMPL; }
    HRESULT SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    HRESULT EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    HRESULT DAdvise(FORMATETC*, DWORD, IUnknown*, DWORD*) override { return E_NOTIMPL; }
    HRESULT DUnadvise(DWORD) override { return E_NOTIMPL; }
    HRESULT EnumDAdvise(IUnknown**) override { return E_NOTIMPL; }

  protected:
    SystemClipboardData() = default;
    ~SystemClipboardData() override = default;
};

}  // namespace

const com::InterfaceEntry* ClipboardService::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<ClipboardService, IClipboardService>(), com::endOfMap()};
    return map;
}

// The result carries no reference of its own, so the caller must keep the service alive. It is
// null for another implementation of the interface.
ClipboardService* ClipboardService::from(IUnknown* service) {
    auto s = tavo::queryInterface<IClipboardService>(service);
    return dynamic_cast<ClipboardService*>(s.get());
}

void ClipboardService::getDataObject(IUnknown** out) {
    if (!out) return;
    *out = data_.get();
    // The stored object needs an extra reference for the caller, while a new wrapper already comes
    // with one.
    if (*out) {
        (*out)->AddRef();
    } else if (win::clipboardEntryCount() != 0) {
        *out = static_cast<IDataObject*>(com::makeObject<SystemClipboardData>());
    }
}

}  // namespace platform
