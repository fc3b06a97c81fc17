// The control's command dispatcher over its editing services: the services the module
// lists are asked, in their order, for what the control's own families do not hold,
// behind the gates the dispatcher tests, and they act through the control's context.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "control/flowchart/SnapshotFixture.h"
#include "control/flowchart/services/EditingServices.h"
#include "documents/find/FindService.h"
#include "editing/arrange/ArrangeService.h"
#include "editing/clipboard/ClipboardService.h"
#include "editing/format/FormatService.h"
#include "editing/print/PrintService.h"
#include "editing/stylepickers/StylePickerService.h"
#include "editing/zorder/ZOrderService.h"
#include "interfaces/CommandIds.h"
#include "services/command_state_script.h"

namespace drafel::testing {
namespace {

using Calls = std::vector<std::string>;

// Two editing commands that neither the control nor a service of the module holds.
constexpr tavo::CompositeID kTestEditOne = standardCommand(9001);
constexpr tavo::CompositeID kTestEditTwo = standardCommand(9002);
// Two commands no service of the module holds, which both test services hold.
constexpr tavo::CompositeID kTestShared = standardCommand(9005);
constexpr tavo::CompositeID kTestSecondOnly = standardCommand(9006);

// What the services below were asked to carry out, in order, across all of them.
Calls& serviceLog() {
    static Calls log;
    return log;
}

// The first service listed: an editing family behind the editable gate, a find
// command, the zoom command the control holds itself, and a state-only family.
class FirstService final : public CommandTableContributor<FirstService> {
  public:
    explicit FirstService(EditContext& context) : context_(context) {}
    // A command no service of the module holds, for the state-only family.
    static constexpr tavo::CompositeID kStateOnlyCommand = standardCommand(9003);

  protected:
    const std::vector<CommandFamily<FirstService>>& commandFamilies() const override {
        static const std::vector<CommandFamily<FirstService>> families = {
            {{kTestEditOne, kTestEditTwo}, CommandGate::editable,
             [](FirstService& s, const CommandInvocation& command) {
                 serviceLog().push_back("first edit " + std::to_string(command.command.number));
                 s.context_.recordUndoStep(u"Align");
             },
             [](FirstService& s, ICommandUIState& state) { state.setEnabled(!s.context_.selection().empty()); }},
            {{kTestShared}, CommandGate::always,
             [](FirstService&, const CommandInvocation&) { serviceLog().push_back("first shared"); },
             [](FirstService&, ICommandUIState& state) { state.setChecked(true); }},
            {{kCmdScale541}, CommandGate::always,
             [](FirstService&, const CommandInvocation&) { serviceLog().push_back("first zoom"); }, nullptr},
            {{kStateOnlyCommand}, CommandGate::stateOnly, nullptr,
             [](FirstService&, ICommandUIState& state) { state.setText(u"first status"); }},
        };
        return families;
    }

  private:
    EditContext& context_;
};

// The second service listed: the shared command again, and one of its own.
class SecondService final : public CommandTableContributor<SecondService> {
  public:
    explicit SecondService(EditContext&) {}

  protected:
    const std::vector<CommandFamily<SecondService>>& commandFamilies() const override {
        static const std::vector<CommandFamily<SecondService>> families = {
            {{kTestShared, kTestSecondOnly}, CommandGate::always,
             [](SecondService&, const CommandInvocation& command) {
                 serviceLog().push_back(command.command == kTestShared ? "second shared" : "second own");
             },
             nullptr},
        };
        return families;
    }
};

// A service listed only for a while.
class PassingService final : public CommandTableContributor<PassingService> {
  public:
    explicit PassingService(EditContext&) {}
    // A command no service of the module holds.
    static constexpr tavo::CompositeID kUnservedCommand = standardCommand(9004);

  protected:
    const std::vector<CommandFamily<PassingService>>& commandFamilies() const override {
        static const std::vector<CommandFamily<PassingService>> families = {
            {{kUnservedCommand}, CommandGate::always,
             [](PassingService&, const CommandInvocation&) { serviceLog().push_back("passing probe"); }, nullptr},
        };
        return families;
    }
};

class CommandSeamTest : public SnapshotFixture {
  protected:
    void SetUp() override {
        serviceLog().clear();
        SnapshotFixture::SetUp();
        shown = newSchema({{.rect = {0, 0, 40, 30}, .zOrder = 0}});
        control->owner().setSchema(shown.get());
        state = com::makeObject<platform::ScriptedCommandState>();
        FormState::modeOf(*control) = 1;
    }
    void TearDown() override {
        if (state) static_cast<ICommandUIState*>(state)->Release();
        control->selection.clear();
        shown.reset();
        SnapshotFixture::TearDown();
    }

    struct Answers {
        bool mine, state, execute;
        bool operator==(const Answers&) const = default;
    };
    // Whether each mode answers for the command, execute last (it acts).
    Answers answersFor(FlowchartControl& c, const tavo::CompositeID& id) {
        Answers answers{};
        answers.mine = c.handleCommand(1, CommandInvocation{id, 0}, nullptr);
        state->reset();
        state->setCommand(id);
        answers.state = c.handleCommand(2, CommandInvocation{id, 0}, state);
        answers.execute = c.handleCommand(0, CommandInvocation{id, 0}, nullptr);
        return answers;
    }
    Answers answersFor(const tavo::CompositeID& id) { return answersFor(*control, id); }

