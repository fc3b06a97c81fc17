// The creators of the registered classes: result codes, the outer rules and the
// lifetime of what they make.
#include "tavo/value_type.h"
#include <gtest/gtest.h>

#include "module/ClassList.h"
#include "foundation/Module.h"
#include "memra/memra.h"
#include "services/module_resources.h"
#include "support/ComFakes.h"

using namespace drafel;
using testing_support::CountingOuter;

namespace {

// One row drives two creations of the same class, and the two codes are kept apart because the
// outer object can change the answer.
struct CreatorCase {
    const char* name;
    GUID clsid;
    HRESULT plain;       // without an outer object, asked for IUnknown
    HRESULT aggregated;  // with an outer object, asked for IUnknown
};

constexpr HRESULT kNotYet = CLASS_E_CLASSNOTAVAILABLE;

// Two rows stand out. The field type can be made alone but refuses an outer object, while the
// boolean switch fails alone with E_FAIL and succeeds only as part of an outer object.
const CreatorCase kCases[] = {
    {"SchemaEditorLink", clsid::kSchemaEditorLink, S_OK, S_OK},
    {"ActionPointItem", clsid::kActionPointItem, S_OK, S_OK},
    {"BranchingPointItem", clsid::kBranchingPointItem, S_OK, S_OK},
    {"ConditionPointItem", clsid::kConditionPointItem, S_OK, S_OK},
    {"LineItem", clsid::kLineItem, S_OK, S_OK},
    {"FlowchartControl", clsid::kFlowchartControl, S_OK, S_OK},
    {"GraphicalSchemaFieldType", clsid::kGraphicalSchemaFieldType, S_OK, CLASS_E_NOAGGREGATION},
    {"RouteMapControlDescriptor", clsid::kRouteMapControlDescriptor, S_OK, S_OK},
    {"RouteMapControlDescriptorEx", clsid::kRouteMapControlDescriptorEx, S_OK, S_OK},
    {"DecorationItem", clsid::kDecorationItem, S_OK, S_OK},
    {"EndPointItem", clsid::kEndPointItem, S_OK, S_OK},
    {"EntryPointItem", clsid::kEntryPointItem, S_OK, S_OK},
    {"GatheringPointItem", clsid::kGatheringPointItem, S_OK, S_OK},
    {"SwitchPointItem", clsid::kSwitchPointItem, S_OK, S_OK},
    {"ProcessingPointItem", clsid::kProcessingPointItem, S_OK, S_OK},
    {"BooleanSwitchService", clsid::kBooleanSwitchService, E_FAIL, S_OK},
    {"SubprocessPointItem", clsid::kSubprocessPointItem, S_OK, S_OK},
    {"SchemaDocumentFactory", clsid::kSchemaDocumentFactory, S_OK, S_OK},
    {"SchemaDocument", clsid::kSchemaDocument, S_OK, S_OK},
    {"RouteMapSearchProvider", clsid::kRouteMapSearchProvider, S_OK, S_OK},
    {"TypeImagesProvider", clsid::kTypeImagesProvider, S_OK, S_OK},
    {"FlowchartStyleProvider", clsid::kFlowchartStyleProvider, S_OK, S_OK},
    {"ModuleResourceProvider", clsid::kModuleResourceProvider, S_OK, S_OK},
};

// The id must be in the list, since the record is returned by reference. The check is an EXPECT
// because the ASSERT macros can't be used in a function that returns a value.
ClassMapEntry& entryOf(const GUID& id) {
    ClassMapEntry* entry = findClassEntry(id);
    EXPECT_NE(entry, nullptr);
    return *entry;
}

TEST(Creators, AnswerTheirResultCodesWithAndWithoutAnOuterObject) {
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        ClassMapEntry& entry = entryOf(c.clsid);
        // A null result pointer has to be answered before anything else is considered: even the
        // boolean switch, which gives E_FAIL when made alone, must say E_POINTER here.
        EXPECT_EQ(entry.createInstance(nullptr, IUnknown::iid, nullptr), E_POINTER);
        CountingOuter outer;
        // The casts give both elements the same type, which the braced list needs for its type to
        // be deduced. The first round creates the class alone, the second inside the outer object.
        for (IUnknown* outerObject : {static_cast<IUnknown*>(nullptr), static_cast<IUnknown*>(&outer)}) {
            // A non-null start value is what makes the check on failure meaningful: a creator that
            // returned an error without touching the pointer would leave 0x1 in it.
            void* out = reinterpret_cast<void*>(0x1);  // must be cleared
            HRESULT hr = entry.createInstance(outerObject, IUnknown::iid, &out);
            EXPECT_EQ(hr, outerObject ? c.aggregated : c.plain);
            if (SUCCEEDED(hr)) {
                ASSERT_NE(out, nullptr);
                // A plain Release would not do for every row, because the field type isn't
                // destroyed by its releases, as the next test shows.
                tavo::letGo(static_cast<IUnknown*>(out));
            } else {
                EXPECT_EQ(out, nullptr);
            }
        }
        // Checked after both rounds: making and dropping an aggregate must leave the outer
        // object's count where it was. One reference not given back would show as 2.
        EXPECT_EQ(outer.count, 1u);
    }
}

