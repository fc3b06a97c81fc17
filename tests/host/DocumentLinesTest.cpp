// The `document` lines of a session: a document shows in a window of its own, whose
// control the session drives and whose commands go to the window before the control;
// when the window closes the session's own control takes over again; the stored files
// beside the session are only read; bad lines stop the run with their reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Runs the schema host on sessions that open documents in windows of their own, then checks the
// log, the exit status and the files left behind. runScript builds a session folder with the
// stored files and a separate working folder, runs the host from the latter and reads the results
// back before removing both. Saves go to out/ in the working folder, so a changed original can be
// told from a new copy. Two fixed lines precede the script, which makes its first line number 3 in
// the expected errors.
struct SessionRun {
    std::string log;
    // Stays -1 when the host cannot be started; otherwise the wait status from pclose, which is
    // only compared with 0.
    int status = -1;
    std::string storedAfter;  // the stored file beside the session, after the run
    std::string copy;         // out/copy.qsh of the working folder, when written
};

// Reads in binary so that two files can be compared byte for byte. A file that cannot be opened
// gives an empty string, which is how the tests see that no copy was written.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Runs `script` from a session folder that holds order-flowchart.qsh and
// damaged-flowchart.qsh, in a working folder of its own (so that the session's folder
// lies outside it).
SessionRun runScript(const std::string& script) {
    const fs::path root = fs::temp_directory_path() / ("drafel-document-lines-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "session");
    fs::create_directories(root / "work");
    // The host gets copies, so even a wrong save cannot touch the examples in the source tree.
    for (const char* name : {"order-flowchart.qsh", "damaged-flowchart.qsh"})
        fs::copy_file(fs::path(DRAFEL_SOURCE_DIR) / "examples" / name, root / "session" / name);
    // The temporary stream closes at the end of the statement, so the session is complete before
    // the host reads it.
    std::ofstream(root / "session" / "s.session") << "window 600 400\nmode flowchart\n" << script;
    // The session is named by its full path while the host runs in the working folder. A plain
    // name such as order-flowchart.qsh must therefore be found beside the session and not in the
    // current folder.
    std::string command = "cd '" + (root / "work").string() + "' && '" + SCHEMA_HOST_PATH + "' --session '" +
                          (root / "session" / "s.session").string() + "' 2>/dev/null";
    SessionRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.log.append(buffer, n);
        run.status = pclose(pipe);
    }
    // Both files have to be read after pclose, when the host has finished writing, and before the
    // folders are removed.
    run.storedAfter = readFile(root / "session" / "order-flowchart.qsh");
    run.copy = readFile(root / "work" / "out" / "copy.qsh");
    fs::remove_all(root);
    return run;
}

// Takes several kinds in one pass and keeps the order of the log, so a test can check how dialogs,
// messages and document lines follow one another.
std::vector<std::string> linesOf(const std::string& log, std::initializer_list<const char*> kinds) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        for (const char* kind : kinds)
            if (line.rfind(std::string(kind) + ": ", 0) == 0) lines.push_back(line);
    return lines;
}

// A drag of the item "Invoice" of order-flowchart.qsh.
const char* const kMoveInvoice = "tick 150\npress 330 270\nmove 350 285\nmove 370 300\nrelease 370 300\n";

TEST(DocumentLines, TheWindowTakesItsOwnCommandsAndItsControlTheRestUntilItCloses) {
    // State 72 is asked before, during and after the document window: only the window handles it,
    // so the first and last answers are "not handled". State 46 goes on to the window's control,
    // where it is disabled until the drag has made a step. The answer "no" has to be prepared
    // before command std 3, which closes the window and raises the question.
    SessionRun run = runScript(std::string("state std 72\n"
                                           "document open order-flowchart.qsh\n"
                                           "state std 72\n"
                                           "state std 46\n") +
                               kMoveInvoice +
                               "state std 46\n"
                               "document title\n"
                               "answer no\n"
                               "command std 3\n"
                               "state std 72\n"
                               "dump\n");
    ASSERT_EQ(run.status, 0) << run.log;
    // The four kinds are compared together because their order matters: the question comes before
    // the close, and the session's own control returns only after it. The star in the title marks
    // unsaved changes.
    EXPECT_EQ(linesOf(run.log, {"state", "document", "control", "message"}),
              (std::vector<std::string>{
                  "control: flowchart control, client 600 x 400",
                  "state: std 72 not handled, enabled, not checked",
                  "control: flowchart control of the document window, client 583 x 400",
                  "document: opened order-flowchart.qsh",
                  "state: std 72 handled, disabled, not checked",
                  "state: std 46 handled, disabled, not checked",
                  "state: std 46 handled, enabled, not checked, text \"IDS_UNDO\"",
                  "document: order-flowchart.qsh *",
                  "message: IDS_DOCUMENT_SAVE_QUESTION order-flowchart.qsh? (answered no)",
                  "document: closed order-flowchart.qsh *",
                  "control: the session's own flowchart control again, client 600 x 400",
                  "state: std 72 not handled, enabled, not checked",
              }));
    // The first dump line is enough: no selection and current item -1 show that the dump no longer
    // comes from the document.
    EXPECT_EQ(linesOf(run.log, {"dump"}).front(), "dump: selection none, current item -1")
        << "the session's own control shows no schema: the document's items went with its window";
}