    // Listed before the fixture's control is made.
    EditingServiceRegistration first{&makeEditingService<FirstService>};
    EditingServiceRegistration second{&makeEditingService<SecondService>};
    tavo::InterfacePtr<IGraphicalSchema> shown;
    platform::ScriptedCommandState* state = nullptr;
};

TEST_F(CommandSeamTest, EveryControlHoldsTheModulesServicesFirstAndThenTheOnesListedLater) {
    const auto& services = control->editingServices.contributors();
    ASSERT_EQ(services.size(), 9u);
    EXPECT_NE(dynamic_cast<PrintService*>(services[0].get()), nullptr) << "the module lists the print service";
    EXPECT_NE(dynamic_cast<ArrangeService*>(services[1].get()), nullptr) << "then the arrange service";
    EXPECT_NE(dynamic_cast<ClipboardService*>(services[2].get()), nullptr) << "then the clipboard service";
    EXPECT_NE(dynamic_cast<ZOrderService*>(services[3].get()), nullptr) << "then the z-order service";
    EXPECT_NE(dynamic_cast<FormatService*>(services[4].get()), nullptr) << "then the format service";
    EXPECT_NE(dynamic_cast<StylePickerService*>(services[5].get()), nullptr) << "then the style pickers";
    EXPECT_NE(dynamic_cast<FindService*>(services[6].get()), nullptr) << "then the find service";
    EXPECT_NE(dynamic_cast<FirstService*>(services[7].get()), nullptr);
    EXPECT_NE(dynamic_cast<SecondService*>(services[8].get()), nullptr);
    EXPECT_EQ(control->printerSetup(), control->editingServices.find<PrintService>());
}

TEST_F(CommandSeamTest, ACommandTheControlDoesNotHoldGoesToTheFirstServiceThatHoldsIt) {
    EXPECT_EQ(answersFor(kTestShared), (Answers{true, true, true}));
    EXPECT_EQ(state->calls(), Calls{"checked 1"});
    EXPECT_EQ(answersFor(kTestSecondOnly), (Answers{true, true, true}));
    EXPECT_TRUE(state->untouched()) << "a family without a state operation leaves the state as it was";
    EXPECT_EQ(serviceLog(), (Calls{"first shared", "second own"}));
}

TEST_F(CommandSeamTest, TheControlsOwnFamiliesComeBeforeEveryService) {
    EXPECT_EQ(answersFor(kCmdScale541), (Answers{true, true, true}));
    EXPECT_EQ(control->zoomNumerator, 75);
    EXPECT_EQ(state->calls(), (Calls{"enabled 1", "checked 0"}));
    EXPECT_TRUE(serviceLog().empty());
}

TEST_F(CommandSeamTest, TheDispatcherTestsTheGateOfAServicesFamily) {
    // A host in mode 0 that is not editing the control: the editing family is not
    // the control's, and nothing of it runs.
    FormState::modeOf(*control) = 0;
    FormState::editStateOf(*control) = 0;
    for (const auto& id : {kTestEditOne, kTestEditTwo}) {
        EXPECT_EQ(answersFor(id), (Answers{false, false, false})) << id.number;
        EXPECT_TRUE(state->untouched()) << id.number;
    }
    EXPECT_TRUE(serviceLog().empty());
    EXPECT_EQ(control->undoCount(), 0u);

    // A state-only family answers state queries only.
    EXPECT_EQ(answersFor(FirstService::kStateOnlyCommand), (Answers{false, true, false}));
    EXPECT_EQ(state->calls(), Calls{"text first status"});

    FormState::modeOf(*control) = 1;
    EXPECT_EQ(answersFor(kTestEditOne), (Answers{true, true, true}));
    EXPECT_EQ(state->calls(), Calls{"enabled 0"}) << "nothing is selected";
    EXPECT_EQ(serviceLog(), Calls{"first edit 9001"});
    orsa::BasicString step;
    control->getUndoName(step);
    EXPECT_EQ(step, orsa::BasicString(u"Align")) << "the service recorded its step through the control's context";
    selectIds({1});
    state->reset();
    state->setCommand(kTestEditTwo);
    EXPECT_TRUE(control->handleCommand(2, CommandInvocation{kTestEditTwo, 0}, state));
    EXPECT_EQ(state->calls(), Calls{"enabled 1"});
}

TEST_F(CommandSeamTest, AServiceServesTheControlsMadeWhileItIsListed) {
    tavo::InterfacePtr<IUnknown> before = newControl();
    std::optional<EditingServiceRegistration> passing;
    passing.emplace(&makeEditingService<PassingService>);
    tavo::InterfacePtr<IUnknown> during = newControl();
    passing.reset();
    tavo::InterfacePtr<IUnknown> after = newControl();

    const tavo::CompositeID probe = PassingService::kUnservedCommand;
    EXPECT_EQ(answersFor(controlOf(before.get()), probe), (Answers{false, false, false}));
    EXPECT_EQ(answersFor(controlOf(during.get()), probe), (Answers{true, true, true}))
        << "a control keeps the services it was made with";
    EXPECT_EQ(answersFor(controlOf(after.get()), probe), (Answers{false, false, false}));
    EXPECT_EQ(serviceLog(), Calls{"passing probe"});
    const std::size_t listed = controlOf(before.get()).editingServices.contributors().size();
    EXPECT_EQ(listed, 9u);
    EXPECT_EQ(controlOf(during.get()).editingServices.contributors().size(), listed + 1);
    EXPECT_EQ(controlOf(after.get()).editingServices.contributors().size(), listed);
}

}  // namespace
}  // namespace drafel::testing
