// Connection points: outgoing interfaces that sinks advise on.
#pragma once

#include <cstdint>

#include "com/unknown.h"

// Declares the abstract interfaces by which an object lets others register sinks for the calls it
// sends out. A caller asks a container for the connection point of an interface id, hands its sink
// to Advise, keeps the cookie written there and later gives that cookie to Unadvise. The two
// enumerators share one shape and differ in their items: connection points, or a sink paired with
// its cookie.
struct CONNECTDATA {
    IUnknown* sink;
    std::uint32_t cookie;
};

struct IEnumConnections : IUnknown {
    static constexpr GUID iid = com::guid("B196B287-BAB4-101A-B69C-00AA00341D07");
    virtual HRESULT Next(std::uint32_t count, CONNECTDATA* out, std::uint32_t* fetched) = 0;
    virtual HRESULT Skip(std::uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnections** out) = 0;
};

// Declared ahead because the connection point and its container name each other in their methods.
struct IConnectionPointContainer;

struct IConnectionPoint : IUnknown {
    static constexpr GUID iid = com::guid("B196B286-BAB4-101A-B69C-00AA00341D07");
    virtual HRESULT GetConnectionInterface(GUID* out) = 0;
    virtual HRESULT GetConnectionPointContainer(IConnectionPointContainer** out) = 0;
    virtual HRESULT Advise(IUnknown* sink, std::uint32_t* cookie) = 0;
    virtual HRESULT Unadvise(std::uint32_t cookie) = 0;
    virtual HRESULT EnumConnections(IEnumConnections** out) = 0;
};

struct IEnumConnectionPoints : IUnknown {
    static constexpr GUID iid = com::guid("B196B285-BAB4-101A-B69C-00AA00341D07");
    virtual HRESULT Next(std::uint32_t count, IConnectionPoint** out, std::uint32_t* fetched) = 0;
    virtual HRESULT Skip(std::uint32_t count) = 0;
    virtual HRESULT Reset() = 0;
    virtual HRESULT Clone(IEnumConnectionPoints** out) = 0;
};

struct IConnectionPointContainer : IUnknown {
    static constexpr GUID iid = com::guid("B196B284-BAB4-101A-B69C-00AA00341D07");
    virtual HRESULT EnumConnectionPoints(IEnumConnectionPoints** out) = 0;
    virtual HRESULT FindConnectionPoint(const GUID& iid, IConnectionPoint** out) = 0;
};
