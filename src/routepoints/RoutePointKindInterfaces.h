// The interfaces by which the route-point kinds are told apart: each kind answers a
// marker of its own, whose id is also the category its class registers under, and
// the sub-process point its task interface. Operations stand in slot order after
// IUnknown's three.
#pragma once

#include "com/unknown.h"
#include "orsa/string.h"

namespace drafel {

struct IEntryPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("00A78F72-7FD0-4788-954D-7337F142117A");
};

struct IEndPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("23BF97CD-A69C-4A4A-93F0-6FC8345F6B58");
};

struct IConditionPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("7157D51C-DF16-49C4-AF0E-51AE945C800B");
};

struct IActionPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("1FADEADB-85A4-42AA-8343-FFCCA9046F53");
    // 3: checks the addressing values again and repaints the point.
    virtual void refresh() = 0;
};

struct ISwitchPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("1515DA92-5C1D-4D83-A05E-12189CE261C3");
};

struct IBranchingPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("20962777-F40A-4C0A-B416-E02CA7D2B957");
};

struct IGatheringPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("618A77FF-1E46-4181-852C-FCB08A66F57D");
};

struct IProcessingPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("87E65193-0416-4714-A679-3C8AB06C1FD6");
};

struct ISubprocessPointCategory : IUnknown {
    static constexpr GUID iid = com::guid("90D7E783-9CF7-49EE-B0B9-6C32FDDB8A63");
};

// The task a sub-process point names, kept in its model.
struct ISubprocessPointItem : IUnknown {
    static constexpr GUID iid = com::guid("570DB3AD-FD5C-4888-B4D7-6BE662696D4F");
    virtual void getTaskDescription(orsa::BasicString& text) = 0;
    virtual void setTaskDescription(const orsa::BasicString& text) = 0;
};

}  // namespace drafel
