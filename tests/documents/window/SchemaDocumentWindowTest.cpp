// The schema document's window: the control it sets up, the standard commands it
// handles before the control, its flags and title, and what goes when it closes.
#include <filesystem>
#include <unistd.h>

#include "../../control/flowchart/ControlFixture.h"
#include "documents/document/SchemaDocument.h"
#include "foundation/ComUtilities.h"
#include "documents/window/SchemaDocumentWindow.h"
#include "interfaces/CommandIds.h"
#include "interfaces/ISchemaOwner.h"
#include "interfaces/ISearchableTexts.h"
#include "interfaces/ISearchableTexts.h"
#include "quent/form_object.h"
#include "services/boolean_switch.h"
#include "services/command_state_script.h"
#include "services/picture_service.h"
#include "services/recent_files.h"
#include "services/ui_script.h"

namespace drafel::testing {
namespace {

namespace fs = std::filesystem;
using platform::UIAnswer;

// Opens windows of one untitled document and checks how window, control and document work together
// from the first showing to the last close. SetUp makes the document by class id; openWindow lets
// the document make a window, has the user-interface service show it and keeps a reference in
// windows. The document's activeControl ties the two sides together: it names the newest window's
// control and falls back to a remaining one when that window closes. The sink turns two document
// events into text, so that tests can compare what was heard. Tests that close a window clear
// windows first, which leaves the window to the service.
class LastWindowSink : public com::ComObjectRoot, public IDocumentEvents {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<LastWindowSink, IDocumentEvents>(), com::endOfMap()};
        return map;
    }
    void onPresentationChanged() override {}
    void reservedEvent() override {}
    void onLastWindowClosed() override { heard.push_back("last window"); }
    void onSaveRequested() override {}
    void onDetached() override {}
    void onHostCommand() override { heard.push_back("host command"); }
    std::vector<std::string> heard;
};

class SchemaDocumentWindowTest : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The process id keeps test processes that run at the same time in separate folders.
        folder = fs::path("drafel-windows-" + std::to_string(::getpid()));
        fs::create_directories(folder);
        ASSERT_TRUE(process->createObject(clsid::kSchemaDocument, IDocument::iid, document.putVoid()));
        documentOf().makeUntitled(u"k.0", u"Order");
    }
    void TearDown() override {
        // The fixture's references go first, then the service closes what a test left open while
        // the document still exists, and only then is the document released.
        windows.clear();
        for (IUnknown* open : ui().documentWindows()) ui().closeWindow(*tavo::queryInterface<IFormWindow>(open)->getWindowId(), 0);
        document.reset();
        fs::remove_all(folder);
        ControlFixture::TearDown();
    }

    // The cast is unchecked and relies on SetUp having made the object with
    // clsid::kSchemaDocument.
    SchemaDocument& documentOf() { return *static_cast<SchemaDocument*>(document.get()); }
    platform::UIService& ui() { return *platform::UIService::current(); }

    // A new window of the document, shown by the user-interface service.
    SchemaDocumentWindow& openWindow() {
        tavo::InterfacePtr<IUnknown> window;
        document->createWindow(window.put());
        EXPECT_TRUE(window);
        ui().openDocumentWindow(window.get(), WindowOpenParams{}, 0, 1, tavo::Rect{});
        windows.push_back(window);
        // The reference returned is not counted. It stays good while windows or the service holds
        // the window, so a test may clear windows and go on using it until the window is closed.
        return *static_cast<SchemaDocumentWindow*>(tavo::queryInterface<IFormHandler>(window.get()).get());
    }
    bool command(SchemaDocumentWindow& window, std::int32_t kind, std::int32_t number,
                 ICommandUIState* state = nullptr) {
        return window.handleCommand(kind, standardCommand(number), state);
    }
    // Whether a command's state comes out enabled.
    bool enabled(SchemaDocumentWindow& window, std::int32_t number) {
        // The window has to accept the update and write its answer into the state object. A
        // refused update fails the expectation here, so it is not mistaken for a disabled command.
        HeldState state = newState(standardCommand(number));
        EXPECT_TRUE(command(window, SchemaDocumentWindow::kUpdateState, number, state.state));
        return state->enabled();
    }
    // A command-state object of the stand-in, held through its interface.
    struct HeldState {
        // held owns the reference, while state points to the same object as its concrete class;
        // state is good only as long as held lives.
        tavo::InterfacePtr<ICommandUIState> held;
        platform::ScriptedCommandState* state = nullptr;
        platform::ScriptedCommandState* operator->() const { return state; }
    };
    static HeldState newState(const tavo::CompositeID& command) {
        auto* made = com::makeObject<platform::ScriptedCommandState>();
        // adopt takes over the reference that makeObject hands out, so none is added and none has
        // to be released here.
        HeldState held{tavo::InterfacePtr<ICommandUIState>::adopt(static_cast<ICommandUIState*>(made)), made};
        made->setCommand(command);
        return held;
    }
    // Listens to the document's events until the returned sink goes.
    tavo::InterfacePtr<IDocumentEvents> listen(LastWindowSink*& sink) {
        // sink gives the test access to heard but owns nothing. The returned pointer has to stay
        // in a variable for as long as the test reads sink.
        sink = com::makeObject<LastWindowSink>();
        auto held = tavo::InterfacePtr<IDocumentEvents>::adopt(sink);
        tavo::InterfacePtr<IConnectionPoint> point;
        tavo::queryInterface<IConnectionPointContainer>(document.get())->FindConnectionPoint(IDocumentEvents::iid,
                                                                                             point.put());
        std::uint32_t cookie = 0;
        point->Advise(held.get(), &cookie);
        return held;
    }
    void closeThroughUi(SchemaDocumentWindow& window) { ui().closeWindow(*window.getWindowId(), 0); }

    fs::path folder;
    tavo::InterfacePtr<IDocument> document;
    std::vector<tavo::InterfacePtr<IUnknown>> windows;
};

