// The schema document: what it shows as its title, how it reads, writes and saves
// its schema, the question before it closes, and its comparison with another stored
// schema.
#include <filesystem>
#include <fstream>
#include <sstream>
#include <unistd.h>

#include "../control/flowchart/ControlFixture.h"
#include "../items/texts/ComparisonFakes.h"
#include "control/base/StateBlocks.h"
#include "documents/document/SchemaDocument.h"
#include "interfaces/InterfaceQueries.h"
#include "foundation/Module.h"
#include "quent/document_exception.h"
#include "schemamodel/item_interfaces.h"
#include "services/comparison.h"
#include "services/document_manager.h"
#include "services/file_service.h"
#include "services/recent_files.h"
#include "services/recent_style_list.h"
#include "services/settings_storage.h"
#include "tavo/value_type.h"
#include "services/ui_script.h"
#include "foundation/ComUtilities.h"
#include "support/ComFakes.h"

namespace drafel::testing {
namespace {

namespace fs = std::filesystem;
using platform::UIAnswer;

// Reads the example as raw bytes, so that line ends stay as stored. A file that cannot be opened
// gives an empty string and no failure here; it shows later, where tests expect the schema's 9
// elements.
std::string storedExample() {
    std::ifstream in(fs::path(DRAFEL_SOURCE_DIR) / "examples" / "order-flowchart.qsh", std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Hears the document's events by name.
class EventsSink : public com::ComObjectRoot, public IDocumentEvents {
  public:
    // The table that interface queries are answered from, closed by endOfMap. An interface added
    // to the class needs its entry here as well, or a query for it finds nothing.
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<EventsSink, IDocumentEvents>(), com::endOfMap()};
        return map;
    }
    // Each handler appends a fixed word, so a test compares the whole sequence of events and also
    // notices one too many.
    void onPresentationChanged() override { heard.push_back("presentation"); }
    void reservedEvent() override { heard.push_back("reserved"); }
    void onLastWindowClosed() override { heard.push_back("last window"); }
    void onSaveRequested() override { heard.push_back("save requested"); }
    void onDetached() override { heard.push_back("detached"); }
    void onHostCommand() override { heard.push_back("host command"); }
    std::vector<std::string> heard;
};

// A disposal owner that counts how often the object it disposes of left it.
class DisposalProbe : public com::ComObjectRoot, public IDisposalOwner {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<DisposalProbe, IDisposalOwner>(), com::endOfMap()};
        return map;
    }
    // Counts calls and does not just set a flag, because the tests check that the notice comes
    // once and is not repeated.
    void onOwnedObjectLeft() override { ++left; }
    int left = 0;
};

// Writes the tree a comparison reports, a line a node, indented by depth.
class TreeRecorder : public com::ComObjectRoot, public IDifferenceReport {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<TreeRecorder, IDifferenceReport>(), com::endOfMap()};
        return map;
    }
    // Writes the code instead of a real caption: code 36 becomes "caption 36". The expected trees
    // then do not depend on the module's texts.
    void getCaptionText(std::int32_t code, orsa::BasicString& text) override {
        text = orsa::fromUtf8("caption " + std::to_string(code));
    }
    void getMarkText(std::int32_t, orsa::BasicString& text) override { text = u"(!)"; }
    // The line is indented by the depth before the increment: the root at depth 0 has no indent,
    // its child two spaces. endNode takes the step back, so the two calls must be paired.
    void beginNode(const orsa::BasicString& text, const tavo::TqPicture&) override {
        tree.push_back(std::string(2 * depth++, ' ') + orsa::toUtf8(text));
    }
    // Opens a node just as beginNode does and leaves it open until endNode. Its lines go one level
    // deeper, after the increment: a title at depth 1 is indented by two spaces and its lines by
    // four, each behind a bar.
    void addLinesNode(const orsa::BasicString& title, const tavo::TqPicture&,
                      const std::vector<orsa::BasicString>& lines) override {
        tree.push_back(std::string(2 * depth++, ' ') + orsa::toUtf8(title));
        for (const auto& line : lines) tree.push_back(std::string(2 * depth, ' ') + "| " + orsa::toUtf8(line));
    }
    void endNode() override { --depth; }
    // Grows over the recorder's whole life and is not cleared between comparisons, so a second
    // report would follow the first.
    std::vector<std::string> tree;
    int depth = 0;
};

// Gives each test a folder for its files and the helpers to make, fill and question documents.
// Dialogs and message boxes are answered from a script that the test fills beforehand, and the log
// tells which of them appeared.
class SchemaDocumentTest : public ControlFixture {
  protected:
    void SetUp() override {
        ControlFixture::SetUp();
        // The file service serves the files inside the working folder.
        folder = fs::path("drafel-documents-" + std::to_string(::getpid()));
        // The path is relative, which puts the folder inside the working folder, and the process
        // id in its name keeps test processes that run side by side apart.
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The files go first, then the base fixture; removing a folder that is already missing is
        // no error.
        fs::remove_all(folder);
        ControlFixture::TearDown();
    }

