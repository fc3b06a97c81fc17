// A process with the stand-in's form library, a test controller over a form file of
// its own (numbers 12 and 19, a text 13, a check box 5, a value field 23, a list 2 and
// the buttons OK 20 and Cancel 21), and the scripted user-interface service.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "editing/forms/DataExchange.h"
#include "editing/forms/FormDialogBase.h"
#include "platform/catalog.h"
#include "quent/form_object.h"
#include "services/appearance_service.h"
#include "services/ui_script.h"

namespace drafel::testing {

// TestDialog notes that its overrides ran and then calls whatever function a test has put into
// onCommand or exchange. FormTest creates the process and defines the same eight elements under
// five file names before a test creates a controller. A test queues words with answer() and plays
// them with open(), and it reads the results from the dialog, its form or the log. DialogRef gives
// a controller back at the end of the test body, before TearDown removes the descriptions and the
// process.
class TestDialog : public FormDialogBase {
  public:
    explicit TestDialog(const char16_t* defaultFile = u"TestDialog.f", bool large = false)
        : FormDialogBase(defaultFile), large_(large) {}

    // Null names no file of its own, which leaves the default name given to the base.
    const char16_t* formName() override { return large_ ? u"TestDialog_Large.f" : nullptr; }

    void exchangeData(quent::DataExchangeContext& context) override {
        // Counted before the hook is called, so an exchange that throws is counted too.
        ++exchanges;
        if (exchange) exchange(context);
    }

    std::function<void(TestDialog&, std::int32_t, std::int32_t)> onCommand;
    std::function<void(quent::DataExchangeContext&)> exchange;
    std::vector<std::string> commands;
    int exchanges = 0;
    bool prepared = false;

  protected:
    bool prepareForm() override {
        prepared = true;
        return true;
    }
    void handleElementCommand(std::int32_t elementId, std::int32_t event, IUnknown*) override {
        // Recorded before the hook, so a command stands ahead of anything the hook appends. List 2
        // with event 8 is written as "2/8".
        commands.push_back(std::to_string(elementId) + "/" + std::to_string(event));
        if (onCommand) onCommand(*this, elementId, event);
    }

  private:
    // Set after the base constructor has run, so formName() can give its answer only once the
    // object is fully built.
    bool large_;
};

class FormTest : public ::testing::Test {
  protected:
    using Kind = quent::ElementDescription::Kind;

    void SetUp() override {
        process = platform::createStandardProcess();
        // The captions are what an answer refers to: the word OK finds button 20, and Cancel finds
        // 21.
        const std::vector<quent::ElementDescription> elements = {
            {12, Kind::numberField, ""}, {19, Kind::numberField, ""}, {13, Kind::stringField, ""},
            {5, Kind::booleanField, ""}, {23, Kind::valueField, ""},  {2, Kind::list, ""},
            {20, Kind::button, "OK"},    {21, Kind::button, "Cancel"},
        };
        for (const char16_t* name : {u"TestDialog.f", u"TestDialog_Large.f", u"Plain.F", u".f", u"X"})
            quent::FormDescriptions::define(name, elements);
        ui = platform::UIService::current();
        ASSERT_NE(ui, nullptr);
        // Taken once the process exists, so its own objects are part of the base and a test can
        // compare for equality.
        objectsBefore = com::liveObjectCount.load();
    }
    void TearDown() override {
        for (const char16_t* name : {u"TestDialog.f", u"TestDialog_Large.f", u"Plain.F", u".f", u"X"})
            quent::FormDescriptions::remove(name);
        process.reset();
        // Clears the plain pointer to the process that was just destroyed.
        tavo::set_current_process(nullptr);
    }

    platform::AppearanceService& appearance() {
        return *platform::AppearanceService::from(
            static_cast<IAppearanceService*>(process->getService(IAppearanceService::iid)));
    }
    // Runs the controller's form as the owner of a dialog does.
    std::int32_t open(TestDialog& dialog) {
        return ui->openFormWindow(dialog.ownWindow(), 0, 0, 0, tavo::Rect{}, 1, 0, 0, 0);
    }
    void answer(const std::string& words) {
        std::string error;
        // Words that do not parse fail the test with the parser's message, and nothing is queued.
        auto parsed = platform::UIAnswer::parse(words, &error);
        ASSERT_TRUE(parsed) << error;
        ui->script().push(*parsed);
    }
    std::vector<std::string> formLog() const { return ui->log().lines("form"); }

    std::unique_ptr<TIKO_Process> process;
    platform::UIService* ui = nullptr;
    long objectsBefore = 0;
};

// A controller held for the test's scope.
struct DialogRef {
    TestDialog* dialog;
    // Takes over the reference that create returned without adding one. Null is accepted and then
    // nothing is released.
    explicit DialogRef(TestDialog* made) : dialog(made) {}
    ~DialogRef() {
        if (dialog) dialog->Release();
    }
    // A copy would release the same reference twice.
    DialogRef(const DialogRef&) = delete;
    DialogRef& operator=(const DialogRef&) = delete;
    TestDialog* operator->() const { return dialog; }
    TestDialog& operator*() const { return *dialog; }
};

}  // namespace drafel::testing
