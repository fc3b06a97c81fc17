// The check of a whole route map: the model's errors go to the message list in
// order, then the user is asked whether to go on; the check command asks nothing and
// says when the map is sound; its state follows the control's.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "interfaces/CommandIds.h"
#include "schemamodel/records.h"

#include "RouteMapFixture.h"

namespace drafel::testing {
namespace {

class RouteMapCheckTest : public RouteMapFixture {
  protected:
    // An entry point leading to an end point.
    void buildSoundMap() {
        const std::int32_t entry = addPoint(kEntryPointKind);
        const std::int32_t end = addPoint(kEndPointKind, {100, 0, 140, 40});
        addLine(entry, end);
    }
    // An action point without an exit and a line with a free end, but no entry point.
    void buildFaultyMap() {
        const std::int32_t action = addPoint(kActionPointKind);
        addLine(-1, action);
    }
    // The model's own account of the map, as the messages should give it.
    std::vector<std::string> modelErrors() {
        std::vector<schemamodel::RouteMapError> errors;
        schema->collectRouteMapErrors(errors);
        std::vector<std::string> out;
        for (const auto& e : errors)
            out.push_back(std::to_string(static_cast<std::int32_t>(e.itemId)) + " " + orsa::toUtf8(e.text));
        return out;
    }
    void answer(platform::UIAnswer::Kind kind) { ui().script().push(platform::UIAnswer::button(kind)); }
    std::string asked(const char* word) {
        return "message: " + text("IDS_STR_ERRORS_IN_FLOWCHART_ASK") + " (answered " + word + ")";
    }
    bool runCheckCommand() { return control->handleCommand(0, CommandInvocation{kDesignCommand1, 0}, nullptr); }
};

TEST_F(RouteMapCheckTest, ASoundMapGoesOnAndShowsNothing) {
    buildSoundMap();
    show();
    EXPECT_TRUE(modelErrors().empty());
    EXPECT_TRUE(control->owner().checkSchema());
    EXPECT_TRUE(messages().empty());
    EXPECT_TRUE(itemMessages().empty());
}

TEST_F(RouteMapCheckTest, ErrorsGoOutInOrderThenTheQuestionDecides) {
    buildFaultyMap();
    show();
    const std::vector<std::string> errors = modelErrors();
    ASSERT_GE(errors.size(), 2u);
    answer(platform::UIAnswer::Kind::no);
    EXPECT_FALSE(control->owner().checkSchema());
    EXPECT_EQ(itemMessages(), errors);
    EXPECT_EQ(messages(), (std::vector<std::string>{asked("no")}));

    platform::ConfigurationSupportRecorder::instance().reset();
    ui().log().clear();
    answer(platform::UIAnswer::Kind::yes);
    EXPECT_TRUE(control->owner().checkSchema());
    EXPECT_EQ(itemMessages(), errors);
    EXPECT_EQ(messages(), (std::vector<std::string>{asked("yes")}));
}

TEST_F(RouteMapCheckTest, WithoutASupportObjectTheMessagesAreDroppedAndTheQuestionStays) {
    buildFaultyMap();
    show();
    platform::ConfigurationSupportRecorder::instance().available = false;
    answer(platform::UIAnswer::Kind::yes);
    EXPECT_TRUE(control->owner().checkSchema());
    EXPECT_TRUE(itemMessages().empty());
    EXPECT_EQ(messages(), (std::vector<std::string>{asked("yes")}));
}

TEST_F(RouteMapCheckTest, TheCheckCommandAsksNothingAndSaysWhenTheMapIsSound) {
    buildFaultyMap();
    show();
    EXPECT_TRUE(runCheckCommand());
    EXPECT_EQ(itemMessages(), modelErrors());
    EXPECT_TRUE(messages().empty());
    EXPECT_FALSE(control->checkingSchema);
}

TEST_F(RouteMapCheckTest, ASoundMapCheckedByTheCommandReportsNoErrorFound) {
    buildSoundMap();
    show();
    EXPECT_TRUE(runCheckCommand());
    EXPECT_EQ(itemMessages(), (std::vector<std::string>{"-1 " + text("IDS_FLOWCHART_ERROR_NOT_FOUND")}));
    EXPECT_TRUE(messages().empty());
}

class CommandState : public ICommandUIState {
  public:
    HRESULT QueryInterface(const GUID&, void** out) override {
        *out = nullptr;
        return E_NOINTERFACE;
    }
    ULONG AddRef() override { return 2; }
    ULONG Release() override { return 1; }
    tavo::CompositeID getCommand() override { return kDesignCommand1; }
    std::int32_t getListIndex() override { return 0; }
    void setEnabled(bool on) override { enabled = on; }
    void setChecked(bool) override {}
    void setText(const orsa::BasicString&) override {}
    void setDescription(const orsa::BasicString&) override {}
    void setSecondText(const orsa::BasicString&) override {}
    std::optional<bool> enabled;
};

// The form's lock behind ControlBase, reached the way a derived class reaches it.
struct FormLock : FlowchartControl {
    static bool& of(FlowchartControl& c) { return c.*(&FormLock::locked); }
};

TEST_F(RouteMapCheckTest, TheCommandIsDisabledWithoutASchemaReadOnlyOrLocked) {
    buildSoundMap();
    const auto stateNow = [&] {
        CommandState state;
        control->handleCommand(2, CommandInvocation{kDesignCommand1, 0}, &state);
        return state.enabled;
    };
    EXPECT_EQ(stateNow(), false) << "no schema";
    show();
    EXPECT_EQ(stateNow(), true);
    control->readOnly = true;
    EXPECT_EQ(stateNow(), false);
    control->readOnly = false;
    FormLock::of(*control) = true;
    EXPECT_EQ(stateNow(), false);
}

}  // namespace
}  // namespace drafel::testing