    // The cast is unchecked. It holds for documents made from kSchemaDocument, as newDocument and
    // the factory test make them, and would be wrong for another implementation of IDocument.
    static SchemaDocument& documentOf(IDocument* document) { return *static_cast<SchemaDocument*>(document); }
    // A failed creation is recorded and gives an empty pointer; the document starts without a
    // file, a title or changes.
    tavo::InterfacePtr<IDocument> newDocument() {
        tavo::InterfacePtr<IDocument> document;
        EXPECT_TRUE(process->createObject(clsid::kSchemaDocument, IDocument::iid, document.putVoid()));
        return document;
    }
    tavo::URL fileUrl(const std::string& name) { return tavo::URL(u"file", orsa::fromUtf8((folder / name).string())); }
    // Flags of 0 open the file for reading, kOpenForWriting for writing. The service hands out a
    // reference, which adopt takes over, so the stream is let go when the returned pointer goes.
    tavo::InterfacePtr<IUnknown> openFile(const tavo::URL& url, std::uint32_t flags) {
        auto* files = static_cast<IFileService*>(process->getService(IFileService::iid));
        return tavo::InterfacePtr<IUnknown>::adopt(files->openStream(url, flags));
    }
    // A file holding `stored`, read into a new document.
    tavo::InterfacePtr<IDocument> documentFrom(const std::string& name, const std::string& stored) {
        // The unnamed stream ends with this statement, which flushes and closes the file before
        // the next lines open it for reading.
        std::ofstream(folder / name, std::ios::binary) << stored;
        auto document = newDocument();
        document->loadFrom(openFile(fileUrl(name), 0).get());
        return document;
    }
    // The text is preset, so a document that leaves its argument alone would show as "left over"
    // and not pass for one with an empty title.
    std::string presentation(IDocument* document) {
        orsa::BasicString text(u"left over");
        return orsa::toUtf8(document->getPresentation(text));
    }
    // The one service through which tests queue answers with script().push and read back what was
    // shown with log().lines.
    platform::UIService& ui() { return *platform::UIService::current(); }
    std::vector<std::string> messages() { return ui().log().lines("message"); }
    // Connects a sink through the document's connection point for IDocumentEvents. The cookie is
    // dropped, as no test here disconnects its sink. Events raised before this call are not heard,
    // so connect before the step under test.
    static tavo::InterfacePtr<EventsSink> listen(IDocument* document) {
        auto sink = tavo::InterfacePtr<EventsSink>::adopt(com::makeObject<EventsSink>());
        tavo::InterfacePtr<IConnectionPoint> point;
        tavo::queryInterface<IConnectionPointContainer>(document)->FindConnectionPoint(IDocumentEvents::iid,
                                                                                       point.put());
        std::uint32_t cookie = 0;
        point->Advise(sink.get(), &cookie);
        return sink;
    }

    // Relative to the working folder and set in SetUp; helpers that build file names depend on it.
    fs::path folder;
};

TEST_F(SchemaDocumentTest, TheTitleShowsChangesAndTheReadOnlyMark) {
    auto document = newDocument();
    documentOf(document.get()).makeUntitled(u"key.0", u"Route");
    // The mark is taken from the module's own text, so the expected titles hold in whichever
    // language the module is loaded.
    const std::string mark = " [" + orsa::toUtf8(tavo::load_module_wstring("quent", "IDS_DOCUMENT_READONLY_MARK")) + "]";
    EXPECT_EQ(presentation(document.get()), "Route");
    tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
    EXPECT_EQ(presentation(document.get()), "Route *");
    document->setReadOnly(true);
    // The star for changes comes before the read-only mark.
    EXPECT_EQ(presentation(document.get()), "Route *" + mark);
    // Being hosted takes away the star but not the mark, though the document has been changed.
    document->setHosted(true);
    EXPECT_EQ(presentation(document.get()), "Route" + mark) << "a hosted document shows its bare title";
    document->setReadOnly(false);
    EXPECT_EQ(presentation(document.get()), "Route");

    // Gives the document a file address without reading or writing anything. The key made by
    // makeUntitled stays, which is how others can go on finding the document under it.
    document->setUrl(fileUrl("elsewhere.qsh"));
    orsa::BasicString key;
    document->getKey(key);
    EXPECT_EQ(key, orsa::BasicString(u"key.0")) << "setUrl keeps key and title";
    EXPECT_EQ(document->getTypeId(), kSchemaDocumentTypeId);
}

TEST_F(SchemaDocumentTest, EveryChangeNoticeIsHeard) {
    auto document = newDocument();
    auto sink = listen(document.get());
    auto link = tavo::queryInterface<ISchemaDocumentLink>(document.get());
    // The second call finds the document modified already and still sends a notice, and
    // refreshTitle sends one without a change. That makes three, with no other event between them.
    link->markModified();
    link->markModified();
    link->refreshTitle();
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"presentation", "presentation", "presentation"}));
    EXPECT_TRUE(document->isModified());
}

TEST_F(SchemaDocumentTest, ReadingAFileTakesItsPlaceAndADamagedOneChangesNothing) {
    auto document = documentFrom("order.qsh", storedExample());
    SchemaDocument& d = documentOf(document.get());
    EXPECT_EQ(d.schema()->getElementCount(), 9);
    EXPECT_EQ(presentation(document.get()), "order.qsh");
    EXPECT_FALSE(document->isModified());
    // Asks the document through its value interface and expects the same schema object, not an
    // equal copy; a document that took a new schema without passing it on would fail here.
    tavo::InterfacePtr<IGraphicalSchema> held;
    tavo::queryInterface<IGraphicalSchemaValue>(document.get())->getSchema(held.put());
    EXPECT_EQ(held.get(), d.schema()) << "the inner value holds the document's schema";

    // Marked as changed before the failing read, so that the star in the last check shows the flag
    // was kept and not merely never set.
    tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
    // Kept for comparing identity only: the failed read must leave the same object in place.
    IGraphicalSchema* before = d.schema();
    // The first 200 bytes of the example are a text that breaks off, so the reader starts on it
    // and then fails.
    std::ofstream(folder / "damaged.qsh", std::ios::binary) << storedExample().substr(0, 200);
    // A plain try block is used because the exception itself is examined: its kind must be 1 and
    // it must carry the reader's exception as its cause.
    try {
        document->loadFrom(openFile(fileUrl("damaged.qsh"), 0).get());
        ADD_FAILURE() << "damaged content was read";
    } catch (const quent::DocumentException& e) {
        EXPECT_EQ(e.kind(), 1);
        EXPECT_NE(e.inner(), nullptr) << "the reader's exception is the cause";
    }
    EXPECT_EQ(d.schema(), before);
    EXPECT_EQ(d.schema()->getElementCount(), 9);
    EXPECT_EQ(presentation(document.get()), "order.qsh *") << "title and modified flag as they were";
}

