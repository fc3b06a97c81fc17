// The small platform services keep what they are given, and the notification service
// delivers posts to the sinks subscribed to their id.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "pelta/base_window.h"
#include "services/clipboard_service.h"
#include "services/notification_service.h"
#include "services/output_mode_setting.h"
#include "services/property_palette.h"
#include "services/window_service.h"
#include "support/ComFakes.h"
#include "ui_test_support.h"

namespace {

using testing_support::refCount;
using ui_test::serviceOf;

// The two ids differ in their first eight digits, 044277F9 and 6B9F9A05, and that is all a Sink
// writes down of an id. The second id is subscribed to but not posted in these tests, so a sink on
// it has to stay silent.
constexpr GUID kPrintRequest = com::guid("044277F9-8FF5-48A7-A88F-5F0DCB4C033D");
constexpr GUID kFindAccepted = com::guid("6B9F9A05-2B14-4A01-809C-FDBDD9998FCA");

// A Token adds no behaviour of its own: the tests need it for its identity and its reference
// count. It serves in turn as post data, palette provider, form dialog and clipboard content.
class Token : public com::ComObjectRoot, public IPropertyProvider {
  public:
    // The table is static because the caller gets a bare pointer to it, which must stay valid
    // after the return. No length goes with it, so the closing endOfMap entry has to come last.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Token, IPropertyProvider>(), com::endOfMap()};
        return map;
    }
};

// The tests read refCount after this returns and compare later counts with that reading, so they
// do not depend on the count a new object starts with.
tavo::InterfacePtr<IPropertyProvider> newProvider() {
    return tavo::InterfacePtr<IPropertyProvider>::adopt(com::makeObject<Token>());
}

// Records what it is told, in a log it may share with other sinks.
class Sink : public com::ComObjectRoot, public INotificationSink {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Sink, INotificationSink>(), com::endOfMap()};
        return map;
    }
    // Builds one log line from the sink's name, the first eight characters of the id, the argument
    // and a mark for non-null data, for example "first 044277F9 1 data". The log is used without a
    // null check, so it must be set before the sink is told anything.
    void onNotify(const GUID& id, std::int32_t argument, IUnknown* data) override {
        log->push_back(name + " " + com::toString(id).substr(0, 8) + " " + std::to_string(argument) +
                       (data ? " data" : ""));
        // The callback runs after the line is written. A sink that unsubscribes itself here
        // therefore still leaves a trace of the call it is in.
        if (onCall) onCall();
    }
    std::string name;
    // Borrowed, not owned: the vector must outlive the calls to onNotify. newSink points it at the
    // fixture's told_.
    std::vector<std::string>* log = nullptr;
    std::function<void()> onCall;
};

class Services : public ui_test::ProcessTest {
  protected:
    // The sinks made here all write to the same vector, so a test sees the order between sinks,
    // not just what one sink was told.
    tavo::InterfacePtr<Sink> newSink(const char* name) {
        auto sink = tavo::InterfacePtr<Sink>::adopt(com::makeObject<Sink>());
        sink->name = name;
        sink->log = &told_;
        return sink;
    }
    // Filled through the sinks' log pointers. A test that looks at a later post by itself must
    // clear it first.
    std::vector<std::string> told_;
};

// --- notifications ---------------------------------------------------------------------------

TEST_F(Services, PostsReachTheSinksOfTheirIdInSubscriptionOrder) {
    auto* notes = serviceOf<INotificationService>(*process_);
    auto first = newSink("first"), second = newSink("second"), other = newSink("other");
    // Read before the first subscription, so that a reference taken by subscribe would show as a
    // difference.
    ULONG count = refCount(first.get());
    notes->subscribe(kPrintRequest, first.get(), {"src/FlowchartControl", 384});
    notes->subscribe(kPrintRequest, second.get(), {});
    // The same id and sink as two lines above. The list ends with three entries instead of four,
    // and the first sink is told once for each post.
    notes->subscribe(kPrintRequest, first.get(), {});  // once is enough
    notes->subscribe(kFindAccepted, other.get(), {});
    EXPECT_EQ(refCount(first.get()), count) << "sinks are not counted";
    auto* standIn = platform::NotificationService::from(notes);
    ASSERT_EQ(standIn->subscriptions().size(), 3u);
    // The first entry still carries the place given with the first subscribe, so the repeated call
    // with an empty place has not overwritten it.
    EXPECT_EQ(standIn->subscriptions()[0].file, "src/FlowchartControl");
    EXPECT_EQ(standIn->subscriptions()[0].line, 384);

    auto schema = newProvider();
    notes->post(kPrintRequest, 1, schema.get());
    EXPECT_EQ(told_, (std::vector<std::string>{"first 044277F9 1 data", "second 044277F9 1 data"}));

    // The subscription is found by id and sink together. The second sink stays on the same id and
    // must still get the next post.
    notes->unsubscribe(kPrintRequest, first.get());
    told_.clear();
    notes->post(kPrintRequest, 0, nullptr);
    EXPECT_EQ(told_, (std::vector<std::string>{"second 044277F9 0"}));

    // The service also keeps a record of each post with its data and the number of sinks reached:
    // two for the first post, and one after the first sink has left.
    ASSERT_EQ(standIn->posted().size(), 2u);
    EXPECT_EQ(standIn->posted()[0].data.get(), schema.get());
    EXPECT_EQ(standIn->posted()[0].delivered, 2u);
    EXPECT_EQ(standIn->posted()[1].delivered, 1u);
}

