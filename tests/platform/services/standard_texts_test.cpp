// The stand-in's standard texts: one table per process, reached both as the process's
// service and through objects made by the class id.
#include <gtest/gtest.h>

#include <string>

#include "platform/catalog.h"
#include "services/standard_texts.h"
#include "tavo/interface_ptr.h"

namespace {

using platform::StandardTexts;
using tavo::InterfacePtr;

// Checks that the table of a process and the objects made by class id show the same texts, and
// that two processes share none. Tests write through the table from StandardTexts::of and read
// through textOf, which takes either side by its interface. textOf starts from a non-empty text,
// so an answer that left it alone would show as "not written" and not as an empty string.
std::string textOf(IStandardTexts& texts, std::int32_t number) {
    orsa::BasicString text = u"not written";
    texts.getText(number, text);
    return orsa::toUtf8(text);
}

InterfacePtr<IStandardTexts> madeByClass(TIKO_Process& process) {
    InterfacePtr<IStandardTexts> texts;
    process.createObject(platform::kStandardTextsClass, IStandardTexts::iid, texts.putVoid());
    return texts;
}

class StandardTextsTest : public ::testing::Test {
  protected:
    // A destructor's body runs before its members are destroyed, so the current process is reset
    // while `process` still exists.
    ~StandardTextsTest() override { tavo::set_current_process(nullptr); }
    std::unique_ptr<TIKO_Process> process = platform::createStandardProcess();
};

TEST_F(StandardTextsTest, TheObjectMadeByClassReadsWhatTheTableHolds) {
    StandardTexts* table = StandardTexts::of(*process);
    ASSERT_TRUE(table);
    auto texts = madeByClass(*process);
    ASSERT_TRUE(texts);
    EXPECT_EQ(textOf(*texts, 41), "") << "the table starts empty, and a missing number answers empty";

    table->setText(41, u"First");
    table->setText(51, u"Printer unavailable");
    EXPECT_EQ(textOf(*texts, 41), "First") << "filled after the object was made";
    // This object is made after the table was filled, the other way round from `texts`.
    EXPECT_EQ(textOf(*madeByClass(*process), 51), "Printer unavailable");
    EXPECT_EQ(textOf(*texts, 42), "");
    EXPECT_EQ(textOf(*texts, -1), "");

    table->removeText(41);
    EXPECT_EQ(textOf(*texts, 41), "");
    table->clear();
    EXPECT_EQ(textOf(*texts, 51), "");
}

TEST_F(StandardTextsTest, EachProcessKeepsItsOwnTable) {
    StandardTexts::of(*process)->setText(41, u"old process");
    auto other = platform::createStandardProcess();
    ASSERT_NE(StandardTexts::of(*other), StandardTexts::of(*process));
    EXPECT_EQ(textOf(*madeByClass(*other), 41), "");
    EXPECT_EQ(textOf(*StandardTexts::of(*process), 41), "old process");
}

}  // namespace
