// The scripted user-interface service answers its questions from the answer queue, in
// order; an empty queue or an answer that does not fit the question gives Cancel, and
// every call leaves one line in the log.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tavo/base_values.h"
#include "tavo/exception.h"
#include "ui_test_support.h"

namespace {

using platform::UIAnswer;
using Kind = platform::UIAnswer::Kind;

// The two ids differ in the last digit alone, so the exception test needs them logged in full to
// tell the error from its cause.
constexpr GUID kErrorId = com::guid("0A1B2C3D-0000-4000-8000-000000000001");
constexpr GUID kCauseId = com::guid("0A1B2C3D-0000-4000-8000-000000000002");

class UIAnswers : public ui_test::ProcessTest {
  protected:
    // Asks with an empty title, so the log line has the text directly after "message: ". The texts
    // reach the log as they are given, which is why the tests can look for names such as
    // IDS_SAVE_CHANGES.
    std::int32_t ask(const char* text, std::uint32_t flags) {
        return ui_->messageBox(orsa::fromUtf8(text), flags, {}, {}, 0);
    }
};

// --- the words of an answer ---------------------------------------------------------------

TEST(UIAnswerWords, ReadBackAsTheyAreWritten) {
    // These are already in the form describe writes, so parsing and describing must give back the
    // same characters. The last one also checks that a numeric end code and the order of the
    // fields survive.
    const char* cases[] = {"yes",        "no",       "cancel",   "ok",     "file out/a.qsh", "color 255 0 7",
                           "line 3",     "border 2", "form OK", "form Cancel", "form 5 name=Approve amount=3"};
    for (const char* words : cases) {
        std::string error;
        auto answer = UIAnswer::parse(words, &error);
        // Parse gives an empty result on failure, so the test has to stop before the answer is
        // dereferenced. The message adds the parser's own reason.
        ASSERT_TRUE(answer) << words << ": " << error;
        EXPECT_EQ(answer->describe(), words);
    }
}

// Blanks at either end of the path are dropped, here one extra in front and one behind, while
// those inside it stay. A path with blanks therefore needs no quotes.
TEST(UIAnswerWords, FilePathKeepsItsBlanks) {
    auto answer = UIAnswer::parse("file  my schemas/order 1.qsh ");
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->path, "my schemas/order 1.qsh");
}

