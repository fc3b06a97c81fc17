// The form dialog base: a controller aggregates the platform's form object, loads its
// form by name (the large file for the large interface variants), names its help
// topic from the default name, forwards the window interface, and is run, ended and
// closed through the platform's form window.
#include "FormFixture.h"

#include "quent/form_control.h"
#include "services/platform_objects.h"
#include "services/printable.h"

namespace drafel::testing {
namespace {

// The tests watch a controller from two sides: the FormState behind its own window, which shows
// what was loaded and attached, and the members in which TestDialog records its commands and
// exchanges. A form is run by queueing words with answer() and then calling open(), which plays
// them and returns the code the form ended with. Tests about lifetime compare the count of live
// objects with objectsBefore. The constant here is the kind that the variant test expects to find
// attached.
constexpr GUID kVariantMarkerKind = com::guid("31657E84-1363-4B5A-ADD2-0A76772D4FE8");

std::string utf8(const orsa::BasicString& text) { return orsa::toUtf8(text); }

TEST_F(FormTest, AControllerLoadsItsFormFromTheModulesResourcesAndItsHelpTopicFromTheDefaultName) {
    // The second argument makes formName() return TestDialog_Large.f while the default name stays
    // TestDialog.f, so the loaded file and the help topic can be told apart.
    DialogRef dialog(FormDialogBase::create<TestDialog>(u"TestDialog.f", true));
    ASSERT_TRUE(dialog.dialog);
    const quent::FormState* state = quent::formStateOf(dialog->ownWindow());
    ASSERT_NE(state, nullptr);
    EXPECT_TRUE(state->loaded);
    EXPECT_EQ(utf8(state->description.text()), "tqres://drafel/TestDialog_Large.f");
    EXPECT_EQ(utf8(state->formName), "TestDialog_Large.f");
    EXPECT_EQ(utf8(state->helpUrl.text()), "tqhelp://drafel/form_TestDialog")
        << "the topic comes from the default name, never from the file chosen";
}

// "Plain.F" loses its last two characters and gives form_Plain. ".f" is exactly two characters
// long, so it stays whole; cutting it would leave an empty topic.
TEST_F(FormTest, TheHelpTopicCutsASuffixOfAPointAndFInEitherCaseFromNamesLongerThanTwo) {
    const struct {
        const char16_t* name;
        const char* topic;
    } cases[] = {
        {u"Plain.F", "tqhelp://drafel/form_Plain"},
        {u".f", "tqhelp://drafel/form_.f"},
        {u"X", "tqhelp://drafel/form_X"},
    };
    for (const auto& c : cases) {
        DialogRef dialog(FormDialogBase::create<TestDialog>(c.name));
        ASSERT_TRUE(dialog.dialog);
        EXPECT_EQ(utf8(quent::formStateOf(dialog->ownWindow())->helpUrl.text()), c.topic) << orsa::toUtf8(c.name);
    }
}

TEST_F(FormTest, TheVariantGoesToElementZeroAndTheMarkerOnlyWithTheFourLargeOrTouchVariants) {
    const struct {
        std::int32_t variant;
        bool marker;
    } cases[] = {{0, false}, {2, false}, {4, true}, {8, true}, {16, true}, {32, true}, {64, false}};
    for (const auto& c : cases) {
        // A new controller for each variant, because the check counts the attached kinds and a
        // marker from an earlier variant would spoil it.
        DialogRef dialog(FormDialogBase::create<TestDialog>());
        ASSERT_TRUE(dialog.dialog);
        dialog->applyInterfaceVariant(c.variant);
        const quent::FormState* state = quent::formStateOf(dialog->ownWindow());
        EXPECT_EQ(state->clientVariant, c.variant);
        const bool attached = state->attachedKinds.size() == 1 && state->attachedKinds[0] == kVariantMarkerKind;
        EXPECT_EQ(attached, c.marker) << "variant " << c.variant;
        EXPECT_EQ(state->attachedKinds.size(), c.marker ? 1u : 0u);
    }
}

TEST_F(FormTest, TheLargeFileIsChosenForTheVariants8And16And32Only) {
    // 33 contains the bit of 32 but is not large, so whole values are compared and not bits. 4 is
    // not large either, although it does get the marker in the test above.
    for (std::int32_t variant : {0, 4, 8, 16, 32, 33}) EXPECT_EQ(FormDialogBase::isLargeVariant(variant),
                                                                  variant == 8 || variant == 16 || variant == 32);
}

TEST_F(FormTest, WithoutAProcessNoFormObjectIsMadeAndTheControllerIsGone) {
    tavo::set_current_process(nullptr);
    EXPECT_EQ(FormDialogBase::create<TestDialog>(), nullptr);
    // The process is made current again before the count is taken; an equal count shows that the
    // controller was destroyed when create returned null.
    tavo::set_current_process(process.get());
    EXPECT_EQ(com::liveObjectCount.load(), objectsBefore);
}

TEST_F(FormTest, TheControllerAnswersItsOwnInterfacesAndPassesTheOthersToItsFormObject) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    // The two interface pointers are declared after dialog and so are released before it, in
    // reverse order of declaration.
    auto form = tavo::queryInterface<IForm>(static_cast<IFormHandler*>(dialog.dialog));
    ASSERT_TRUE(form) << "blind aggregation";
    EXPECT_EQ(form.get(), dialog->form());
    // Asking the inner form object for the handler must lead back to the controller. This is the
    // identity rule of COM aggregation: inner and outer object answer as one.
    auto handler = tavo::queryInterface<IFormHandler>(form.get());
    EXPECT_EQ(handler.get(), static_cast<IFormHandler*>(dialog.dialog)) << "the inner object answers as the controller";
    // Neither the controller nor its form object offers IPrintable, so the query that is passed on
    // ends with nothing.
    EXPECT_FALSE(tavo::queryInterface<IPrintable>(static_cast<IFormHandler*>(dialog.dialog)));
}

TEST_F(FormTest, IsOwnFormWindowKnowsOnlyItsOwnWindow) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    DialogRef other(FormDialogBase::create<TestDialog>());
    EXPECT_TRUE(dialog->isOwnFormWindow(dialog->ownWindow(), nullptr));
    EXPECT_FALSE(dialog->isOwnFormWindow(other->ownWindow(), nullptr));
    EXPECT_FALSE(dialog->isOwnFormWindow(nullptr, nullptr));
}