TEST(DocumentLines, SavedAsTheDocumentClosesWithoutAQuestionAndOpensAgainAsSaved) {
    // The same document is dumped twice, once after the drag and once after saving, closing and
    // reopening it. The file answer has to stand before command std 5, which uses it up.
    SessionRun run = runScript(std::string("document open order-flowchart.qsh\n") + kMoveInvoice +
                               "dump\n"
                               "answer file out/copy.qsh\n"
                               "command std 5\n"
                               "document close\n"
                               "document open out/copy.qsh\n"
                               "dump\n"
                               "document compare out/copy.qsh\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_TRUE(linesOf(run.log, {"message"}).empty()) << "a saved document closes without a question";
    // The first document closes as copy.qsh, not under the name it was opened with, because saving
    // gave it the name of the chosen file.
    EXPECT_EQ(linesOf(run.log, {"document"}),
              (std::vector<std::string>{"document: opened order-flowchart.qsh", "document: closed copy.qsh",
                                        "document: opened copy.qsh"}));
    const std::vector<std::string> dumps = linesOf(run.log, {"dump"});
    // Both dumps are in one list and are split in the middle, which works only if they have the
    // same length; an odd total would prove that they differ.
    ASSERT_EQ(dumps.size() % 2, 0u);
    const std::vector<std::string> before(dumps.begin(), dumps.begin() + dumps.size() / 2);
    const std::vector<std::string> after(dumps.begin() + dumps.size() / 2, dumps.end());
    // The last three lines of each dump are left out of the comparison, so each dump must have at
    // least three.
    EXPECT_EQ(std::vector<std::string>(after.begin(), after.end() - 3),
              std::vector<std::string>(before.begin(), before.end() - 3))
        << "the reopened file holds the moved items";
    EXPECT_NE(std::find(before.begin(), before.end(), "dump: item 4 decoration (300,280,440,340) \"Invoice\""),
              before.end())
        << "the drag reached the window's control";
    EXPECT_EQ(linesOf(run.log, {"compare"}), std::vector<std::string>{"compare: out/copy.qsh: equal"});
    EXPECT_FALSE(run.copy.empty());
}

TEST(DocumentLines, AStoredFileBesideTheSessionIsNeverOverwritten) {
    // Taken from the source tree and not from the session's copy, so it is a reference that the
    // host cannot have changed.
    const std::string stored = readFile(fs::path(DRAFEL_SOURCE_DIR) / "examples" / "order-flowchart.qsh");
    // The answers are used up in order. The cancelled dialog of command std 4 leaves the document
    // changed, so closing it still asks; "yes" then leads to a second file dialog, which gets
    // out/copy.qsh. Neither save writes back to the opened file without asking for a path.
    SessionRun run = runScript(std::string("document open order-flowchart.qsh\n") + kMoveInvoice +
                               "answer cancel\n"
                               "command std 4\n"
                               "answer yes\n"
                               "answer file out/copy.qsh\n"
                               "document close\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(linesOf(run.log, {"dialog", "message", "document"}),
              (std::vector<std::string>{
                  "document: opened order-flowchart.qsh",
                  "dialog: file save (answered cancel)",
                  "message: IDS_DOCUMENT_SAVE_QUESTION order-flowchart.qsh? (answered yes)",
                  "dialog: file save (answered out/copy.qsh)",
                  "document: closed copy.qsh",
              }));
    EXPECT_EQ(run.storedAfter, stored);
    EXPECT_FALSE(run.copy.empty()) << "the save that the question asked for went to the chosen file";
}

TEST(DocumentLines, ADamagedFileIsLoggedAndTheOpenDocumentStays) {
    // Each of the six lines logs one document line. The failed open neither ends the run nor
    // replaces the first untitled document, which is still there for the title line. The second
    // one is then numbered 2, and closing it brings the first back.
    SessionRun run = runScript("document new\n"
                               "document open damaged-flowchart.qsh\n"
                               "document title\n"
                               "document new\n"
                               "document close\n"
                               "document title\n");
    ASSERT_EQ(run.status, 0) << run.log;
    const std::vector<std::string> lines = linesOf(run.log, {"document"});
    // An assertion, because the six entries are read by index below.
    ASSERT_EQ(lines.size(), 6u);
    EXPECT_EQ(lines[0], "document: new IDS_DOCUMENT_UNTITLED1");
    EXPECT_EQ(lines[1], "document: cannot read damaged-flowchart.qsh: IDS_DOCUMENT_READ_ERROR: list stream: at byte "
                        "200: expected a value after ',', found the end of input");
    EXPECT_EQ(lines[2], "document: IDS_DOCUMENT_UNTITLED1");
    EXPECT_EQ(lines[3], "document: new IDS_DOCUMENT_UNTITLED2") << "the manager's factory numbers on";
    EXPECT_EQ(lines[4], "document: closed IDS_DOCUMENT_UNTITLED2");
    EXPECT_EQ(lines[5], "document: IDS_DOCUMENT_UNTITLED1") << "the window opened before is shown again";
}

TEST(DocumentLines, ABadLineStopsTheRunWithItsReason) {
    const struct {
        const char* lines;
        const char* error;
    } cases[] = {
        {"document close\n", "error: line 3: no document is open"},
        {"document title\n", "error: line 3: no document is open"},
        {"document open\n", "error: line 3: a document line is open PATH, new, close, title or compare PATH"},
        {"document save\n", "error: line 3: a document line is open PATH, new, close, title or compare PATH"},
        {"document open missing.qsh\n", "error: line 3: cannot read the stored schema \"missing.qsh\""},
        {"document open s.session\n", "error: line 3: the document manager has no document type for \"s.session\""},
        {"document new\ndocument compare missing.qsh\n", "error: line 4: cannot read the stored schema \"missing.qsh\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.lines);
        SessionRun run = runScript(c.lines);
        EXPECT_NE(run.status, 0);
        // The whole list is compared, so a second error line would fail the case as well.
        EXPECT_EQ(linesOf(run.log, {"error"}), std::vector<std::string>{c.error});
    }
}

}  // namespace