// The reasons are compared word for word, so rewording one in the parser means changing it here
// too. The count of the colour parts and their range are separate mistakes: "color 1 2" has too
// few, while 256 and -2 lie just outside what is allowed. A field with an empty name, "=x", is
// refused like one without an equals sign.
TEST(UIAnswerWords, MistakesAreRefusedWithAReason) {
    struct Case {
        const char* words;
        const char* reason;
    } cases[] = {
        {"", "an answer is missing"},
        {"maybe", "unknown answer \"maybe\""},
        {"yes please", "\"yes\" takes nothing after it"},
        {"file", "\"file\" needs a path"},
        {"color 1 2", "\"color\" needs three numbers R G B"},
        {"color 1 2 256", "colour parts are numbers from 0 to 255"},
        {"color 1 -2 3", "colour parts are numbers from 0 to 255"},
        {"line x", "\"line\" needs one number"},
        {"border", "\"border\" needs one number"},
        {"form", "\"form\" needs a button"},
        {"form Later", "a form ends with OK, Cancel or an end code"},
        {"form OK name", "form fields are written name=value"},
        {"form OK =x", "form fields are written name=value"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(UIAnswer::parse(c.words, &error)) << c.words;
        EXPECT_EQ(error, c.reason) << c.words;
    }
}

// --- message boxes -------------------------------------------------------------------------

TEST_F(UIAnswers, MessageBoxesTakeTheAnswersInOrder) {
    // The answers are taken from the front, so they must be pushed in the order in which the
    // questions will come.
    script().push(UIAnswer::button(Kind::yes));
    script().push(UIAnswer::button(Kind::no));
    script().push(UIAnswer::button(Kind::cancel));
    EXPECT_EQ(ask("IDS_ERROR_ENDLESS_LOOP", msgbox::kYesNoCancel), msgbox::kAnswerYes);
    EXPECT_EQ(ask("IDS_SAVE_CHANGES", msgbox::kYesNoCancel), msgbox::kAnswerNo);
    EXPECT_EQ(ask("IDS_SAVE_CHANGES", msgbox::kYesNoCancel), msgbox::kAnswerCancel);
    EXPECT_TRUE(script().empty());
    EXPECT_EQ(log(), (std::vector<std::string>{"message: IDS_ERROR_ENDLESS_LOOP (answered yes)",
                                               "message: IDS_SAVE_CHANGES (answered no)",
                                               "message: IDS_SAVE_CHANGES (answered cancel)"}));
}

// Cancel is returned even though this box has just an OK button. The log line gives the reason, so
// a forgotten answer can be told from a queued cancel.
TEST_F(UIAnswers, AnEmptyQueueAnswersCancelAndSaysSo) {
    EXPECT_EQ(ask("IDS_NOTHING_TO_PRINT", msgbox::kOk), msgbox::kAnswerCancel);
    EXPECT_EQ(lastLine(), "message: IDS_NOTHING_TO_PRINT (answered cancel: no answer queued)");
}

// An answer that does not fit is reported but not removed. The message box gets Cancel, and the
// file answer is still at the front when the file dialog asks for it.
TEST_F(UIAnswers, AnAnswerThatDoesNotFitStaysForTheQuestionItWasMeantFor) {
    script().push(UIAnswer::file("out/a.qsh"));
    EXPECT_EQ(ask("IDS_UNEXPECTED", msgbox::kYesNo), msgbox::kAnswerCancel);
    EXPECT_EQ(lastLine(), "message: IDS_UNEXPECTED (answered cancel: the next answer \"file out/a.qsh\" does not fit)");

    FileDialogParams request(kFileDialogSave);
    EXPECT_TRUE(ui_->fileDialog(request, 0, 0));
    EXPECT_TRUE(script().empty());
}

TEST_F(UIAnswers, AButtonAnswerMustBeOneOfTheBoxsButtons) {
    // The last member says whether the answer leaves the queue. The code alone cannot show this,
    // because a refused answer and a queued cancel both return kAnswerCancel. The last row adds an
    // icon flag, which must not disturb the reading of the buttons.
    struct Case {
        std::uint32_t buttons;
        Kind answer;
        std::int32_t code;
        bool taken;
    } cases[] = {
        {msgbox::kOk, Kind::ok, msgbox::kAnswerOk, true},
        {msgbox::kOk, Kind::yes, msgbox::kAnswerCancel, false},
        {msgbox::kOkCancel, Kind::ok, msgbox::kAnswerOk, true},
        {msgbox::kOkCancel, Kind::no, msgbox::kAnswerCancel, false},
        {msgbox::kYesNo, Kind::ok, msgbox::kAnswerCancel, false},
        {msgbox::kYesNo, Kind::no, msgbox::kAnswerNo, true},
        // Cancel is always possible: the user closes the box.
        {msgbox::kYesNo, Kind::cancel, msgbox::kAnswerCancel, true},
        {msgbox::kOk | msgbox::kIconError, Kind::ok, msgbox::kAnswerOk, true},
    };
    for (const Case& c : cases) {
        // A refused answer stays in the queue, so without this it would stand in front of the next
        // row's answer and spoil that row.
        script().clear();
        script().push(UIAnswer::button(c.answer));
        EXPECT_EQ(ask("IDS_Q", c.buttons), c.code) << c.buttons << " " << UIAnswer::button(c.answer).describe();
        EXPECT_EQ(script().empty(), c.taken) << c.buttons << " " << UIAnswer::button(c.answer).describe();
    }
}

// The carriage return and line feed together become one visible \n of two characters, so an entry
// stays on a single line. A title that is not empty goes in front of the text, followed by a
// colon.
TEST_F(UIAnswers, TheLogShowsTheTitleAndKeepsEveryMessageOnOneLine) {
    script().push(UIAnswer::button(Kind::ok));
    ui_->messageBox(orsa::fromUtf8("first\r\nsecond"), msgbox::kOk, orsa::fromUtf8("IDS_TITLE"), {}, 0);
    EXPECT_EQ(lastLine(), "message: IDS_TITLE: first\\nsecond (answered ok)");
}

// --- dialogs ---------------------------------------------------------------------------------

TEST_F(UIAnswers, TheFileDialogGivesTheQueuedPathAndKeepsTheRequest) {
    script().push(UIAnswer::file("out/a.qsh"));
    // These flags make the log say "file save", while the request built with 0 in the next test is
    // logged as "file open".
    FileDialogParams request(0x1a);
    request.title = orsa::fromUtf8("IDS_FILEDLG_SAVE");
    request.filters.push_back({orsa::fromUtf8("IDS_FLOWCHART_FORMAT_INTERNAL"), orsa::fromUtf8("*.qsh")});
    ASSERT_TRUE(ui_->fileDialog(request, 0, 0));
    ASSERT_EQ(request.chosenFiles.size(), 1u);
    EXPECT_EQ(orsa::toUtf8(request.chosenFiles[0]), "out/a.qsh");
    EXPECT_EQ(lastLine(), "dialog: file save (answered out/a.qsh)");

    // The service keeps the last request so that a test can check the title and filters a caller
    // passed in. The pointer can be null, so it is checked before use.
    const FileDialogParams* kept = standIn_->lastFileRequest();
    ASSERT_NE(kept, nullptr);
    EXPECT_EQ(orsa::toUtf8(kept->title), "IDS_FILEDLG_SAVE");
    ASSERT_EQ(kept->filters.size(), 1u);
    EXPECT_EQ(orsa::toUtf8(kept->filters[0].mask), "*.qsh");
}

// A queued cancel and an empty queue look the same to the caller, which gets false and no chosen
// files. The two log lines are what sets them apart.
TEST_F(UIAnswers, ACancelledFileDialogChoosesNothing) {
    script().push(UIAnswer::button(Kind::cancel));
    FileDialogParams open(0);
    EXPECT_FALSE(ui_->fileDialog(open, 0, 0));
    EXPECT_TRUE(open.chosenFiles.empty());
    EXPECT_FALSE(ui_->fileDialog(open, 0, 0));
    EXPECT_EQ(log(), (std::vector<std::string>{"dialog: file open (answered cancel)",
                                               "dialog: file open (answered cancel: no answer queued)"}));
}

// The result is 1 when a colour was chosen and 0 on cancel. The caller's colour is written in the
// first case and keeps its value in the second.
TEST_F(UIAnswers, TheColourDialogGivesTheQueuedColour) {
    script().push(UIAnswer::color(255, 0, 7));
    tavo::Color initial = tavo::Color::fromRgb(RGB(1, 1, 1));
    tavo::Color chosen;
    EXPECT_EQ(ui_->showColorDialog(initial, &chosen, nullptr, {}, 0, 0, 0), 1);
    EXPECT_EQ(chosen, tavo::Color::fromRgb(RGB(255, 0, 7)));
    EXPECT_EQ(lastLine(), "dialog: color (answered 255 0 7)");

    tavo::Color untouched = initial;
    // The single queued colour is used up by now, so this call finds an empty queue and counts as
    // cancelled.
    EXPECT_EQ(ui_->showColorDialog(initial, &untouched, nullptr, {}, 0, 0, 0), 0);
    EXPECT_EQ(untouched, initial);
    EXPECT_EQ(lastLine(), "dialog: color (answered cancel: no answer queued)");
}

TEST_F(UIAnswers, TheLineDialogSetsTheQueuedLineTypeAndKeepsTheWidth) {
    script().push(UIAnswer::line(3));
    // The answer replaces the first member alone and the second is carried over from the current
    // line, so {0, 4} with answer 3 becomes {3, 4}.
    tavo::TqLine current{0, 4};
    tavo::TqLine chosen;
    EXPECT_EQ(ui_->showLineDialog(current, &chosen, {}, 0, 0), 1);
    EXPECT_EQ(chosen, (tavo::TqLine{3, 4}));
    EXPECT_EQ(lastLine(), "dialog: line (answered 3)");
}

// The queued number goes into the descriptor's kind, so the border's own kind has to change from
// kStyle to kDescribed for it to count. The variant 3 and the colour come from the current border
// unchanged.
TEST_F(UIAnswers, TheBorderDialogSetsTheQueuedBorderKindAndKeepsTheRest) {
    script().push(UIAnswer::border(2));
    tavo::TqBorder current;
    current.kind = tavo::TqBorder::kStyle;
    current.descriptor.variant = 3;
    current.color = tavo::Color::fromRgb(0x102030);
    tavo::TqBorder chosen;
    EXPECT_EQ(ui_->showBorderDialog(current, &chosen, {}, 0, 0, 0), 1);
    EXPECT_EQ(chosen.kind, tavo::TqBorder::kDescribed);
    EXPECT_EQ(chosen.descriptor.kind, 2);
    EXPECT_EQ(chosen.descriptor.variant, 3);
    EXPECT_EQ(chosen.color, current.color);
    EXPECT_EQ(standIn_->lastBorderAnswer(), 2);
    EXPECT_EQ(lastLine(), "dialog: border (answered 2)");
    // The one answer is used up, so the second call is a cancel and returns 0.
    EXPECT_EQ(ui_->showBorderDialog(current, &chosen, {}, 0, 0, 0), 0);
    EXPECT_EQ(lastLine(), "dialog: border (answered cancel: no answer queued)");
}

TEST_F(UIAnswers, FormsEndWithTheQueuedButtonAfterTheirFieldsAreSet) {
    std::vector<std::pair<std::string, std::string>> seen;
    // The runner gets the form and the queued answer, and what it returns becomes the result of
    // openFormWindow. This one notes the fields and passes the answer's own end code on: 1 for OK
    // and 2 for Cancel.
    standIn_->setFormRunner([&](IUnknown*, const platform::FormAnswer& answer) {
        seen = answer.fields;
        return answer.endCode();
    });
    script().push(UIAnswer::formEnd("OK", {{"FindText", "Approve"}}));
    script().push(UIAnswer::formEnd("Cancel"));
    EXPECT_EQ(ui_->openFormWindow(nullptr, 0, 0, 0, {}, 1, 0, 0, 0), 1);
    // Checked before the second form opens, because the runner would then overwrite the list with
    // the empty fields of the Cancel answer.
    EXPECT_EQ(seen, (std::vector<std::pair<std::string, std::string>>{{"FindText", "Approve"}}));
    EXPECT_EQ(ui_->openFormWindow(nullptr, 0, 0, 0, {}, 1, 0, 0, 0), 2);
    // With nothing queued the form ends with 2, the same code as Cancel, and the log again names
    // the empty queue as the reason.
    EXPECT_EQ(ui_->openFormWindow(nullptr, 0, 0, 0, {}, 1, 0, 0, 0), 2);
    EXPECT_EQ(log(), (std::vector<std::string>{"dialog: form (answered form OK FindText=Approve, end code 1)",
                                               "dialog: form (answered form Cancel, end code 2)",
                                               "dialog: form (answered cancel: no answer queued)"}));
}

// With no runner to set fields or choose a code, the number in the answer is returned directly, so
// "7" gives 7.
TEST_F(UIAnswers, WithoutAFormRunnerTheButtonAloneEndsTheForm) {
    script().push(UIAnswer::formEnd("7"));
    EXPECT_EQ(ui_->openFormWindow(nullptr, 0, 0, 0, {}, 1, 0, 0, 0), 7);
}

// --- exception reports and the log ------------------------------------------------------------

TEST_F(UIAnswers, AReportedExceptionIsLoggedWithItsIdAndText) {
    // The cause is a complete exception with an id and text of its own. The log puts it in
    // brackets after the outer error, so both can be read from one line.
    auto cause = std::make_shared<tavo::Exception>(kCauseId, orsa::fromUtf8("disk full"));
    tavo::Exception error(kErrorId, orsa::fromUtf8("IDS_CANNOT_SAVE"), cause);
    ui_->reportException(error, 0, true, 0, ExceptionReportOptions{});
    EXPECT_EQ(lastLine(), "exception: 0A1B2C3D-0000-4000-8000-000000000001: IDS_CANNOT_SAVE "
                          "(caused by 0A1B2C3D-0000-4000-8000-000000000002: disk full)");
}

// The listener gets the entries one at a time, and their text must match what log() returns
// afterwards. Two calls, a message box and a command update, give two lines.
TEST_F(UIAnswers, TheHostCanStreamTheLogAsItIsWritten) {
    std::vector<std::string> streamed;
    standIn_->log().setListener([&](const platform::UILogEntry& e) { streamed.push_back(e.line()); });
    ask("IDS_A", msgbox::kOk);
    ui_->updateCommands(nullptr, 0);
    EXPECT_EQ(streamed, log());
    // Asking with a word picks out the entries of that kind, so the message box line is left out.
    EXPECT_EQ(standIn_->log().lines("commands"), (std::vector<std::string>{"commands: refresh"}));
    // An empty function takes the listener off. It holds a reference to the local vector, so it
    // must not stay on after this test ends. The next question is no longer streamed and the size
    // stays at two.
    standIn_->log().setListener({});
    ask("IDS_B", msgbox::kOk);
    EXPECT_EQ(streamed.size(), 2u);
}

}  // namespace
