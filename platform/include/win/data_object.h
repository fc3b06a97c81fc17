// The system's data transfer objects: a format description (FORMATETC), a storage
// medium (STGMEDIUM, of which only global memory is used here), the data object that
// answers them and its format enumerator, with their result codes.
#pragma once

#include <cstdint>

#include "com/hresult.h"
#include "com/unknown.h"
#include "win/global_memory.h"
#include "win/window_types.h"

#define PELTA_DATA_API __attribute__((visibility("default")))

using CLIPFORMAT = std::uint16_t;
// Only declared, so FORMATETC can carry the pointer without this header knowing the layout behind
// it.
struct DVTARGETDEVICE;

inline constexpr DWORD DVASPECT_CONTENT = 1;
inline constexpr DWORD DVASPECT_THUMBNAIL = 2;
inline constexpr DWORD DVASPECT_ICON = 4;
// Each kind other than TYMED_NULL is its own bit, so a FORMATETC can accept several: TYMED_HGLOBAL
// | TYMED_ISTREAM is 5. Test for one with &, not ==.
inline constexpr DWORD TYMED_NULL = 0;
inline constexpr DWORD TYMED_HGLOBAL = 1;
inline constexpr DWORD TYMED_ISTREAM = 4;
inline constexpr DWORD DATADIR_GET = 1;
inline constexpr DWORD DATADIR_SET = 2;

// The set top bit marks a failure; the literal is unsigned, hence the cast to HRESULT.
inline constexpr HRESULT DV_E_FORMATETC = static_cast<HRESULT>(0x80040064u);
inline constexpr HRESULT DV_E_TYMED = static_cast<HRESULT>(0x80040069u);
// The top bit is clear, so this is a success code: a caller that tests only for failure cannot
// tell it from S_OK.
inline constexpr HRESULT DATA_S_SAMEFORMATETC = static_cast<HRESULT>(0x00040130u);

// A default record is not yet a usable request: dwAspect 0 is none of the DVASPECT values and
// tymed 0 is TYMED_NULL, so both must be filled in. Only lindex starts at its usual value, -1 for
// the whole of the data.
struct FORMATETC {
    CLIPFORMAT cfFormat = 0;
    DVTARGETDEVICE* ptd = nullptr;
    DWORD dwAspect = 0;
    LONG lindex = -1;
    DWORD tymed = 0;
};

struct STGMEDIUM {
    DWORD tymed = TYMED_NULL;
    HGLOBAL hGlobal;
    IUnknown* pUnkForRelease = nullptr;
};

// The numbers at the ends of the lines are vtable slots, counted after the three of IUnknown (0 to
// 2). Reordering or inserting a method shifts the later slots and breaks callers built against the
// old order.
struct IEnumFORMATETC : IUnknown {
    static constexpr GUID iid = com::guid("00000103-0000-0000-C000-000000000046");
    virtual HRESULT Next(ULONG count, FORMATETC* entries, ULONG* fetched) = 0;  // 3
    virtual HRESULT Skip(ULONG count) = 0;                                      // 4
    virtual HRESULT Reset() = 0;                                                // 5
    virtual HRESULT Clone(IEnumFORMATETC** out) = 0;                            // 6
};

struct IDataObject : IUnknown {
    static constexpr GUID iid = com::guid("0000010E-0000-0000-C000-000000000046");
    virtual HRESULT GetData(FORMATETC* format, STGMEDIUM* medium) = 0;                    // 3
    virtual HRESULT GetDataHere(FORMATETC* format, STGMEDIUM* medium) = 0;                // 4
    virtual HRESULT QueryGetData(FORMATETC* format) = 0;                                  // 5
    virtual HRESULT GetCanonicalFormatEtc(FORMATETC* in, FORMATETC* out) = 0;             // 6
    // By the COM contract, a successful call with release TRUE hands the medium to the object;
    // with FALSE the caller still has to free it.
    virtual HRESULT SetData(FORMATETC* format, STGMEDIUM* medium, BOOL release) = 0;      // 7
    virtual HRESULT EnumFormatEtc(DWORD direction, IEnumFORMATETC** out) = 0;             // 8
    virtual HRESULT DAdvise(FORMATETC* format, DWORD flags, IUnknown* sink, DWORD* connection) = 0;  // 9
    virtual HRESULT DUnadvise(DWORD connection) = 0;                                      // 10
    virtual HRESULT EnumDAdvise(IUnknown** out) = 0;                                      // 11
};

// Frees what a medium holds (its global memory, or gives it to pUnkForRelease).
PELTA_DATA_API void ReleaseStgMedium(STGMEDIUM* medium);