TEST_F(SchemaDocumentTest, WritingAFileMakesItTheDocumentsFile) {
    auto document = documentFrom("order.qsh", storedExample());
    tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
    // The document takes the stream's address and file name as its own and drops the modified
    // flag: the title turns from "order.qsh *" into "copy.qsh".
    document->saveTo(openFile(fileUrl("copy.qsh"), kOpenForWriting).get());
    EXPECT_EQ(presentation(document.get()), "copy.qsh");
    EXPECT_EQ(document->getUrl(), fileUrl("copy.qsh"));
    // The lambda runs before documentFrom is entered, so the saved bytes are read in full before
    // documentFrom truncates the same file and writes them back. Reading inside that call would
    // find an empty file.
    auto again = documentFrom("copy.qsh", [&] {
        std::ifstream in(folder / "copy.qsh", std::ios::binary);
        std::ostringstream t;
        t << in.rdbuf();
        return t.str();
    }());
    EXPECT_EQ(documentOf(again.get()).schema()->getElementCount(), 9);
}

TEST_F(SchemaDocumentTest, TheQuestionBeforeClosing) {
    // What each answer leads to. Cancel keeps the document open, no lets it close with its changes
    // still unsaved, and yes saves first, which clears the flag.
    struct Case {
        UIAnswer::Kind answer;
        bool mayClose, stillModified;
    } cases[] = {
        {UIAnswer::Kind::cancel, false, true},
        {UIAnswer::Kind::no, true, true},
        {UIAnswer::Kind::yes, true, false},
    };
    for (const Case& c : cases) {
        auto document = documentFrom("order.qsh", storedExample());
        EXPECT_TRUE(document->queryClose()) << "unchanged: no question";
        tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
        // Cleared after the unchanged document was asked, so that the first message found below
        // belongs to the question of this round.
        ui().log().clear();
        // The answer has to be queued before queryClose, which takes it while it is asking.
        ui().script().push(UIAnswer::button(c.answer));
        EXPECT_EQ(document->queryClose(), c.mayClose);
        EXPECT_EQ(document->isModified(), c.stillModified);
        const auto asked = messages();
        ASSERT_FALSE(asked.empty());
        // The question names the file without the star: its text is followed by " order.qsh?",
        // even though the document is modified.
        EXPECT_NE(asked.front().find(orsa::toUtf8(tavo::load_module_wstring("quent", "IDS_DOCUMENT_SAVE_QUESTION")) +
                                     " order.qsh?"),
                  std::string::npos)
            << asked.front();
        EXPECT_TRUE(ui().log().lines("dialog").empty()) << "a yes saves in place, without the dialog";
    }
    // A hosted document may close at once despite its changes. No answer is queued, because no
    // question may come up.
    auto hosted = newDocument();
    hosted->setHosted(true);
    tavo::queryInterface<ISchemaDocumentLink>(hosted.get())->markModified();
    ui().log().clear();
    EXPECT_TRUE(hosted->queryClose());
    EXPECT_TRUE(messages().empty());
}

