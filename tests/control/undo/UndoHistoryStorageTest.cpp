/*
 * Checks how an undo history is written to a nested list and read back. The helpers run one
 * history through in-memory text holders, so the tests can compare exact layouts, feed
 * hand-written text and use the saved text as a fingerprint of the whole history. Loading adds
 * steps to whatever the history already holds and throws on damaged input, in which case the
 * history must stay as it was. One round trip goes through the platform's memory block and stream
 * objects instead of the text holders.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UndoFixtures.h"
#include "platform/catalog.h"
#include "tavo/exception.h"

namespace drafel::test {
namespace {

using Names = std::vector<std::string>;

// The text is taken from the holder after saveHistory has returned, when both the undo and the
// redo part have been written.
std::string savedText(UndoManager& history) {
    StringOutHolder out;
    history.saveHistory(&out);
    return out.text();
}

// Exceptions from loadHistory pass through to the caller; the damaged-input tests depend on that.
void load(UndoManager& history, const std::string& text) {
    StringInHolder in(text);
    history.loadHistory(&in);
}

// The labels of the toggle records of one step, in list order.
std::vector<std::string> labelsOf(const UndoTransactionPtr& step) {
    std::vector<std::string> labels;
    for (const UndoRecordPtr& record : step->records()) {
        // The kind is tested before the cast, because label() exists on the toggle record and not
        // on the common record type. Any other kind is listed as "delegating".
        labels.push_back(record->kind() == ToggleRecord::kKind ? static_cast<const ToggleRecord&>(*record).label()
                                                                : "delegating");
    }
    return labels;
}

class UndoHistoryStorageTest : public ::testing::Test {
  protected:
    // Declared first, so it is built before the history makes records and destroyed after the
    // history has released them. The document likewise outlives the history that refers to it.
    RecordLeakCheck leakCheck;
    Document document;
    ManagerRef history{document};
};

TEST_F(UndoHistoryStorageTest, WritesTheStoredLayout) {
    // One step holding a delegating record (not yet undone, child id 3), no redo steps.
    history->beginTransaction(u"Move");
    history->addChildRecord(nullptr);
    history->endTransaction(nullptr);
    // The undo step count comes first, then the steps, then the redo count and its steps. A step
    // is its name, its record count and, for each record, the kind followed by the body. Here kind
    // 0 has the two loose fields F and 3 as its body.
    EXPECT_EQ(savedText(*history), R"({1,{"Move",1,0,F,3},0})");

    // Undo moves the step behind the redo count and turns the record's flag from F to T; name,
    // kind and child id stay the same.
    history->undo();
    EXPECT_EQ(savedText(*history), R"({0,1,{"Move",1,0,T,3}})");
}

TEST_F(UndoHistoryStorageTest, EmptyHistoryIsTwoZeroCounts) {
    EXPECT_EQ(savedText(*history), "{0,0}");
}

TEST_F(UndoHistoryStorageTest, RoundTripKeepsStepsNamesRecordsAndOrder) {
    // The curly quotes are outside ASCII, so the name also checks that text survives the
    // conversion in both directions.
    history->beginTransaction(u"Insert ‘box’");
    history->edit("a1", 1);
    history->edit("a2", 2);
    history->addChildRecord(nullptr);
    history->endTransaction(nullptr);
    history->step(u"B", "b", 3);
    history->step(u"C", "c", 4);
    history->undo();
    const std::string text = savedText(*history);

    Document loadedDocument;
    // The stored text holds steps, not the document's value. The second document therefore starts
    // from the same value, 3, which is what undoing C left behind.
    loadedDocument.value = document.value;
    ManagerRef loaded{loadedDocument};
    load(*loaded, text);
    EXPECT_EQ(loaded->undoNames(), (Names{"Insert ‘box’", "B"}));
    EXPECT_EQ(loaded->redoNames(), (Names{"C"}));
    EXPECT_EQ(labelsOf(loaded->undoSteps()[0]), (std::vector<std::string>{"a1", "a2", "delegating"}));
    EXPECT_EQ(labelsOf(loaded->undoSteps()[1]), (std::vector<std::string>{"b"}));
    // Saving the loaded history must give identical text, which also covers fields that the name
    // and label checks do not look at.
    EXPECT_EQ(savedText(*loaded), text);

    // The loaded records carry their values: the loaded history walks the same way.
    loaded->redo();
    // Redoing C gives 4. Undoing C and B then leads back to 2, the value set by a2, and the last
    // undo takes back the whole first step, down to 0.
    EXPECT_EQ(loadedDocument.value, 4);
    loaded->undo();
    loaded->undo();
    EXPECT_EQ(loadedDocument.value, 2);
    loaded->undo();
    EXPECT_EQ(loadedDocument.value, 0);
}

// A platform object of a class, through the process; empty when it cannot be made.
template <class I>
tavo::InterfacePtr<I> makePlatformObject(TIKO_Process& process, const GUID& clsid) {
    void* object = nullptr;
    if (!process.createObject(clsid, I::iid, &object) || !object) return {};
    return tavo::InterfacePtr<I>::adopt(static_cast<I*>(object));
}

TEST_F(UndoHistoryStorageTest, RoundTripThroughThePlatformsMemoryBlockAndHolders) {
    history->step(u"A", "a", 1);
    history->step(u"B", "b", 2);
    history->undo();

    // Declared before the objects made from it, so the process is destroyed after them.
    const auto process = platform::createStandardProcess(false);
    const auto block = makePlatformObject<IMemoryBlock>(*process, platform::kMemoryBlockClass);
    const auto writer = makePlatformObject<IStreamBinding>(*process, platform::kListStreamWriterClass);
    const auto reader = makePlatformObject<IStreamBinding>(*process, platform::kListStreamReaderClass);
    ASSERT_TRUE(block && writer && reader);

    ASSERT_TRUE(writer->bind(block.get()));
    // The holder interface is queried from the bound writer. The temporary pointer lives until the
    // end of the full expression, so it covers the whole save.
    history->saveHistory(tavo::queryInterface<IListOutStreamHolder>(writer.get()).get());
    writer->close();
    // Writing left the position at the end of the block; the reader has to start at the beginning.
    block->rewind();

    ManagerRef loaded{document};
    ASSERT_TRUE(reader->bind(block.get()));
    loaded->loadHistory(tavo::queryInterface<IListInStreamHolder>(reader.get()).get());
    reader->close();
    EXPECT_EQ(loaded->undoNames(), (Names{"A"}));
    EXPECT_EQ(loaded->redoNames(), (Names{"B"}));
    // The reader must have consumed exactly what the writer produced, with no bytes left over.
    EXPECT_EQ(block->getPosition(), static_cast<std::int64_t>(block->getSize()));
}

TEST_F(UndoHistoryStorageTest, LoadingAppendsAndKeepsTheSavePoint) {
    history->step(u"A", "a", 1);
    history->step(u"B", "b", 2);
    history->undo();
    history->markSaved();
    const std::string text = savedText(*history);

    load(*history, text);
    // The history held A as done and B as undone, and the text holds the same, so each part ends
    // up with its step twice.
    EXPECT_EQ(history->undoNames(), (Names{"A", "A"}));
    EXPECT_EQ(history->redoNames(), (Names{"B", "B"}));
    // The save point is not part of the stored layout. It keeps the value 1 from markSaved
    // although the undo part now has two steps.
    EXPECT_EQ(history->savePoint(), 1);
    EXPECT_EQ(history->nestingDepth(), 0);
}

TEST_F(UndoHistoryStorageTest, LoadingLeavesAnOpenStepOpen) {
    history->beginTransaction(u"Open");
    history->edit("o", 1);
    load(*history, R"({1,{"A",1,7,{"a",0}},0})");
    EXPECT_EQ(history->nestingDepth(), 1);
    ASSERT_NE(history->openTransaction(), nullptr);
    EXPECT_EQ(history->openTransaction()->records().size(), 1u);
    history->endTransaction(nullptr);
    // The open step is not in the undo list while it records. The loaded A therefore enters the
    // list first, and Open follows when it is closed.
    EXPECT_EQ(history->undoNames(), (Names{"A", "Open"}));
}

TEST_F(UndoHistoryStorageTest, CountsOfZeroOrLessReadNoSteps) {
    load(*history, "{0,0}");
    load(*history, "{-1,-5}");
    EXPECT_FALSE(history->canUndo());
    EXPECT_FALSE(history->canRedo());
    // A step whose record count is negative holds no records.
    load(*history, R"({1,{"Empty",-2},0})");
    ASSERT_EQ(history->undoNames(), (Names{"Empty"}));
    EXPECT_TRUE(history->undoSteps()[0]->records().empty());
}

TEST_F(UndoHistoryStorageTest, FieldsAddedByANewerWriterAreSkipped) {
    // The reader takes as many records and steps as the counts announce and ignores the rest of
    // the list: "later" after the single record of A, and {9} after the redo count.
    load(*history, R"({1,{"A",1,7,{"a",5},"later"},0,{9}})");
    EXPECT_EQ(history->undoNames(), (Names{"A"}));
}

// The name becomes the suffix of the generated test's name, so it must be unique and made of
// characters that are valid there.
struct DamagedCase {
    const char* name;
    const char* text;
};

class DamagedHistoryTest : public UndoHistoryStorageTest, public ::testing::WithParamInterface<DamagedCase> {};

// The starting state has a step in both parts and a save point of 1, so a partial load would show
// in the text, the save point or the record count.
TEST_P(DamagedHistoryTest, FailsAndLeavesTheHistoryAsItWas) {
    history->step(u"A", "a", 1);
    history->step(u"B", "b", 2);
    history->undo();
    history->markSaved();
    const std::string before = savedText(*history);
    const int recordsBefore = liveToggleRecords;

    EXPECT_THROW(load(*history, GetParam().text), tavo::Exception);
    EXPECT_EQ(savedText(*history), before);
    EXPECT_EQ(history->savePoint(), 1);
    // Whatever the failed load had made is gone again.
    EXPECT_EQ(liveToggleRecords, recordsBefore);
    // Redo shows that the kept steps still work and not just that they print the same: B sets the
    // document back to 2.
    history->redo();
    EXPECT_EQ(document.value, 2);
}

// Several cases fail late on purpose. In moreRecordsAnnounced the step promises three records and
// holds one, so record x has already been read when the error appears and must be released again.
// In damagedRedoPart the complete step X must be thrown away because Y lacks its record body.
INSTANTIATE_TEST_SUITE_P(
    Cases, DamagedHistoryTest,
    ::testing::Values(DamagedCase{"empty", ""}, DamagedCase{"notAList", "7"},
                      DamagedCase{"truncatedInRecord", R"({2,{"X",2,7,{"x",1},7,{"y")"},
                      DamagedCase{"truncatedAfterUndoSteps", R"({1,{"X",1,7,{"x",1}})"},
                      DamagedCase{"missingRedoCount", R"({1,{"X",1,7,{"x",1}}})"},
                      // More steps announced than stored.
                      DamagedCase{"countTooLarge", R"({2,{"X",1,7,{"x",1}},0})"},
                      DamagedCase{"moreRecordsAnnounced", R"({1,{"X",3,7,{"x",1}},0})"},
                      DamagedCase{"nameNotAString", R"({1,{5,0},0})"},
                      DamagedCase{"countNotAnInteger", R"({"one",0})"},
                      DamagedCase{"countTooWide", R"({4294967296,0})"},
                      // No record of this kind can read its body.
                      DamagedCase{"unknownKind", R"({1,{"X",2,7,{"x",1},9,F,3},0})"},
                      DamagedCase{"snapshotKindWithoutFactory", R"({1,{"X",1,2,{}},0})"},
                      DamagedCase{"delegatingBodyMistyped", R"({1,{"X",1,0,3,F},0})"},
                      DamagedCase{"recordBodyShort", R"({1,{"X",1,7,{"x"}},0})"},
                      // A sound undo part is not kept when the redo part is damaged.
                      DamagedCase{"damagedRedoPart", R"({1,{"X",1,7,{"x",1}},1,{"Y",1,7}})"}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace drafel::test
