/*
 * Serves a serialised selection as global memory in one private clipboard format and lists that
 * format through a small enumerator. The memory block has to be set before data is asked for, and
 * each request converts it anew. Blocks received through SetData are kept apart from it.
 */
#include "editing/clipboard/FlowchartDataObject.h"

#include <algorithm>

#include "foundation/ClipboardFormat.h"
#include "tavo/global_file.h"

namespace drafel {

FORMATETC flowchartFormatDescription() {
    // The index -1 asks for the whole content. The copy, the paste and the enumerator all use this
    // description, so they agree on format and medium.
    return FORMATETC{flowchartClipboardFormat(), nullptr, DVASPECT_CONTENT, -1, TYMED_HGLOBAL};
}

// --- the data object -----------------------------------------------------------------------------------

const com::InterfaceEntry* FlowchartDataObject::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<FlowchartDataObject, IDataObject>(), com::endOfMap()};
    return map;
}

FlowchartDataObject::~FlowchartDataObject() {
    if (ownsMemory_ && stored_) GlobalFree(stored_);
}

HRESULT FlowchartDataObject::GetData(FORMATETC* format, STGMEDIUM* medium) {
    if (!format || !medium) return E_INVALIDARG;
    // The aspect is tested as a bit, so a request that combines content with other aspects passes.
    if (!(format->dwAspect & DVASPECT_CONTENT) || format->cfFormat != flowchartClipboardFormat())
        return DV_E_FORMATETC;
    medium->tymed = TYMED_HGLOBAL;
    medium->hGlobal = tavo::file_to_hglobal(memoryBlock_.get());
    // With no release object named, the receiver frees the memory itself, either directly or
    // through ReleaseStgMedium.
    medium->pUnkForRelease = nullptr;
    return S_OK;
}

HRESULT FlowchartDataObject::QueryGetData(FORMATETC* format) {
    if (!format) return E_INVALIDARG;
    // The medium is also a bit test, and it comes first: a foreign format without global memory
    // gets DV_E_TYMED, not DV_E_FORMATETC.
    if (!(format->tymed & TYMED_HGLOBAL)) return DV_E_TYMED;
    return format->cfFormat == flowchartClipboardFormat() ? S_OK : DV_E_FORMATETC;
}

HRESULT FlowchartDataObject::GetCanonicalFormatEtc(FORMATETC*, FORMATETC* out) {
    if (!out) return E_INVALIDARG;
    out->ptd = nullptr;
    return DATA_S_SAMEFORMATETC;
}

HRESULT FlowchartDataObject::SetData(FORMATETC*, STGMEDIUM* medium, BOOL release) {
    if (!medium || !medium->hGlobal) return E_INVALIDARG;
    // Without the handover the caller still owns the block, so it is accepted but not kept.
    if (!release) return S_OK;
    if (ownsMemory_ && stored_) GlobalFree(stored_);
    stored_ = medium->hGlobal;
    ownsMemory_ = true;
    return S_OK;
}

HRESULT FlowchartDataObject::EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) {
    if (!out) return E_INVALIDARG;
    *out = nullptr;
    // The out pointer is already null here, so a caller asking for the set direction gets no stale
    // enumerator.
    if (direction != DATADIR_GET) return E_NOTIMPL;
    *out = com::makeObject<FlowchartFormatEnumerator>();
    return S_OK;
}

// --- the enumerator -------------------------------------------------------------------------------------------

const com::InterfaceEntry* FlowchartFormatEnumerator::interfaceMap() {
    static const com::InterfaceEntry map[] = {com::entry<FlowchartFormatEnumerator, IEnumFORMATETC>(),
                                              com::endOfMap()};
    return map;
}

HRESULT FlowchartFormatEnumerator::Next(ULONG count, FORMATETC* entries, ULONG* fetched) {
    // The clamp keeps the unsigned subtraction from wrapping when the enumerator was created past
    // the end: position 5 gives 1 - 1 = 0 entries left.
    const ULONG left = kEntryCount - std::min(position_, kEntryCount);
    const ULONG n = std::min(count, left);
    for (ULONG i = 0; i < n; ++i) {
        if (entries) entries[i] = flowchartFormatDescription();
    }
    if (fetched) *fetched = n;
    position_ += n;
    // Next(3) from position 0 delivers one entry and returns S_FALSE; a request for zero entries
    // returns S_OK.
    return n == count ? S_OK : S_FALSE;
}

HRESULT FlowchartFormatEnumerator::Skip(ULONG count) {
    // The sum is widened because in 32 bits position 1 plus 0xFFFFFFFF would wrap to 0 and pass. A
    // skip that goes too far leaves the position unchanged.
    if (static_cast<std::uint64_t>(position_) + count > kEntryCount) return S_FALSE;
    position_ += count;
    return S_OK;
}

HRESULT FlowchartFormatEnumerator::Reset() {
    position_ = 0;
    return S_OK;
}

// The clone starts at the current position and then advances independently.
HRESULT FlowchartFormatEnumerator::Clone(IEnumFORMATETC** out) {
    if (!out) return E_INVALIDARG;
    *out = com::makeObject<FlowchartFormatEnumerator>(position_);
    return S_OK;
}

}  // namespace drafel