TEST_F(SchemaDocumentTest, SavingInPlaceAsACopyAndFromAHost) {
    auto document = newDocument();
    SchemaDocument& d = documentOf(document.get());
    // Characters that cannot stand in a file name are replaced one by one: the colon, the slash
    // and the backslash of a:b/c\d each become an underscore, and an untitled document gets the
    // extension added.
    d.makeUntitled(u"k.0", u"a:b/c\\d");
    EXPECT_EQ(d.proposedFileName(), orsa::BasicString(u"a_b_c_d.qsh"));
    document->setName(u"x:y");
    EXPECT_EQ(d.proposedFileName(), orsa::BasicString(u"x_y")) << "a name is proposed without extension";

    // The document has no file yet, so a plain save goes through the dialog, and this is the file
    // the dialog will answer with.
    ui().script().push(UIAnswer::file((folder / "first.qsh").string()));
    ASSERT_TRUE(d.save(SchemaDocument::kSave)) << "a new document asks for its file";
    EXPECT_EQ(presentation(document.get()), "first.qsh");
    // Clears the first save's dialog from the log; the check below may then see the second save
    // alone.
    ui().log().clear();
    tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
    ASSERT_TRUE(d.save(SchemaDocument::kSave));
    EXPECT_TRUE(ui().log().lines("dialog").empty()) << "in place, no dialog";
    EXPECT_FALSE(document->isModified());

    tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
    // The copy is written to the chosen file, but the document stays with first.qsh: address,
    // title and star are as before, so its changes still count as unsaved.
    ui().script().push(UIAnswer::file((folder / "copy.qsh").string()));
    ASSERT_TRUE(d.save(SchemaDocument::kSaveCopy));
    EXPECT_TRUE(fs::exists(folder / "copy.qsh"));
    EXPECT_EQ(presentation(document.get()), "first.qsh *") << "a copy keeps title and modified flag";
    EXPECT_EQ(document->getUrl(), tavo::URL(u"file", orsa::fromUtf8((folder / "first.qsh").string())));

    // A dialog that is cancelled makes save return false, the same answer as for a save that
    // failed.
    ui().script().push(UIAnswer::button(UIAnswer::Kind::cancel));
    EXPECT_FALSE(d.save(SchemaDocument::kSaveAs)) << "a cancelled dialog";

    auto hosted = newDocument();
    SchemaDocument& h = documentOf(hosted.get());
    // From here on the host is responsible for storing. A plain save then writes no file: it
    // raises the save request and counts as successful.
    hosted->setHosted(true);
    auto sink = listen(hosted.get());
    ASSERT_TRUE(h.save(SchemaDocument::kSave));
    EXPECT_EQ(sink->heard, std::vector<std::string>{"save requested"});
    ui().script().push(UIAnswer::file((folder / "hosted.qsh").string()));
    // The refused attempt raises no event either, as the list of events checked further down
    // shows.
    EXPECT_FALSE(h.save(SchemaDocument::kSaveAs)) << "without a disposal owner it cannot leave its host";
    EXPECT_TRUE(hosted->isHosted());
    // Lives on the stack and is destroyed before `hosted`, which was declared earlier. The
    // document must therefore have let go of it by then; the count of 1 at the end shows that its
    // own first reference is all that is left.
    testing_support::CountingOuter disposer;
    h.setDisposalOwner(&disposer);
    ui().script().push(UIAnswer::file((folder / "hosted.qsh").string()));
    ASSERT_TRUE(h.save(SchemaDocument::kSaveAs));
    EXPECT_FALSE(hosted->isHosted());
    // The document tells its listeners once that it left the host, after the earlier save request,
    // and takes its title from the new file.
    EXPECT_EQ(sink->heard, (std::vector<std::string>{"save requested", "detached"}));
    EXPECT_EQ(presentation(hosted.get()), "hosted.qsh");
    EXPECT_EQ(disposer.count, 1u) << "the disposal owner is let go";
}

// A file the service refuses to write (one outside the working folder) is shown once;
// the save fails and the document stays as it was.
TEST_F(SchemaDocumentTest, AFileThatCannotBeWrittenIsShownAndTheSaveFails) {
    auto document = newDocument();
    SchemaDocument& d = documentOf(document.get());
    d.makeUntitled(u"k.0", u"Order");
    tavo::queryInterface<ISchemaDocumentLink>(document.get())->markModified();
    // All three ways to save go through the dialog here, since the document has no file, and all
    // must end alike.
    for (std::int32_t mode : {SchemaDocument::kSave, SchemaDocument::kSaveAs, SchemaDocument::kSaveCopy}) {
        SCOPED_TRACE(mode);
        // Cleared in each round, so that exactly one shown exception is expected per attempt and
        // not a growing number.
        ui().log().clear();
        // The path leads out of the working folder, which the file service does not serve. The
        // process id keeps it from meeting a file of another run.
        ui().script().push(UIAnswer::file("../outside-" + std::to_string(::getpid()) + ".qsh"));
        EXPECT_FALSE(d.save(mode));
        EXPECT_EQ(ui().log().lines("exception").size(), 1u);
        // The failed write may not pass on the file's name, clear the star or set an address;
        // otherwise the next round would start from a different document.
        EXPECT_EQ(presentation(document.get()), "Order *");
        EXPECT_TRUE(document->getUrl().isEmpty());
    }
    EXPECT_FALSE(fs::exists(fs::path("..") / ("outside-" + std::to_string(::getpid()) + ".qsh")));
}

TEST_F(SchemaDocumentTest, DialogSavesOfSaveAndSaveAsAddARecentFile) {
    auto* storage = static_cast<ISettingsStorage*>(process->getService(ISettingsStorage::iid));
    // Reads the list back from the stored settings, in its stored order, and gives bare file
    // names. While nothing has been noted yet, the result is empty.
    const auto recentFiles = [&] {
        std::vector<std::string> files;
        for (const auto& [key, value] : platform::storedSettings(storage)) {
            if (key != orsa::BasicString(u"App/MRUFileList")) continue;
            auto list = tavo::queryInterface<IRecentStyleList>(value.getObject());
            // The test of `list` is part of the loop condition, so a stored value that is no list
            // is passed over and never called.
            for (std::int32_t at = 0; list && at < list->count(); ++at) {
                auto* entry = dynamic_cast<platform::RecentFileEntry*>(
                    static_cast<tavo::IValue*>(tavo::queryInterface<tavo::IValue>(list->getItem(at)).get()));
                // An entry of another class or for another document type is shown as a question
                // mark. It then spoils the comparison instead of silently dropping out of it.
                files.push_back(entry && entry->documentType() == kSchemaDocumentTypeId
                                    ? fs::path(orsa::toUtf8(entry->file().fullPathName())).filename().string()
                                    : "?");
            }
        }
        return files;
    };
    auto document = newDocument();
    SchemaDocument& d = documentOf(document.get());
    d.makeUntitled(u"k.0", u"Order");
    ui().script().push(UIAnswer::file((folder / "first.qsh").string()));
    // With no file yet, the save asks by dialog and the chosen file is noted; the same call two
    // lines on finds a file, asks nothing and adds no second entry.
    ASSERT_TRUE(d.save(SchemaDocument::kSave));
    EXPECT_EQ(recentFiles(), std::vector<std::string>{"first.qsh"}) << "a new document's save asks and is noted";
    ASSERT_TRUE(d.save(SchemaDocument::kSave));
    EXPECT_EQ(recentFiles(), std::vector<std::string>{"first.qsh"}) << "in place: no entry";
    ui().script().push(UIAnswer::file((folder / "copy.qsh").string()));
    ASSERT_TRUE(d.save(SchemaDocument::kSaveCopy));
    EXPECT_EQ(recentFiles(), std::vector<std::string>{"first.qsh"}) << "a copy is not noted";
    ui().script().push(UIAnswer::file((folder / "second.qsh").string()));
    ASSERT_TRUE(d.save(SchemaDocument::kSaveAs));
    // The later file stands in front of the earlier one, and copy.qsh, written in between, is
    // missing.
    EXPECT_EQ(recentFiles(), (std::vector<std::string>{"second.qsh", "first.qsh"})) << "the newest first";
}