TEST_F(FormTest, TheHandlerDefaultsAnswerAsTheFamilyDoes) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    const tavo::CompositeID command{tavo::kUUIDNull, 20};
    EXPECT_TRUE(dialog->handlerQueryA(nullptr));
    EXPECT_TRUE(dialog->onElementChanged(nullptr));
    EXPECT_FALSE(dialog->executeCommand(command));
    EXPECT_FALSE(dialog->canHandleCommand(command));
    EXPECT_FALSE(dialog->executeElementCommand(3, command));
    EXPECT_FALSE(dialog->canHandleElementCommand(3, command));
    EXPECT_FALSE(dialog->handlerQueryB(nullptr));
    EXPECT_FALSE(dialog->updateCommandState(nullptr));
    EXPECT_FALSE(dialog->onElementCommand(20, 0, nullptr)) << "false with a handler that ran";
    EXPECT_FALSE(dialog->onElementCommand(99, 0, nullptr)) << "and with none";
    EXPECT_TRUE(dialog->queryClose());
}

TEST_F(FormTest, AControllerOutlivesAHandlerThatEndsItsFormAndDropsTheLastReference) {
    // Held as a plain pointer and not in a DialogRef, because the handler gives up the one
    // reference itself and a DialogRef would release it a second time.
    TestDialog* dialog = FormDialogBase::create<TestDialog>();
    ASSERT_TRUE(dialog);
    dialog->onCommand = [](TestDialog& self, std::int32_t, std::int32_t) {
        self.form()->endForm(1);
        self.Release();  // the owner lets go while the handler runs
        // Touching a member after Release works only because onElementCommand keeps the controller
        // alive until the handler has returned.
        self.commands.push_back("after");
    };
    EXPECT_FALSE(dialog->onElementCommand(20, 0, nullptr));
    // The controller no longer exists at this point, so only the object count may be looked at.
    EXPECT_EQ(com::liveObjectCount.load(), objectsBefore) << "the controller went once the handler ended";
}

TEST_F(FormTest, OpeningAFormInitialisesItThenPlaysTheAnswerUntilAHandlerEndsIt) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    dialog->onCommand = [](TestDialog& self, std::int32_t id, std::int32_t) {
        if (id == 20) self.form()->endForm(1);
    };
    // 12=7 fills the field, choose.2=1 gives the command 2/8, press=3 finds no element, and
    // press=20 gives 20/0 and ends the form with 1. Neither press=21 nor the OK button leaves a
    // command after that.
    answer("form OK 12=7 choose.2=1 press=3 press=20 press=21");
    EXPECT_EQ(open(*dialog), 1);
    EXPECT_TRUE(dialog->prepared);
    EXPECT_EQ(dialog->exchanges, 1) << "initializeForm gives every field the members once";
    EXPECT_EQ(dialog->commands, (std::vector<std::string>{"2/8", "20/0"}))
        << "a press of an element the form lacks is no command; nothing runs after the end";
    tavo::Value twelve;
    dialog->form()->getFieldValue(12, twelve);
    EXPECT_EQ(twelve.getNumber(), 7.0);
}

TEST_F(FormTest, TheAnswersButtonPressesTheFormsButtonOfThatCaptionElseEndsTheFormWithItsCode) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    // The caption Cancel belongs to element 21, hence the command 21/0. No onCommand is set, so
    // nothing in the handler ends the form and the 2 comes from the button's answer.
    answer("form Cancel");
    EXPECT_EQ(open(*dialog), 2);
    EXPECT_EQ(dialog->commands, (std::vector<std::string>{"21/0"}));
}

TEST_F(FormTest, AnEmptyQueueEndsTheFormWith2AndSaysSo) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    EXPECT_EQ(open(*dialog), 2);
    EXPECT_EQ(formLog(), (std::vector<std::string>{"form: no answer queued: ended with 2"}));
}

TEST_F(FormTest, CloseFormEndsARunningFormWith2ThroughItsOwnerWindow) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    dialog->onCommand = [](TestDialog& self, std::int32_t id, std::int32_t) {
        if (id == 21) self.closeForm();
    };
    // press=21 calls closeForm, which ends the form with 2. The answer's own code 1 is not
    // returned, and press=20 is not played.
    answer("form 1 press=21 press=20");
    EXPECT_EQ(open(*dialog), 2);
    EXPECT_EQ(dialog->commands, (std::vector<std::string>{"21/0"}));
}

TEST_F(FormTest, CloseFormWithoutAnOwnerWindowAndWithTheNullWindowIdDoesNothing) {
    DialogRef dialog(FormDialogBase::create<TestDialog>());
    // The form was never opened, so it has no owner window to close it through; the state stays
    // not ended and the window log stays empty.
    dialog->closeForm();
    EXPECT_FALSE(quent::formStateOf(dialog->ownWindow())->ended);
    EXPECT_TRUE(ui->log().lines("window").empty());
}

}  // namespace
}  // namespace drafel::testing
