// The field's script events: which change of the current item fires which event,
// their deferral during a mouse press, the host's mode, the event sinks, and the
// focus.
#include <stdexcept>

#include "control/flowchart/PressEventDeferral.h"
#include "SelectionFixture.h"

namespace drafel::testing {
namespace {

// Every test starts with one plain item and two hyperlink items, whose third argument sets the
// flag that Selection depends on. The base SetUp must run first, since it provides the control the
// items are added to.
class ScriptEventsTest : public SelectionFixture {
  protected:
    void SetUp() override {
        SelectionFixture::SetUp();
        add("plain");
        add("link", 0, true);
        add("link2", 0, true);
    }
};

TEST_F(ScriptEventsTest, MakingAnItemCurrentFiresOnActivateAndForAHyperlinkSelection) {
    struct Case {
        const char* what;
        std::string current;  // before
        std::string made;     // "-" for none
        bool documentMode;
        bool suppressEvents;
        bool suppressSelection;
        Log events;
    };
    // The two events are decided separately. OnActivate needs another item to become current,
    // while Selection needs a hyperlink item and fires again even if that item is current already.
    // Document mode and suppressSelectionEvent stop only Selection; suppressEvents stops both.
    const std::vector<Case> cases = {
        {"an item without the flag", "-", "plain", false, false, false, {"OnActivate"}},
        {"a hyperlink item", "-", "link", false, false, false, {"OnActivate", "Selection"}},
        {"the hyperlink item that is current already", "link", "link", false, false, false, {"Selection"}},
        {"the plain item that is current already", "plain", "plain", false, false, false, {}},
        {"no item", "link", "-", false, false, false, {}},
        {"a hyperlink item in document mode", "-", "link", true, false, false, {"OnActivate"}},
        {"while the script sets the current item", "-", "link", false, true, false, {}},
        {"with Selection suppressed", "-", "link", false, false, true, {"OnActivate"}},
    };
    for (const auto& c : cases) {
        // The starting item is written to the field directly, because going through setCurrentItem
        // would itself fire events.
        control->currentItemId = c.current == "-" ? -1 : idOf(c.current);
        control->documentMode = c.documentMode;
        control->suppressEvents = c.suppressEvents;
        control->suppressSelectionEvent = c.suppressSelection;
        recorder->log.clear();
        control->setCurrentItem(c.made == "-" ? -1 : idOf(c.made));
        EXPECT_EQ(recorder->log, c.events) << c.what;
        EXPECT_EQ(currentName(), c.made) << c.what << ": the id is kept in every case";
    }
    // The expected vector takes its length from the recorded one, so this checks that each count
    // is zero however many events the cases fired.
    EXPECT_EQ(recorder->parameterCounts, std::vector<std::size_t>(recorder->parameterCounts.size(), 0u))
        << "the events carry no parameters";
}

TEST_F(ScriptEventsTest, ARightClickOnAHyperlinkFiresEachEventOnce) {
    control->selectOnRightClick(item("link"), false, false);
    EXPECT_EQ(recorder->log, (Log{"OnActivate", "Selection"}));
    // If the flag stayed raised after the click, later hyperlinks would lose their Selection
    // event, as the last row of the table above shows.
    EXPECT_FALSE(control->suppressSelectionEvent);
}

TEST_F(ScriptEventsTest, APressHoldsItsEventsBackAndFiresEachOnceAtItsEnd) {
    {
        PressEventDeferral press(*control);
        // Three clicks change the current item three times, but a press notes only that an event
        // is due, not how often. At the end link2 is current and is a hyperlink, so one event of
        // each kind comes out.
        control->selectOnLeftClick(item("link"), false, false);
        control->selectOnLeftClick(item("plain"), false, true);
        control->selectOnLeftClick(item("link2"), false, false);
        EXPECT_TRUE(recorder->log.empty()) << "nothing fires during the press";
        // finish() fires the noted events and ends the gesture while the object is still alive.
        // The destructor runs afterwards and must find nothing left to fire.
        EXPECT_TRUE(press.finish());
        EXPECT_FALSE(control->inMouseGesture);
    }
    EXPECT_EQ(recorder->log, (Log{"OnActivate", "Selection"})) << "and the end of the scope adds nothing";

    recorder->log.clear();
    { PressEventDeferral press(*control); }
    EXPECT_TRUE(recorder->log.empty()) << "a press that changed nothing fires nothing";

    // Selection is decided at the end, for the item current then.
    recorder->log.clear();
    {
        PressEventDeferral press(*control);
        // The hyperlink is current only for a moment. As plain is current when the scope ends, its
        // Selection is dropped and OnActivate remains.
        control->setCurrentItem(idOf("link"));
        control->setCurrentItem(idOf("plain"));
    }
    EXPECT_EQ(recorder->log, Log{"OnActivate"});
}

TEST_F(ScriptEventsTest, EveryWayOutOfAPressFiresWhatItNoted) {
    // An empty-space press that emptied the selection, then left by an exception.
    control->addToSelection(item("plain"));
    recorder->log.clear();
    try {
        PressEventDeferral press(*control);
        control->clearSelectionOnEmptyClick(true);
        // Unwinding destroys `press` before the handler is entered, so the noted event has already
        // fired by the time the checks run.
        throw std::runtime_error("the press fails");
    } catch (const std::runtime_error&) {
    }
    // Emptying the selection by a click counts as an activation, whereas setCurrentItem(-1) fires
    // nothing. With no hyperlink current, Selection does not follow.
    EXPECT_EQ(recorder->log, Log{"OnActivate"});
    EXPECT_FALSE(control->inMouseGesture);
    EXPECT_FALSE(control->pendingActivate);
}

TEST_F(ScriptEventsTest, AHandlerThatChangesTheCurrentItemIsNotHeldBackByThePressItEnds) {
    recorder->onEvent = [this](std::int32_t index) {
        // The check for plain ends the recursion: the nested OnActivate for link comes back here
        // but changes nothing more.
        if (index == 1 && control->currentItemId == idOf("plain")) control->setCurrentItem(idOf("link"));
    };
    {
        PressEventDeferral press(*control);
        control->setCurrentItem(idOf("plain"));
    }
    // The first OnActivate is for plain, at the end of the press; the handler then makes link
    // current, which fires the other two at once. For that the gesture must be over before the
    // first event goes out, or they would only be noted.
    EXPECT_EQ(recorder->log, (Log{"OnActivate", "OnActivate", "Selection"}));
    EXPECT_FALSE(control->pendingActivate || control->pendingSelection);
}

TEST_F(ScriptEventsTest, OnlyMode1FiresAndTheAnswerSaysWhetherASinkTookTheEvent) {
    for (std::int32_t mode : {0, 2}) {
        control->setMode(mode);
        EXPECT_FALSE(control->fireEvent(1, {})) << "mode " << mode;
    }
    EXPECT_TRUE(recorder->log.empty());
    control->setMode(1);
    EXPECT_TRUE(control->fireEvent(0, {}));
    // A sink that declines still receives the event, so the log holds two entries while the second
    // answer is false.
    recorder->answer = false;
    EXPECT_FALSE(control->fireEvent(0, {}));
    EXPECT_EQ(recorder->log, (Log{"Selection", "Selection"}));
}

TEST_F(ScriptEventsTest, ASinkThatDropsTheLastReferenceDoesNotDestroyTheControlMidEvent) {
    // Two sinks; the first lets the control go. The second must still be called.
    auto* second = com::makeObject<ControlEventRecorder>();
    std::uint32_t secondCookie = 0;
    ASSERT_EQ(eventPoint->Advise(second, &secondCookie), S_OK);
    // The test's own hold on the connection point is given up here, so that `unknown` is the last
    // reference and the first sink can really let the control go.
    eventPoint.reset();
    const long liveBefore = com::liveObjectCount.load();
    recorder->onEvent = [this](std::int32_t) { unknown.reset(); };
    control->fireActivateEvent();
    EXPECT_EQ(second->log, Log{"OnActivate"});
    EXPECT_LT(com::liveObjectCount.load(), liveBefore) << "the control goes once the event is over";
    // The control is gone by now, so the raw pointer is cleared to keep later code from using it.
    control = nullptr;
    EXPECT_EQ(second->Release(), 0u) << "the control released its sinks";
}

TEST_F(ScriptEventsTest, LosingTheFocusInMode0EndsTheSelection) {
    // Mode 1 runs first as the contrast: the same selection survives the loss of focus there and
    // is emptied only in mode 0. Each round selects afresh, so neither depends on the other.
    for (std::int32_t mode : {1, 0}) {
        control->setMode(mode);
        select({"plain", "link"}, "link");
        control->setFocused(true);
        EXPECT_EQ(selectedNames().size(), 2u) << "gaining the focus changes nothing";
        control->setFocused(false);
        if (mode == 0) {
            EXPECT_TRUE(control->selection.empty());
            EXPECT_EQ(currentName(), "-");
        } else {
            EXPECT_EQ(selectedNames().size(), 2u);
            EXPECT_EQ(currentName(), "link");
        }
    }
}

}  // namespace
}  // namespace drafel::testing