// AddRef and Release both answer a constant 1, so the returned count says nothing about the
// object's lifetime. It ends only through IDestroyable, which whoever created the object has to
// ask for.
TEST(Creators, TheFieldTypeCountsNothingAndLivesUntilDestroyed) {
    long before = com::liveObjectCount;
    IUnknown* type = nullptr;
    ASSERT_EQ(entryOf(clsid::kGraphicalSchemaFieldType).createInstance(nullptr, IUnknown::iid, reinterpret_cast<void**>(&type)),
              S_OK);
    EXPECT_EQ(type->AddRef(), 1u);
    EXPECT_EQ(type->Release(), 1u);
    EXPECT_EQ(type->Release(), 1u);
    // By now there has been one AddRef and two Releases, which would have destroyed an ordinary
    // counted object starting at 1.
    EXPECT_EQ(com::liveObjectCount, before + 1) << "releases do not destroy it";
    tavo::IDestroyable* destroyable = nullptr;
    ASSERT_EQ(type->QueryInterface(tavo::IDestroyable::iid, reinterpret_cast<void**>(&destroyable)), S_OK);
    destroyable->destroy();
    EXPECT_EQ(com::liveObjectCount, before);
    void* out = nullptr;
    constexpr GUID kUnknownInterface = com::guid("0B1D6AC4-0000-4000-8000-000000000001");
    // Since Release doesn't free this class, the creator can't rely on it after a failed query and
    // has to destroy the object itself. The count must return to the baseline taken at the start
    // of the test.
    EXPECT_EQ(entryOf(clsid::kGraphicalSchemaFieldType).createInstance(nullptr, kUnknownInterface, &out), E_NOINTERFACE);
    EXPECT_EQ(com::liveObjectCount, before) << "a refused query destroys the new object";
}

TEST(Creators, AFailedQueryDestroysTheNewObject) {
    long before = com::liveObjectCount;
    // Objects and memory are measured separately: the live count shows that the object is gone,
    // the block count that its storage was given back as well.
    std::size_t blocks = memra::liveBlocks();
    void* out = nullptr;
    constexpr GUID kUnknownInterface = com::guid("0B1D6AC4-0000-4000-8000-000000000001");
    EXPECT_EQ(entryOf(clsid::kModuleResourceProvider).createInstance(nullptr, kUnknownInterface, &out), E_NOINTERFACE);
    EXPECT_EQ(out, nullptr);
    EXPECT_EQ(com::liveObjectCount, before);
    EXPECT_EQ(memra::liveBlocks(), blocks);
}

TEST(Creators, AllocationFailureGivesOutOfMemory) {
    void* out = nullptr;
    memra::failAllocationAfter(1);
    EXPECT_EQ(entryOf(clsid::kModuleResourceProvider).createInstance(nullptr, IUnknown::iid, &out), E_OUTOFMEMORY);
    // Turns the forced failure off straight after the call, so that it can't reach allocations
    // made later in this test or in another one.
    memra::failAllocationAfter(0);
    EXPECT_EQ(out, nullptr);
}

TEST(Creators, EveryLiveObjectHoldsOneLockOnTheModule) {
    long before = com::liveObjectCount;
    IModuleResources* resources = nullptr;
    // Without an outer object a creator may be asked for a specific interface directly. The single
    // reference it returns is the one that keeps the object alive, so one Release brings the count
    // back.
    ASSERT_EQ(entryOf(clsid::kModuleResourceProvider)
                  .createInstance(nullptr, IModuleResources::iid, reinterpret_cast<void**>(&resources)),
              S_OK);
    EXPECT_EQ(com::liveObjectCount, before + 1);
    resources->Release();
    EXPECT_EQ(com::liveObjectCount, before);
}

// The outer count is traced through the test: 1 after creation, 2 once IModuleResources is held, 3
// while the identity pointer is held too, then back to 1 after the two releases.
TEST(Creators, AnAggregatedObjectDelegatesToItsOuterObject) {
    CountingOuter outer;
    IUnknown* inner = nullptr;
    ASSERT_EQ(entryOf(clsid::kModuleResourceProvider)
                  .createInstance(&outer, IUnknown::iid, reinterpret_cast<void**>(&inner)),
              S_OK);
    // Can only be set now, because the inner unknown doesn't exist until the creator has returned
    // it.
    outer.inner = inner;
    EXPECT_EQ(outer.count, 1u) << "the inner unknown does not count on the outer object";

    IModuleResources* resources = nullptr;
    ASSERT_EQ(inner->QueryInterface(IModuleResources::iid, reinterpret_cast<void**>(&resources)), S_OK);
    EXPECT_EQ(outer.count, 2u) << "interfaces of the aggregate count on the outer object";
    IUnknown* identity = nullptr;
    ASSERT_EQ(resources->QueryInterface(IUnknown::iid, reinterpret_cast<void**>(&identity)), S_OK);
    EXPECT_EQ(identity, &outer) << "IUnknown asked of an interface is the outer object";
    // Both references taken through the aggregate are given back before the inner unknown is
    // released, because that last release destroys the object they point into.
    identity->Release();
    resources->Release();
    EXPECT_EQ(outer.count, 1u);
    inner->Release();  // destroys the aggregate
}

// The class does support IModuleResources, as the test above shows; the refusal comes from the COM
// rule that an outer object must ask for IUnknown at creation. Only that inner pointer lets it
// control the aggregate's lifetime.
TEST(Creators, AnAggregateOffersOnlyItsInnerUnknownToTheOuterObject) {
    CountingOuter outer;
    void* out = nullptr;
    EXPECT_EQ(entryOf(clsid::kModuleResourceProvider).createInstance(&outer, IModuleResources::iid, &out),
              CLASS_E_NOAGGREGATION);
    EXPECT_EQ(out, nullptr);
}

}  // namespace
