// The route-map control kind as the form tools learn it from the two descriptors.
#include "../control/flowchart/ControlFixture.h"
#include "documents/descriptors/RouteMapControlDescriptor.h"
#include "quent/control_kind_descriptor.h"

namespace drafel::testing {
namespace {

class ControlDescriptorTest : public ControlFixture {
  protected:
    // A failed creation is recorded but does not end the test; the object stays empty, which is
    // why the callers assert on it before use.
    template <class Interface>
    tavo::InterfacePtr<Interface> made(const GUID& id) {
        tavo::InterfacePtr<Interface> object;
        EXPECT_TRUE(process->createObject(id, Interface::iid, object.putVoid()));
        return object;
    }
};

TEST_F(ControlDescriptorTest, ThePlainRecordRepeatsTheControlClass) {
    auto descriptor = made<IControlKindDescriptor>(clsid::kRouteMapControlDescriptor);
    ASSERT_TRUE(descriptor);
    quent::ControlKindDescriptor record;
    // Filled beforehand to show that describe replaces old content instead of keeping or extending
    // it.
    record.displayName = u"left over";
    descriptor->describe(record);
    EXPECT_EQ(record.controlClassId, clsid::kFlowchartControl);
    // The plain record has no kind id, so its second id repeats the control class. The extended
    // record puts the kind id there instead.
    EXPECT_EQ(record.secondClassId, record.controlClassId);
    EXPECT_EQ(record.displayName, loadModuleText("IDS_CONTROL_ROUTEMAP"));
    EXPECT_FALSE(record.displayName.empty());
    EXPECT_EQ(record.displayTitle, record.displayName);
    EXPECT_EQ(record.firstNumber, 0);
    EXPECT_EQ(record.secondNumber, 1000);
    EXPECT_EQ(record.typeNameEnglish, orsa::BasicString(u"GraphicalSchemaField"));
    EXPECT_EQ(record.typeNameRussian, orsa::BasicString(u"ПолеГрафическойСхемы"));

    void* other = nullptr;
    // The two descriptors are separate classes: neither answers the other's interface, so a caller
    // has to ask for the right one.
    EXPECT_TRUE(FAILED(descriptor->QueryInterface(IControlKindDescriptorEx::iid, &other)));
    EXPECT_EQ(other, nullptr);
}

TEST_F(ControlDescriptorTest, TheExtendedRecordCarriesTheKindIdTwice) {
    auto descriptor = made<IControlKindDescriptorEx>(clsid::kRouteMapControlDescriptorEx);
    ASSERT_TRUE(descriptor);
    quent::ControlKindDescriptorEx record;
    descriptor->describe(record);
    descriptor->describe(record);  // filling twice gives the same record
    EXPECT_EQ(record.controlClassId, clsid::kFlowchartControl);
    EXPECT_EQ(record.kindId, com::guid("0F29209B-5110-4930-8214-93848CC822C5"));
    // The kind id fills both fields, while the control class stays the same as in the plain
    // record.
    EXPECT_EQ(record.secondClassId, record.kindId);
    EXPECT_NE(record.secondClassId, record.controlClassId);
    EXPECT_EQ(record.displayTitle, loadModuleText("IDS_CONTROL_ROUTEMAP"));
    EXPECT_EQ(record.secondNumber, 1000);
    EXPECT_EQ(record.typeNameRussian, orsa::BasicString(u"ПолеГрафическойСхемы"));

    void* other = nullptr;
    EXPECT_TRUE(FAILED(descriptor->QueryInterface(IControlKindDescriptor::iid, &other)));

    std::vector<GUID> found;
    process->findClasses(found, IControlKindDescriptorEx::iid);
    // The search by interface must find exactly this class. The plain descriptor stays out of the
    // result because it does not offer the extended interface.
    EXPECT_EQ(found, std::vector<GUID>{clsid::kRouteMapControlDescriptorEx});
}

}  // namespace
}  // namespace drafel::testing