// The disposal owner hears once that its document left it: when the document goes,
// when it is disposed of, or when, hosted, it is saved as a file; an owner that does not
// listen is only let go.
TEST_F(SchemaDocumentTest, TheDisposalOwnerHearsOnceThatItsDocumentLeftIt) {
    // One probe serves as owner of two documents in turn, so its count runs on: 1 after the first,
    // 2 after the second.
    const auto probe = tavo::InterfacePtr<DisposalProbe>::adopt(com::makeObject<DisposalProbe>());
    auto disposalOf = [](IDocument* document) { return tavo::queryInterface<IOwnedDisposable>(document); };

    auto destroyed = newDocument();
    disposalOf(destroyed.get())->setOwner(probe.get());
    EXPECT_EQ(probe->left, 0);
    // Drops the test's reference, with which the document ends; being given an owner had not
    // raised the count.
    destroyed.reset();
    EXPECT_EQ(probe->left, 1) << "the document went";

    auto disposed = newDocument();
    disposalOf(disposed.get())->setOwner(probe.get());
    // The notice comes during dispose, while the test still holds the document. Its later end must
    // not repeat it, so the document forgets its owner when it has told it.
    disposalOf(disposed.get())->dispose();
    EXPECT_EQ(probe->left, 2) << "disposed of";
    disposed.reset();
    EXPECT_EQ(probe->left, 2) << "it left its owner already";

    testing_support::CountingOuter silent;
    // The count before the document takes its reference; it must be back at this number once the
    // document has gone.
    const unsigned alone = silent.count;
    auto plain = newDocument();
    disposalOf(plain.get())->setOwner(&silent);
    plain.reset();
    EXPECT_EQ(silent.count, alone) << "an owner that does not listen is let go";
}

TEST_F(SchemaDocumentTest, AHostedDocumentSavedAsAFileLeavesItsOwnersAndTheManagerKeepsIt) {
    auto* manager = static_cast<IDocumentManager*>(process->getService(IDocumentManager::iid));
    ASSERT_TRUE(manager);
    const auto probe = tavo::InterfacePtr<DisposalProbe>::adopt(com::makeObject<DisposalProbe>());
    auto hosted = newDocument();
    // Made hosted and given an owner before the save, as both are needed for leaving the host.
    hosted->setHosted(true);
    tavo::queryInterface<IOwnedDisposable>(hosted.get())->setOwner(probe.get());
    SchemaDocument& h = documentOf(hosted.get());

    // The cancelled attempt comes first, to show that nothing is given up until a file has been
    // chosen: the owner is not told and the manager takes nothing over.
    ui().script().push(UIAnswer::button(UIAnswer::Kind::cancel));
    EXPECT_FALSE(h.save(SchemaDocument::kSaveAs));
    EXPECT_EQ(probe->left, 0) << "a cancelled dialog leaves it hosted";
    EXPECT_TRUE(platform::adoptedDocuments(manager).empty());

    ui().script().push(UIAnswer::file((folder / "left.qsh").string()));
    ASSERT_TRUE(h.save(SchemaDocument::kSaveAs));
    EXPECT_EQ(probe->left, 1);
    // The manager now holds exactly this document, the same object and not a new one read from the
    // file.
    EXPECT_EQ(platform::adoptedDocuments(manager), std::vector<IDocument*>{hosted.get()});
    // A plain pointer without a reference of its own. After the reset it is valid solely because
    // the manager keeps the document, which is what the next check relies on.
    IDocument* kept = hosted.get();
    hosted.reset();
    EXPECT_EQ(presentation(kept), "left.qsh") << "the manager keeps the document open";
    EXPECT_EQ(probe->left, 1) << "it left its disposal owner once";
}

TEST_F(SchemaDocumentTest, TheDisposalOwnerIsAPartOfItsOwn) {
    auto document = newDocument();
    auto disposable = tavo::queryInterface<IOwnedDisposable>(document.get());
    ASSERT_TRUE(disposable);
    testing_support::CountingOuter owner, disposer;
    // Both owners are fresh objects of one class, so this single starting count serves for the two
    // of them at the end.
    const unsigned alone = disposer.count;
    // An extra reference held across dispose and given back by the Release at the end of the test;
    // the two calls must stay paired.
    document.get()->AddRef();
    tavo::queryInterface<IOwned>(document.get())->setOwner(&owner);
    disposable->setOwner(&disposer);
    // Setting the same owner again must not add a reference, or the one release on dispose would
    // leave it held: the count is one above the start, not two.
    disposable->setOwner(&disposer);
    EXPECT_EQ(disposer.count, alone + 1) << "the same owner again stays held once";
    // IOwned and IOwnedDisposable each have a setOwner, and they fill separate places; setting the
    // disposal owner leaves the other as it was.
    EXPECT_EQ(tavo::queryInterface<IOwned>(document.get())->getOwner(), &owner) << "the two owners are apart";
    // Lets go of both owners at once, so both counts return to the start, while the document
    // itself can still be called.
    disposable->dispose();
    EXPECT_EQ(disposer.count, alone);
    EXPECT_EQ(owner.count, alone);
    EXPECT_EQ(presentation(document.get()), "") << "the document lives on with its references";
    document.get()->Release();
}