// Guards the delivery loop against a subscriber list that shrinks under it. Going through a copy
// of the list without checking it again would still tell the second sink.
TEST_F(Services, ASinkThatLeavesDuringAPostIsNotToldAfterwards) {
    auto* notes = serviceOf<INotificationService>(*process_);
    auto first = newSink("first"), second = newSink("second");
    // The first sink's owner goes away while it is told, and takes the second with it.
    first->onCall = [&] {
        // The lambda captures the pointers by reference, so the sink does not end up holding a
        // counted reference to itself.
        notes->unsubscribe(kPrintRequest, first.get());
        notes->unsubscribe(kPrintRequest, second.get());
    };
    notes->subscribe(kPrintRequest, first.get(), {});
    notes->subscribe(kPrintRequest, second.get(), {});
    // The first sink logs its line, then its callback removes both subscriptions. The second was
    // next in turn but is no longer subscribed, so one line is all that told_ holds.
    notes->post(kPrintRequest, 0, nullptr);
    EXPECT_EQ(told_, (std::vector<std::string>{"first 044277F9 0"}));
    EXPECT_TRUE(platform::NotificationService::from(notes)->subscriptions().empty());
}

// --- property palette ---------------------------------------------------------------------------

TEST_F(Services, ThePaletteShowsWhatItIsFilledWithAndHoldsItCounted) {
    auto* palette = serviceOf<IPropertyPalette>(*process_);
    auto* standIn = platform::PropertyPalette::from(palette);
    ASSERT_NE(standIn, nullptr);
    auto a = newProvider(), b = newProvider();
    // The baseline for the whole test: the count goes up by one with fill, back with
    // replaceProviders, up again with setProvider and back with the last reset.
    ULONG countA = refCount(a.get());

    palette->reset();
    // A null provider keeps its place in the list, so shown() has three entries and the positions
    // of a and b do not move.
    palette->fill({a.get(), nullptr, b.get()});
    palette->refresh(false);
    EXPECT_EQ(standIn->shown(), (std::vector<IPropertyProvider*>{a.get(), nullptr, b.get()}));
    EXPECT_EQ(refCount(a.get()), countA + 1);
    EXPECT_EQ(standIn->refreshCount(), 1);
    EXPECT_FALSE(standIn->lastRefreshWasFull());

    palette->showEntry({orsa::fromUtf8("Title"), orsa::fromUtf8("The caption"), orsa::fromUtf8("Main"), false});
    ASSERT_NE(standIn->currentEntry(), nullptr);
    EXPECT_EQ(orsa::toUtf8(standIn->currentEntry()->category), "Main");

    // The provider a is dropped from the list and its reference is given back at once, while the
    // fill counter stays at one.
    palette->replaceProviders({b.get()});
    EXPECT_EQ(standIn->shown(), (std::vector<IPropertyProvider*>{b.get()}));
    EXPECT_EQ(standIn->fillCount(), 1) << "a replacement is no new fill";
    EXPECT_EQ(refCount(a.get()), countA);

    // Unlike replaceProviders, this counts as a new fill: it replaces the list and also clears the
    // current entry set by showEntry.
    palette->setProvider(a.get());
    EXPECT_EQ(standIn->shown(), (std::vector<IPropertyProvider*>{a.get()}));
    EXPECT_EQ(standIn->currentEntry(), nullptr) << "a new fill moves the cursor away";

    // Reset empties the list and releases what was in it. The counter reads two because the test
    // began with a reset as well.
    palette->reset();
    EXPECT_TRUE(standIn->shown().empty());
    EXPECT_EQ(refCount(a.get()), countA);
    EXPECT_EQ(standIn->resetCount(), 2);
}

TEST_F(Services, ThePaletteComesUpWhenAskedAndCountsFlushedEdits) {
    auto* palette = serviceOf<IPropertyPalette>(*process_);
    auto* standIn = platform::PropertyPalette::from(palette);
    EXPECT_TRUE(palette->canActivate());
    // This changes the answer of canActivate and nothing more: the activate call below still
    // brings the palette up.
    standIn->setCanActivate(false);
    EXPECT_FALSE(palette->canActivate());
    palette->activate(true);
    EXPECT_TRUE(standIn->isActive());
    palette->flushEdits();
    palette->flushEdits();
    EXPECT_EQ(standIn->flushCount(), 2);
}

