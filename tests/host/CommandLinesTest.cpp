// The `command` and `state` lines of a session: the group as `own`, `std` or a GUID,
// the state object's report, and the reasons a bad line stops the run.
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

struct SessionRun {
    std::string log;
    // Stays -1 when the host cannot be started, so a check for 0 fails then too. Otherwise it is
    // the wait status from pclose, which is only compared with 0.
    int status = -1;
};

// Runs `script` (after a window of the flowchart control showing an empty schema) and
// gives the log lines of `kind` and the `error:` line.
SessionRun runScript(const std::string& script) {
    fs::path work = fs::temp_directory_path() / ("drafel-command-lines-" + std::to_string(::getpid()));
    // Clears what an aborted run with the same process id may have left, which would otherwise
    // make copy_file fail.
    fs::remove_all(work);
    fs::create_directories(work);
    fs::copy_file(fs::path(DRAFEL_SOURCE_DIR) / "examples" / "empty-flowchart.qsh", work / "empty-flowchart.qsh");
    // The stream is a temporary that closes at the end of the statement, so the whole session is
    // on disk before the host starts.
    std::ofstream(work / "s.session") << "window 300 200\nmode flowchart\nopen empty-flowchart.qsh\n" << script;
    // The host runs inside the folder, so relative paths in a script, such as out/a.qsh, stay in
    // it. The quotes keep paths with spaces together, and error output is dropped so that only the
    // log is read.
    std::string command = "cd '" + work.string() + "' && '" + SCHEMA_HOST_PATH + "' --session s.session 2>/dev/null";
    SessionRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.log.append(buffer, n);
        // Waits for the host to end, so the folder is not removed while it is still in use.
        run.status = pclose(pipe);
    }
    fs::remove_all(work);
    return run;
}

// A line counts only when it begins with the kind followed by a colon and a space, so the same
// word further along a line does not match.
std::vector<std::string> linesOf(const std::string& log, const std::string& kind) {
    std::vector<std::string> lines;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(kind + ": ", 0) == 0) lines.push_back(line);
    return lines;
}

TEST(CommandLines, UndoAndRedoStatesFollowTheStepsTheCommandsTakeBackAndBringBack) {
    // Undo (46) is disabled at first, enabled once own 6 and the click have made a step, and
    // disabled again after std 46 takes that step back. Redo (47) is then enabled until std 47
    // brings the step back. The group is echoed as the script wrote it, with or without braces.
    SessionRun run = runScript(
        "state std 46\n"
        "command own 6\n"
        "click 40 40\n"
        "state std 46\n"
        "state 00000000-0000-0000-0000-000000000000 46\n"
        "command std 46\n"
        "state {00000000-0000-0000-0000-000000000000} 46\n"
        "state std 47\n"
        "command std 47\n"
        "state std 47\n");
    ASSERT_EQ(run.status, 0) << run.log;
    EXPECT_EQ(linesOf(run.log, "state"),
              (std::vector<std::string>{
                  "state: std 46 handled, disabled, not checked",
                  "state: std 46 handled, enabled, not checked, text \"IDS_UNDO\"",
                  "state: 00000000-0000-0000-0000-000000000000 46 handled, enabled, not checked, text \"IDS_UNDO\"",
                  "state: {00000000-0000-0000-0000-000000000000} 46 handled, disabled, not checked",
                  "state: std 47 handled, enabled, not checked, text \"IDS_REDO\"",
                  "state: std 47 handled, disabled, not checked",
              }));
    // Each command logs two lines, one when it is issued and one with the outcome. The click that
    // completes own 6 adds no command line.
    EXPECT_EQ(linesOf(run.log, "command"), (std::vector<std::string>{
                                               "command: own 6 (issued)",
                                               "command: own 6 handled",
                                               "command: std 46 (issued)",
                                               "command: std 46 handled",
                                               "command: std 47 (issued)",
                                               "command: std 47 handled",
                                           }));
}