TEST_F(SchemaDocumentTest, ScriptsSeeTheInnerValuesMembers) {
    auto document = newDocument();
    tavo::InterfacePtr<IGraphicalSchemaValue> inner;
    auto own = tavo::queryInterface<IScriptContext>(document.get());
    ASSERT_TRUE(own);
    tavo::InterfacePtr<IGraphicalSchema> schema;
    tavo::queryInterface<IGraphicalSchemaValue>(document.get())->getSchema(schema.put());
    // The value the document feeds: a fresh value given the same schema answers alike.
    createGraphicalSchemaValue(inner);
    // Both sides now work on one schema, so differences in their answers could come only from the
    // way the document passes calls on.
    inner->setSchema(schema.get());
    auto reference = tavo::queryInterface<IScriptContext>(inner.get());
    ASSERT_TRUE(reference);
    // At least one property is needed, as the lines below ask for the name and the value of
    // property 0.
    ASSERT_GT(reference->getNProps(), 0);
    EXPECT_EQ(own->getNProps(), reference->getNProps());
    EXPECT_EQ(own->getNMethods(), reference->getNMethods());
    // Copied into a string of its own before it is used for the lookup; the document must find the
    // name at the same index, 0.
    const std::u16string name = reference->getPropName(0, 0);
    EXPECT_EQ(own->findProp(name.c_str()), 0);
    EXPECT_EQ(own->findProp(u"NoSuchMember"), -1);
    tavo::Value mine, theirs;
    EXPECT_EQ(own->getPropVal(0, &mine), reference->getPropVal(0, &theirs));
    auto value = tavo::queryInterface<tavo::IValue>(document.get());
    ASSERT_TRUE(value);
    EXPECT_EQ(value->getTypeId(), nullptr) << "the inner value is no plain value: nothing to answer";
}

TEST_F(SchemaDocumentTest, TheContextIsReplacedOnlyBySchemaContexts) {
    auto document = newDocument();
    SchemaDocument& d = documentOf(document.get());
    // The document has a context from the start, before anything is attached to it.
    ISchemaContext* holder = d.schemaContext();
    ASSERT_NE(holder, nullptr);
    auto attached = tavo::queryInterface<IAttachedObjects>(document.get());
    tavo::InterfacePtr<ISchemaContext> other;
    createSchemaContext(other);
    // The same object is attached twice under different kinds. The kind alone decides: as a style
    // context it leaves the schema context as it was, as a schema context it takes its place.
    attached->attachObject(other.get(), kStyleContextObjectKind);
    EXPECT_EQ(d.schemaContext(), holder);
    attached->attachObject(other.get(), kSchemaContextObjectKind);
    EXPECT_EQ(d.schemaContext(), other.get());
}

// --- the factory ---

// Notes the state of each document it is told of.
class CreationObserver : public com::ComObjectRoot, public IDocumentCreationObserver {
  public:
    static const com::InterfaceEntry* interfaceMap() {
        static const com::InterfaceEntry map[] = {com::entry<CreationObserver, IDocumentCreationObserver>(),
                                                  com::endOfMap()};
        return map;
    }
    // Takes down the title as it is at the moment of the call, which lets the test tell whether
    // the observer hears of a document before or after it is named.
    void onDocumentCreated(IDocument* document) override {
        orsa::BasicString title;
        seen.push_back(orsa::toUtf8(document->getPresentation(title)));
    }
    std::vector<std::string> seen;
};

TEST_F(SchemaDocumentTest, TheFactoryNumbersNewDocumentsAndReadsFiles) {
    tavo::InterfacePtr<IDocumentFactory> factory;
    ASSERT_TRUE(process->createObject(clsid::kSchemaDocumentFactory, IDocumentFactory::iid, factory.putVoid()));
    const std::string base = orsa::toUtf8(tavo::load_module_wstring("quent", "IDS_DOCUMENT_UNTITLED"));
    auto observer = tavo::InterfacePtr<CreationObserver>::adopt(com::makeObject<CreationObserver>());
    std::vector<std::string> titles;
    std::vector<orsa::BasicString> keys;
    std::ofstream(folder / "opened.qsh", std::ios::binary) << storedExample();
    // An empty path asks for a new document, a filled one for reading opened.qsh. The file comes
    // between the new ones to show that it uses up no number: the titles count 1, 2 and then 3.
    for (const char* path : {"", "", "opened", ""}) {
        IDocument* made = nullptr;
        const std::string file = *path ? (folder / "opened.qsh").string() : "";
        factory->createDocument(&made, orsa::fromUtf8(file), observer.get());
        ASSERT_NE(made, nullptr);
        // The factory hands over a reference with the document; adopting it lets the document end
        // with each round.
        auto document = tavo::InterfacePtr<IDocument>::adopt(made);
        titles.push_back(presentation(document.get()));
        orsa::BasicString key;
        document->getKey(key);
        keys.push_back(key);
        EXPECT_FALSE(document->isModified());
    }
    EXPECT_EQ(titles, (std::vector<std::string>{base + "1", base + "2", "opened.qsh", base + "3"}));
    EXPECT_EQ(observer->seen, (std::vector<std::string>{"", "", "", ""})) << "told before naming and reading";
    // The new documents, leaving out position 2, which was read from a file. Their keys are 38
    // characters long: 36 that differ from one document to the next, followed by ".0".
    for (std::size_t i : {0u, 1u, 3u}) {
        EXPECT_EQ(keys[i].length(), 38u);
        EXPECT_EQ(keys[i].view().substr(36), u".0");
    }
    EXPECT_NE(keys[0], keys[1]);
    EXPECT_NE(keys[1], keys[3]);

    std::ofstream(folder / "damaged.qsh", std::ios::binary) << "{1,2";
    // Starts as an address that is no object, so the check after the failure proves that
    // createDocument set it to null itself and no caller is left with half a document.
    IDocument* damaged = reinterpret_cast<IDocument*>(0x1);
    // The text breaks off inside its brace, so reading fails and the exception passes through the
    // factory. No observer is given here, which the call allows.
    EXPECT_THROW(factory->createDocument(&damaged, orsa::fromUtf8((folder / "damaged.qsh").string()), nullptr),
                 quent::DocumentException);
    EXPECT_EQ(damaged, nullptr);
}