// --- window service ----------------------------------------------------------------------------

class Filter : public com::ComObjectRoot, public IMessageFilter {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<Filter, IMessageFilter>(), com::endOfMap()};
        return map;
    }
    // The message is noted first, then the callback runs, and takes is read last, so a callback
    // could still change the answer for the message in hand. True means the message is taken and
    // older filters do not see it.
    bool preTranslateMessage(const MSG* message) override {
        seen.push_back(message->message);
        if (onCall) onCall();
        return takes;
    }
    bool takes = false;
    std::vector<UINT> seen;
    std::function<void()> onCall;
};

TEST_F(Services, MessageFiltersSeeMessagesNewestFirstUntilOneTakesIt) {
    auto* windows = serviceOf<IWindowService>(*process_);
    auto* standIn = platform::WindowService::from(windows);
    auto older = tavo::InterfacePtr<Filter>::adopt(com::makeObject<Filter>());
    auto newer = tavo::InterfacePtr<Filter>::adopt(com::makeObject<Filter>());
    windows->addMessageFilter(older.get());
    windows->addMessageFilter(newer.get());
    MSG key;
    key.message = 0x100;
    // Neither filter takes the message, so it passes through both and the result is false.
    EXPECT_FALSE(standIn->preTranslate(key));
    EXPECT_EQ(newer->seen.size(), 1u);
    EXPECT_EQ(older->seen.size(), 1u);

    newer->takes = true;
    EXPECT_TRUE(standIn->preTranslate(key));
    // The older filter's count stays at one because the newer one was asked first and took the
    // message. This is the step that proves the order.
    EXPECT_EQ(older->seen.size(), 1u) << "a taken message goes no further";

    // A filter may remove itself while it looks at a message.
    newer->takes = false;
    // The filter leaves the list in the middle of the pass over it, so preTranslate has to cope
    // with a list that changes while it is being walked.
    newer->onCall = [&] { windows->removeMessageFilter(newer.get()); };
    EXPECT_FALSE(standIn->preTranslate(key));
    EXPECT_EQ(standIn->filters(), std::vector<IMessageFilter*>{older.get()});
}

TEST_F(Services, TheWindowServiceKeepsFormDialogsAndBroadcastsAndKnowsTheFocus) {
    auto* windows = serviceOf<IWindowService>(*process_);
    auto* standIn = platform::WindowService::from(windows);
    auto form = newProvider();
    windows->registerFormDialog(form.get());
    EXPECT_EQ(standIn->formDialogs().size(), 1u);
    windows->removeFormDialog(form.get());
    EXPECT_TRUE(standIn->formDialogs().empty());

    constexpr GUID kColourChanged = com::guid("5763E831-2808-11D5-BF59-0050BAE2BC79");
    windows->broadcastNotification(kColourChanged, 0, nullptr);
    // A size mismatch must stop the test here, because the next line reads element 0.
    ASSERT_EQ(standIn->broadcasts().size(), 1u);
    EXPECT_EQ(standIn->broadcasts()[0].id, kColourChanged);

    // With no window created yet the service reports a null handle. Once the box has the focus, it
    // must report that window's own handle.
    EXPECT_FALSE(windows->getFocusWindow());
    pelta::BaseWindow box;
    ASSERT_TRUE(box.create(nullptr, RECT{0, 0, 50, 20}));
    box.SetFocus();
    EXPECT_EQ(windows->getFocusWindow(), box.hwnd());
    box.destroy();
}

// --- clipboard and output mode -----------------------------------------------------------------------

TEST_F(Services, TheClipboardHoldsOneDataObject) {
    auto* clipboard = serviceOf<IClipboardService>(*process_);
    tavo::InterfacePtr<IUnknown> out;
    // Asking an empty clipboard is allowed and leaves the out pointer null.
    clipboard->getDataObject(out.put());
    EXPECT_FALSE(out);

    auto data = newProvider();
    ULONG count = refCount(data.get());
    clipboard->setDataObject(data.get());
    clipboard->getDataObject(out.put());
    EXPECT_EQ(out.get(), static_cast<IUnknown*>(data.get()));
    // One of the two extra references belongs to the clipboard and the other to out. Releasing out
    // and then setting null on the clipboard brings the count back to where it was.
    EXPECT_EQ(refCount(data.get()), count + 2);
    out.reset();
    clipboard->setDataObject(nullptr);
    EXPECT_EQ(refCount(data.get()), count);
}

TEST_F(Services, OutputIsAllowedUnlessTheSettingSaysOtherwise) {
    auto* setting = serviceOf<IOutputModeSetting>(*process_);
    EXPECT_TRUE(setting->isOutputEnabled());
    // The interface is used for the question, while the answer is changed through the
    // implementation behind it. Until then the setting allows output.
    platform::OutputModeSetting::from(setting)->setOutputEnabled(false);
    EXPECT_FALSE(setting->isOutputEnabled());
}

}  // namespace