TEST_F(SchemaDocumentWindowTest, TheShownWindowSetsUpAControlOfTheDocument) {
    // Read-only and the default zoom are set before the window opens, because the test checks that
    // a new control starts with them.
    document->setReadOnly(true);
    ui().setDefaultZoom(150);
    SchemaDocumentWindow& window = openWindow();
    ISchemaOwner* control = window.control();
    ASSERT_NE(control, nullptr) << "the view made a flowchart control by class id";
    EXPECT_TRUE(control->isFlowchartMode());
    EXPECT_TRUE(control->isReadOnly());
    EXPECT_EQ(control->getZoom(), 150);
    EXPECT_EQ(window.getZoom(), 150);
    // Zoom set on the window has to arrive at the control, not just in the window's own value.
    window.setZoom(75);
    EXPECT_EQ(control->getZoom(), 75);
    EXPECT_EQ(documentOf().activeControl(), control);
    ASSERT_EQ(quent::hostedElements(windows.back().get()).size(), 1u);

    document->setReadOnly(false);
    orsa::BasicString title;
    EXPECT_EQ(window.getTitle(title), orsa::BasicString(u"Order"));
    // Recording an undo step is enough to mark the document as changed; the title then gains " *".
    control->pushUndoSnapshot(u"IDS_UNDO_MOVE");
    EXPECT_EQ(window.getTitle(title), orsa::BasicString(u"Order *")) << "the control's change reaches the title";
}