TEST_F(SchemaDocumentTest, TheDocumentSearchesItsOwnSchemaWithoutTaskDescriptions) {
    auto document = documentFrom("order.qsh", storedExample());
    SchemaDocument& d = documentOf(document.get());
    const auto texts = tavo::queryInterface<ISearchableTexts>(document.get());
    ASSERT_TRUE(texts);
    // Asking back from the search interface leads to the same document, so the search is no
    // separate object with a schema of its own.
    EXPECT_EQ(tavo::queryInterface<IDocument>(texts.get()).get(), document.get()) << "one object";
    tavo::InterfacePtr<IItemModel> point;
    // Adds a point with texts of its own to the schema in memory; the stored order.qsh is left
    // without it, which the last check of the test needs.
    ASSERT_TRUE(d.schema()->createElement(point.put(), kActionPointKind, 0, 0));
    tavo::LocalWString title;
    title.setString(u"en", u"Zebra");
    point->setTitleText(title);
    tavo::InterfacePtr<IUnknown> view;
    point->getView(view.put());
    // The word "crossing" stands in the task description alone, so finding it tells whether
    // descriptions are searched, while "Zebra" is in the title too.
    tavo::queryInterface<IRoutePointItem>(view.get())->setTaskDescription(u"Zebra crossing");
    // Starts with a fresh location on each call, so one search does not go on from the hit of the
    // one before.
    const auto found = [&](const char16_t* text) {
        orsa::BasicString location;
        return texts->nextLocation(SearchParameters::forText(text, 0), location) ? orsa::toUtf8(location) : "none";
    };
    // A hit is written as a path of kind, element id and text: a point with id 10 would give
    // "Point/10/Title/en:0".
    const std::string at = "Point/" + std::to_string(point->getId()) + "/";
    EXPECT_EQ(found(u"Zebra"), at + "Title/en:0");
    EXPECT_EQ(found(u"crossing"), "none") << "a document's search leaves task descriptions out";
    // A provider of the control's kind, bound to the same schema, finds it.
    tavo::InterfacePtr<ISearchLocationCodec> plain;
    createSearchLocationCodec(plain);
    // Bound directly to the document's schema, without a first argument. That it finds the word
    // proves the description is there, so the "none" above comes from the document's own choice.
    plain->setContext(nullptr, d.schema());
    orsa::BasicString location;
    EXPECT_TRUE(tavo::queryInterface<ISearchableTexts>(plain.get())
                    ->nextLocation(SearchParameters::forText(u"crossing", 0), location));
    // Read again, the document searches the schema it read, not the one it held.
    const tavo::InterfacePtr<IGraphicalSchema> before(d.schema());
    document->loadFrom(openFile(fileUrl("order.qsh"), 0).get());
    EXPECT_EQ(found(u"Zebra"), "none");
}

// --- comparison ---

class DocumentComparisonTest : public SchemaDocumentTest {
  protected:
    // The base comes first, as documentFrom needs the process and the folder. Both documents are
    // read from the same bytes and so start out equal; a test then changes `theirs` and expects
    // that one difference.
    void SetUp() override {
        SchemaDocumentTest::SetUp();
        mine = documentFrom("mine.qsh", storedExample());
        theirs = documentFrom("theirs.qsh", storedExample());
        comparer = tavo::InterfacePtr<IValueComparer>::adopt(static_cast<IValueComparer*>(com::makeObject<FakeComparer>()));
        report = tavo::InterfacePtr<TreeRecorder>::adopt(com::makeObject<TreeRecorder>());
    }
    // Returns a reference, so the pointer behind it is stored in `views`, which keeps the object
    // alive until the test ends. Calling it again for the same document is allowed and only adds
    // another entry.
    IViewProperties& viewOf(IDocument* document) {
        tavo::InterfacePtr<IUnknown> source;
        documentOf(document).schema()->getViewProperties(source.put());
        views.push_back(tavo::queryInterface<IViewProperties>(source.get()));
        return *views.back();
    }
    bool equal() {
        return tavo::queryInterface<IComparable>(mine.get())->isEqualTo(
            theirs.get(), comparer.get(), languages);
    }
    // Takes the lines by value, so the lister works on a copy and the caller's list stays as it
    // was. The tree given back is all that the recorder has written so far.
    std::vector<std::string> differences(std::vector<DifferenceLine> lines = {}) {
        tavo::queryInterface<IDifferenceLister>(mine.get())
            ->listDifferences(theirs.get(), comparer.get(), report.get(), languages,
                              lines);
        return report->tree;
    }
    // The caption expected at the top of each report that is not empty.
    std::string root() { return orsa::toUtf8(loadModuleText("IDS_CONTROL_ROUTEMAP")); }