TEST(CommandLines, ACommandTheControlDoesNotKnowIsLoggedAsNotHandled) {
    SessionRun run = runScript("command own 9999\nstate own 9999\n");
    ASSERT_EQ(run.status, 0) << run.log;
    // The first command line only says that it was issued; the last one holds the outcome. An
    // unknown command is not an error, so the run still ends with status 0.
    EXPECT_EQ(linesOf(run.log, "command").back(), "command: own 9999 not handled");
    EXPECT_EQ(linesOf(run.log, "state"), std::vector<std::string>{"state: own 9999 not handled, enabled, not checked"});
}

TEST(CommandLines, ABadLineStopsTheRunWithItsNumberAndReason) {
    struct Case {
        const char* line;
        const char* error;
    };
    // Each line is wrong in one way, so the message can be traced to a single check. A face
    // without quotes and a missing height share one message, while a quoted value such as "14"
    // passes as a parameter, so only the 2 after it is refused.
    const Case cases[] = {
        {"command mine 6", "error: line 4: a command group is own, std or a GUID, not \"mine\""},
        {"state 1234 6", "error: line 4: a command group is own, std or a GUID, not \"1234\""},
        {"command own -1", "error: line 4: a command number is from 0 up"},
        {"command own 6 first", "error: line 4: a command's parameter is the number of a list entry, not \"first\""},
        {"command own 6 1 2", "error: line 4: \"command\" takes at most one parameter after the command's number"},
        {"state own", "error: line 4: \"state\" needs a command number"},
        {"command std 201 font Arial 100", "error: line 4: a font value is written font \"Face\" height"},
        {"command std 201 font \"Arial\"", "error: line 4: a font value is written font \"Face\" height"},
        {"command std 200 \"14\" 2", "error: line 4: \"command\" takes at most one parameter after the command's number"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        SessionRun run = runScript(std::string(c.line) + "\n");
        EXPECT_NE(run.status, 0);
        // Comparing the whole list also shows that exactly one error is logged.
        EXPECT_EQ(linesOf(run.log, "error"), std::vector<std::string>{c.error});
    }
}

}  // namespace

namespace {

// The printer lines and "cancel next": a cancelled save writes nothing, and a printer
// line the host cannot take stops the run with its reason.
TEST(CommandLines, CancelNextStopsTheNextSaveAndBadPrinterLinesStopTheRun) {
    // The cancel is spent on command std 5, before any file dialog opens. The prepared answer
    // out/a.qsh is therefore never used, and leaving it over does not fail the run.
    SessionRun run = runScript(
        "printers none\n"
        "printer \"Office\" dpi 300 page 2480 3508 offset 30 40 papers 9:A4 no-bins\n"
        "cancel next\n"
        "answer file out/a.qsh\n"
        "command std 5\n");
    // The printer added after "printers none" is logged as the default one.
    EXPECT_EQ(linesOf(run.log, "printer"), (std::vector<std::string>{"printer: no printers", "printer: Office (default)"}));
    EXPECT_EQ(linesOf(run.log, "event"), (std::vector<std::string>{"event: event 3 -1 (cancelled)"}));
    EXPECT_TRUE(linesOf(run.log, "dialog").empty()) << "the cancelled save asks nothing";
    EXPECT_EQ(run.status, 0);

    // Only the reason is given, without the line number, so it is searched for inside the error
    // line.
    const struct {
        const char* line;
        const char* reason;
    } bad[] = {
        {"printer \"P\" dpi\n", "\"dpi\" needs 1 number(s) from 0 up"},
        {"printer \"P\" offset 3000 10\n", "a printer needs a DPI and a printable area inside its page"},
        {"printer \"P\" colour\n", "unknown printer word \"colour\""},
        {"printers some\n", "\"printers\" takes \"none\""},
        {"cancel later\n", "\"cancel\" takes \"next\""},
    };
    for (const auto& c : bad) {
        SessionRun failed = runScript(c.line);
        const auto errors = linesOf(failed.log, "error");
        // An assertion, because errors[0] is read next and must exist.
        ASSERT_EQ(errors.size(), 1u) << c.line;
        EXPECT_NE(errors[0].find(c.reason), std::string::npos) << errors[0];
        EXPECT_NE(failed.status, 0);
    }
}

}  // namespace