// The control takes the form's client area on the screen in a window of its own, where
// input can reach it.
TEST_F(SchemaDocumentWindowTest, TheControlsWindowFillsTheFormsClientArea) {
    // openWindow is not used here because the form's origin and size must be in place before the
    // service shows the window.
    tavo::InterfacePtr<IUnknown> made;
    document->createWindow(made.put());
    quent::FormState* form = quent::formStateOf(made.get());
    ASSERT_NE(form, nullptr);
    form->clientOrigin = {30, 20};
    form->clientSize = {320, 240};
    ui().openDocumentWindow(made.get(), WindowOpenParams{}, 0, 1, tavo::Rect{});
    windows.push_back(made);
    const std::vector<IUnknown*> elements = quent::hostedElements(made.get());
    ASSERT_EQ(elements.size(), 1u);
    auto control = tavo::queryInterface<IControlWindow>(elements[0]);
    ASSERT_TRUE(control);
    ASSERT_NE(control->getWindow()->hwnd(), HWND{}) << "the control has a window";
    tavo::Rect rect;
    control->getWindowRect(rect);
    // The rectangle is the client origin plus the client size: 30 + 320 = 350 on the right and 20
    // + 240 = 260 at the bottom.
    EXPECT_EQ(rect, (tavo::Rect{30, 20, 350, 260}));
}

