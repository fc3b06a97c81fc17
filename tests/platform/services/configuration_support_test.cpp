// The stand-in's configuration support: the one class listed for its interface, which
// records every call and answers as the recorder is set; the metadata owners; and the
// method-call object's element values.
#include <gtest/gtest.h>

#include <vector>

#include "platform/catalog.h"
#include "schemamodel/class_ids.h"
#include "schemamodel/item_interfaces.h"
#include "schemamodel/schema_interfaces.h"
#include "services/configuration_support.h"
#include "tavo/generic_value.h"
#include "tavo/interface_ptr.h"
#include "tavo/value_objects.h"

namespace {

using platform::ConfigurationSupportRecorder;

class ConfigurationSupportTest : public ::testing::Test {
  protected:
    // The recorder is one object shared by the whole program. It is reset before each test, so
    // that calls and settings left by other code cannot leak in.
    ConfigurationSupportTest() { recorder().reset(); }
    ~ConfigurationSupportTest() override {
        // The second reset drops the recorded calls and configured objects, with the references
        // they hold, while the process still exists. Members are destroyed only after this body.
        recorder().reset();
        tavo::set_current_process(nullptr);
    }
    static ConfigurationSupportRecorder& recorder() { return ConfigurationSupportRecorder::instance(); }
    // The result of createObject is not checked here: a failure leaves the pointer empty, and the
    // tests look at that. A support object has no state to prepare, as its answers come from the
    // recorder.
    tavo::InterfacePtr<IConfigurationSupport> make() {
        tavo::InterfacePtr<IConfigurationSupport> support;
        process->createObject(platform::kConfigurationSupportClass, IConfigurationSupport::iid, support.putVoid());
        return support;
    }
    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
};

TEST_F(ConfigurationSupportTest, TheProcessListsExactlyTheOneClass) {
    std::vector<GUID> classes;
    process->findClasses(classes, IConfigurationSupport::iid);
    // Comparing the whole list also catches a second class registered for the same interface,
    // which a plain search for the id would miss.
    EXPECT_EQ(classes, std::vector<GUID>{platform::kConfigurationSupportClass});
}

TEST_F(ConfigurationSupportTest, AnUnavailableSupportCannotBeMade) {
    // The setting is read when an object is created, so switching it back makes the next attempt
    // succeed without a new process.
    recorder().available = false;
    EXPECT_FALSE(make());
    recorder().available = true;
    EXPECT_TRUE(make());
}

TEST_F(ConfigurationSupportTest, ProceduresAreRecordedAndAnsweredAsSet) {
    auto support = make();
    ASSERT_TRUE(support);
    tavo::InterfacePtr<IUnknown> owner = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    // With no function set in the recorder the answer is yes. Once one is set, it decides by the
    // procedure's name.
    EXPECT_TRUE(support->canOpenProcedure(owner.get(), nullptr, u"Approve"));
    recorder().canOpenProcedure = [](const std::u16string& name) { return name == u"Approve"; };
    EXPECT_TRUE(support->canOpenProcedure(owner.get(), nullptr, u"Approve"));
    EXPECT_FALSE(support->canOpenProcedure(owner.get(), nullptr, u"Reject"));
    support->openProcedure(owner.get(), nullptr, nullptr, u"Approve");

    // Both the calls before and after the function was set count, and so does the refused one:
    // recording does not depend on the answer.
    ASSERT_EQ(recorder().callsOf("canOpenProcedure").size(), 3u);
    const auto opened = recorder().callsOf("openProcedure");
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened.front()->texts, std::vector<std::u16string>{u"Approve"});
    // The recorder keeps the objects of a call as well as its texts, so a test can check which
    // owner was passed, by identity.
    EXPECT_EQ(opened.front()->objects.front().get(), owner.get());
}

TEST_F(ConfigurationSupportTest, TheModuleContextIsHandedOutInOrderWithNewReferences) {
    tavo::InterfacePtr<IUnknown> first = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    tavo::InterfacePtr<IUnknown> third = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner({}));
    // The four slots go to the first four output arguments by position. The nulls between the
    // objects show that an empty slot is passed on as null and the later ones do not move up.
    recorder().moduleContext = {first, nullptr, third, nullptr};
    auto support = make();
    tavo::InterfacePtr<IUnknown> out[4];
    // Each output pointer releases what it receives when it is destroyed, so the call must hand
    // out a reference of its own for each object; the recorder and the test keep theirs.
    support->resolveModuleContext(out[0].put(), out[1].put(), out[2].put(), out[3].put(), nullptr, nullptr);
    EXPECT_EQ(out[0].get(), first.get());
    EXPECT_EQ(out[1].get(), nullptr);
    EXPECT_EQ(out[2].get(), third.get());
    EXPECT_EQ(out[3].get(), nullptr);
}

TEST_F(ConfigurationSupportTest, AMetadataOwnerAnswersItsIdAndTheMetadataInterface) {
    const GUID id = com::guid("0F1E2D3C-4B5A-6978-8796-A5B4C3D2E1F0");
    tavo::InterfacePtr<IUnknown> owner = tavo::InterfacePtr<IUnknown>::adopt(platform::createMetadataOwner(id));
    auto identity = tavo::queryInterface<IMetadataIdentity>(owner.get());
    ASSERT_TRUE(identity);
    // Starts as the zero id, so the comparison below can only succeed if getId really writes its
    // result.
    GUID answered{};
    identity->getId(answered);
    EXPECT_EQ(answered, id);
    tavo::InterfacePtr<IUnknown> metadata;
    // Only the success of the query matters here. The pointer is there to take over the returned
    // reference and release it.
    EXPECT_EQ(owner->QueryInterface(schemamodel::kMetadataObjectIid, metadata.putVoid()), S_OK);
}

TEST_F(ConfigurationSupportTest, TheMethodCallObjectMakesAFormItemValueOverTheModel) {
    tavo::InterfacePtr<IMethodCallInfo> call;
    ASSERT_TRUE(process->createObject(com::guid("AD84EA87-4405-499E-BC79-C8FFACAD9AF9"), IMethodCallInfo::iid,
                                      call.putVoid()));
    tavo::InterfacePtr<IGraphicalSchema> schema;
    ASSERT_TRUE(process->createObject(schemamodel::kGraphicalSchemaClass, IGraphicalSchema::iid, schema.putVoid()));
    tavo::InterfacePtr<IItemModel> model;
    // The model is made through a schema, since the value below is built over an existing element
    // of one.
    schema->createElement(model.put(), 1, 0, 0);
    ASSERT_TRUE(model);

    tavo::GenericValue value;
    call->makeElementValue(value, model.get(), u"en", schema.get());
    // The value carries an object, and its interface query shows that it is a form item value and
    // not some other kind.
    auto formValue = tavo::queryInterface<IFormItemValue>(value.getObject());
    ASSERT_TRUE(formValue);
    tavo::InterfacePtr<IItemModel> held;
    formValue->getItemModel(held.put());
    // The value must refer to this very model and not to a copy, so the pointers are compared.
    EXPECT_EQ(held.get(), model.get());

    // The value still holds the object from the first call. A null model must clear it, or the
    // caller would go on with the element asked for before.
    call->makeElementValue(value, nullptr, u"en", schema.get());
    EXPECT_TRUE(value.isEmpty());
}

}  // namespace