    tavo::InterfacePtr<IDocument> mine, theirs;
    tavo::InterfacePtr<IValueComparer> comparer;
    tavo::InterfacePtr<TreeRecorder> report;
    tavo::LocaleKeySet languages;
    std::vector<tavo::InterfacePtr<IViewProperties>> views;
};

TEST_F(DocumentComparisonTest, TheSameStoredSchemaIsEqualAndListsNothing) {
    ASSERT_TRUE(views.empty());
    EXPECT_TRUE(equal());
    EXPECT_TRUE(differences().empty());
}

TEST_F(DocumentComparisonTest, ABackgroundColourAloneIsOneNodeOfThreeLines) {
    tavo::Color colour;
    // As a decimal number 0x123456 is 1193046, the form in which the report shows it below.
    colour.rgb = 0x123456;
    viewOf(theirs.get()).setColor(0, colour);
    EXPECT_FALSE(equal());
    // The other document's colour comes from the example file, so it is read and not written down
    // here. The report names it first, under caption 24, and the changed one after it under
    // caption 25.
    tavo::Color own;
    viewOf(mine.get()).getColor(0, own);
    EXPECT_EQ(differences(), (std::vector<std::string>{root(), "  caption 36", "    | label 2",
                                                       "    | caption 24 " + orsa::toUtf8(numbered("rgb ", own.rgb)),
                                                       "    | caption 25 rgb 1193046"}));
}

TEST_F(DocumentComparisonTest, APrintSettingIsOneLineForAllOfThem) {
    // The line names the print settings as a group and adds the mark; neither the number 6 nor the
    // value 3.0 appears in it.
    viewOf(theirs.get()).setPrintSetting(6, tavo::Value(3.0));
    EXPECT_FALSE(equal());
    const std::string line = orsa::toUtf8(loadModuleText("IDS_STR_PRINT_PARAMS")) + " (!)";
    EXPECT_EQ(differences(), (std::vector<std::string>{root(), "  caption 36", "    | " + line}));
}

TEST_F(DocumentComparisonTest, TheCallersLinesAreWrittenToo) {
    // With equal documents the caller's line is dropped too, as no node is opened that could hold
    // it. The tree stays empty, so the second report begins at the root.
    const auto tree = differences({{DifferenceLine::kNote, u"first\nsecond"}});
    EXPECT_TRUE(tree.empty()) << "equal documents write nothing";
    // Turns the setting round, whatever the example holds, so the two documents are sure to
    // differ.
    viewOf(theirs.get()).setGridEnabled(!viewOf(theirs.get()).isGridEnabled());
    // The caller's line stands before the one found by the comparison, and of "first\nsecond" just
    // the part before the line break is written.
    EXPECT_EQ(differences({{DifferenceLine::kNote, u"first\nsecond"}}),
              (std::vector<std::string>{root(), "  caption 36", "    | caption 26 first",
                                        "    | " + orsa::toUtf8(loadModuleText("IDS_STR_USE_GRID")) + " (!)"}));
}

TEST_F(DocumentComparisonTest, ARenamedElementIsListedOnceForEachSide) {
    tavo::InterfacePtr<IItemModel> element;
    ASSERT_TRUE(documentOf(theirs.get()).schema()->getElement(element.put(), 0));
    orsa::BasicString name;
    // Read before the renaming, as the report still shows this name for the document that was not
    // changed.
    element->getName(name);
    ASSERT_TRUE(element->setName(u"Renamed"));
    EXPECT_FALSE(equal());
    // Under its new name the element is not matched with the old one. It appears as one node for
    // `theirs` with caption 9 and another for `mine` with caption 8, both at the same depth.
    EXPECT_EQ(differences(), (std::vector<std::string>{root(), "  " + orsa::toUtf8(loadModuleText("IDS_STR_FLOWCHART_POINTS")),
                                                       "    Renamed caption 9", "    " + orsa::toUtf8(name) + " caption 8"}));
}

TEST_F(DocumentComparisonTest, WithoutTheComparersInterfacesNothingIsEqualOrListed) {
    auto values = tavo::InterfacePtr<ValueOnlyComparer>::adopt(com::makeObject<ValueOnlyComparer>());
    // Both documents still hold the same stored schema here, so the false comes from the missing
    // comparer and not from a difference.
    EXPECT_FALSE(tavo::queryInterface<IComparable>(mine.get())->isEqualTo(theirs.get(), nullptr, languages));
    // From here on there is a real difference to report; the empty results below therefore cannot
    // be explained by equal documents.
    viewOf(theirs.get()).setGridEnabled(!viewOf(theirs.get()).isGridEnabled());
    std::vector<DifferenceLine> lines;
    // This comparer lacks the further interfaces that a comparison asks for, so the call ends
    // without adding a line or opening a node.
    tavo::queryInterface<IDifferenceLister>(mine.get())
        ->listDifferences(theirs.get(), static_cast<IValueComparer*>(values.get()), report.get(), languages, lines);
    EXPECT_TRUE(lines.empty());
    EXPECT_TRUE(report->tree.empty());
    // Now the comparer is complete but there is no report to write to. The call accepts the null
    // and leaves the caller's lines empty as well.
    tavo::queryInterface<IDifferenceLister>(mine.get())
        ->listDifferences(theirs.get(), comparer.get(), nullptr, languages, lines);
    EXPECT_TRUE(lines.empty());
}

}  // namespace
}  // namespace drafel::testing