TEST_F(SchemaDocumentWindowTest, TheWindowAnswersItsCommandsBeforeTheControl) {
    SchemaDocumentWindow& window = openWindow();
    using W = SchemaDocumentWindow;
    struct Case {
        std::int32_t kind, number;
        bool handled;
    };
    // The answer depends on kind and number together. Command 3 is handled when asked about, but
    // an update for it without a state object is refused; 7 and 41 are not the window's, and kind
    // 3 is refused even for command 4, which the window does handle.
    const Case cases[] = {
        {W::kQueryHandled, 3, true},  {W::kQueryHandled, 4, true},  {W::kQueryHandled, 5, true},
        {W::kQueryHandled, 6, true},  {W::kQueryHandled, 8, true},  {W::kQueryHandled, 72, true},
        {W::kQueryHandled, 300, true}, {W::kUpdateState, 3, false}, {W::kQueryHandled, 7, false},
        {W::kQueryHandled, 41, false}, {3, 4, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(command(window, c.kind, c.number), c.handled) << "kind " << c.kind << ", command " << c.number;
    EXPECT_TRUE(ui().log().lines("dialog").empty()) << "asking whether it handles save saves nothing";
    EXPECT_FALSE(fs::exists(folder / "Order.qsh"));

    // Command 72 is handled in either case, as the table shows; only its enabled state follows the
    // hosted flag.
    EXPECT_FALSE(enabled(window, 72)) << "the host's command needs a hosted document";
    document->setHosted(true);
    EXPECT_TRUE(enabled(window, 72));
    LastWindowSink* sink = nullptr;
    // held looks unused but keeps the sink alive for the check of heard below.
    auto held = listen(sink);
    EXPECT_TRUE(command(window, W::kExecute, 72));
    EXPECT_EQ(sink->heard, std::vector<std::string>{"host command"});

    documentOf().schema()->setUseOutput(2);
    EXPECT_FALSE(enabled(window, 4)) << "output off: no saving";
    documentOf().schema()->setUseOutput(1);
    EXPECT_TRUE(enabled(window, 5));

    // A command the window does not handle goes on to the control.
    HeldState state = newState(kCmdSaveAs);
    EXPECT_TRUE(quent::updateWindowCommandState(windows.back().get(), state.state));
    // The state object is used again with a command for which the window itself answered false
    // above.
    state->setCommand(standardCommand(41));
    EXPECT_TRUE(quent::updateWindowCommandState(windows.back().get(), state.state)) << "copy is the control's";
}

TEST_F(SchemaDocumentWindowTest, HelpShowsTheEditorsTopic) {
    SchemaDocumentWindow& window = openWindow();
    // The list of topics is shared by the whole process, so topics from earlier tests have to go
    // before counting.
    platform::HelpViewer::shownTopics().clear();
    EXPECT_TRUE(enabled(window, 300));
    EXPECT_TRUE(command(window, SchemaDocumentWindow::kExecute, 300));
    // One topic after both calls shows that the state query displayed no help and the execution
    // did so once.
    ASSERT_EQ(platform::HelpViewer::shownTopics().size(), 1u);
    ASSERT_EQ(platform::HelpViewer::shownTopics()[0].size(), 1u);
    EXPECT_EQ(platform::HelpViewer::shownTopics()[0][0], tavo::URL(u"tqhelp", u"drafel/FlowchartEditorInfo"));
}

TEST_F(SchemaDocumentWindowTest, FlagsFollowTheFirstObjectAndTheSwitch) {
    SchemaDocumentWindow& window = openWindow();
    auto* booleanSwitch = static_cast<IBooleanSwitch*>(process->getService(IBooleanSwitch::iid));
    ASSERT_NE(booleanSwitch, nullptr);
    // The switch is a service of the process and not of the window, so its value is kept here and
    // put back at the end.
    const bool wasOn = booleanSwitch->getValue();
    booleanSwitch->setValue(true);
    std::int32_t flags = 0x1;
    window.adjustWindowFlags(document.get(), nullptr, &flags);
    // The flags are changed in place: 0x1 with 0x180 added gives 0x181, so the bit passed in
    // survives.
    EXPECT_EQ(flags, 0x181);
    booleanSwitch->setValue(false);
    flags = 0x1;
    window.adjustWindowFlags(nullptr, nullptr, &flags);
    EXPECT_EQ(flags, 0x1);
    booleanSwitch->setValue(wasOn);
}

// The window's picture is the image the picture service gives for the stored-schema
// file type at 100 %; without an image the picture is empty.
TEST_F(SchemaDocumentWindowTest, ThePictureIsTheFileTypesImageFromThePictureService) {
    SchemaDocumentWindow& window = openWindow();
    auto* pictures = platform::PictureService::from(static_cast<IUnknown*>(process->getService(IPictureService::iid)));
    ASSERT_NE(pictures, nullptr);
    const orsa::BasicString url(u"tqres://kelda/_fileTypeQSH.zip");
    // Opening the window may already have asked for pictures; after clearing, the count of one
    // belongs to getPicture alone.
    pictures->clearRequests();
    // The picture starts with another address, so the comparison below fails if getPicture leaves
    // its argument as it was.
    tavo::TqPicture picture(tavo::URL(u"file", u"left over.png"));
    EXPECT_EQ(orsa::toUtf8(window.getPicture(picture).url().text()), orsa::toUtf8(url));
    ASSERT_EQ(pictures->requests().size(), 1u);
    const platform::PictureRequest& asked = pictures->requests()[0];
    EXPECT_EQ(orsa::toUtf8(asked.url), orsa::toUtf8(url));
    EXPECT_EQ(asked.percent, 100);
    EXPECT_FALSE(asked.infoOnly) << "the image is asked for";
    EXPECT_EQ(asked.interfaceVariant, 0);
    EXPECT_EQ(asked.pictureScale, 0);

    // picture still holds the image from the first call, so an empty result shows that a failed
    // request also clears the old content.
    pictures->setUnavailable(url);
    EXPECT_TRUE(window.getPicture(picture).isEmpty());
}

TEST_F(SchemaDocumentWindowTest, ClosingAsksTheDocumentsQuestion) {
    SchemaDocumentWindow& window = openWindow();
    // The undo step makes the document changed, which gives closing something to ask about.
    window.control()->pushUndoSnapshot(u"IDS_UNDO_MOVE");
    // The answer is queued before the command because the question is put and answered within the
    // call.
    ui().script().push(UIAnswer::button(UIAnswer::Kind::cancel));
    EXPECT_TRUE(command(window, SchemaDocumentWindow::kExecute, 3));
    EXPECT_EQ(ui().documentWindows().size(), 1u) << "cancelled: the window stays";
    std::vector<IUnknown*> listed;
    document->getWindows(listed);
    ASSERT_EQ(listed.size(), 1u);
    // getWindows hands out a counted reference with each pointer, which the caller has to release.
    for (IUnknown* w : listed) w->Release();

    ui().script().push(UIAnswer::button(UIAnswer::Kind::no));
    windows.clear();  // the service holds the window now
    EXPECT_TRUE(command(window, SchemaDocumentWindow::kExecute, 3));
    EXPECT_TRUE(ui().documentWindows().empty());
    // The old pointers were released above and must not stay in the list for the second call.
    listed.clear();
    document->getWindows(listed);
    EXPECT_TRUE(listed.empty());
    EXPECT_EQ(documentOf().activeControl(), nullptr);
}

TEST_F(SchemaDocumentWindowTest, TheActiveControlFollowsTheWindowsThatStay) {
    SchemaDocumentWindow& first = openWindow();
    SchemaDocumentWindow& second = openWindow();
    ISchemaOwner* firstControl = first.control();
    ASSERT_NE(firstControl, second.control());
    // Of two open windows, the one opened last gives the active control.
    EXPECT_EQ(documentOf().activeControl(), second.control());
    LastWindowSink* sink = nullptr;
    auto held = listen(sink);

    // This drops the references to both windows. first stays usable because the service still has
    // it open, while second must not be touched after the next line.
    windows.clear();
    closeThroughUi(second);
    EXPECT_EQ(documentOf().activeControl(), firstControl) << "the last window's control takes over";
    // One window is still open, so the event for the last one must not have come yet.
    EXPECT_TRUE(sink->heard.empty());
    // A location the document is asked to show goes to the control that stays (the
    // closed window's control is gone).
    auto searchable = tavo::queryInterface<ISearchableTexts>(document.get());
    ASSERT_TRUE(searchable);
    SearchParameters parameters;
    // The text occurs nowhere in the schema, so the search has to come back with false and not
    // with a location.
    parameters.findText = u"nothing of this kind";
    orsa::BasicString location;
    EXPECT_FALSE(searchable->nextLocation(parameters, location));
    searchable->showLocation(u"Point/1/Title/");
    closeThroughUi(first);
    EXPECT_EQ(documentOf().activeControl(), nullptr);
    EXPECT_EQ(sink->heard, std::vector<std::string>{"last window"});
}

TEST_F(SchemaDocumentWindowTest, TheDocumentsSearchShowsItsMatchesInTheWindowThatStays) {
    tavo::InterfacePtr<IItemModel> point;
    // The item is made in the document's schema directly, without a control, which lets the search
    // below run before a window exists.
    ASSERT_TRUE(documentOf().schema()->createElement(point.put(), kActionPointKind, 0, 0));
    point->setRect({10, 10, 90, 60});
    tavo::LocalWString title;
    title.setString(u"en", u"Zebra");
    point->setTitleText(title);
    const auto texts = tavo::queryInterface<ISearchableTexts>(document.get());
    orsa::BasicString location;
    ASSERT_TRUE(texts->nextLocation(SearchParameters::forText(u"Zebra", 0), location)) << "made before any window";
    SchemaDocumentWindow& first = openWindow();
    SchemaDocumentWindow& second = openWindow();
    ISchemaOwner* firstControl = first.control();
    windows.clear();
    closeThroughUi(second);
    // The search goes on over the document's schema and shows its match in the
    // control that took over.
    ASSERT_TRUE(texts->nextLocation(SearchParameters::forText(u"Zebra", 0), location));
    texts->showLocation(location);
    // The rectangle starts empty, so a non-empty result can only come from the selection that
    // showLocation made.
    tavo::Rect shown{};
    firstControl->getSelectedItemScreenRect(shown);
    EXPECT_FALSE(shown.isEmpty()) << "the item is selected in the window that stays";
    closeThroughUi(first);
    texts->showLocation(location);  // no control is left to show it
    // Searching needs the schema and not a window, so the match is still found after the last one
    // has closed.
    EXPECT_TRUE(texts->nextLocation(SearchParameters::forText(u"Zebra", 0), location));
}

}  // namespace
}  // namespace drafel::testing
