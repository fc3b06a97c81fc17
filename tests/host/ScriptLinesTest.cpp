// Script lines of a session that the host cannot carry out stop the run at their line
// with the reason; a script error of a member the field refuses is logged and the
// run goes on.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

// A status of -1 means the host never ran; otherwise it is what pclose returned.
struct LinesRun {
    std::string log;
    int status = -1;
};

// Runs the given lines as a session of their own and returns its log. Every call in a process uses
// the same directory, cleared first, so the runs must follow one another.
LinesRun runLines(const std::string& lines) {
    const fs::path work = fs::temp_directory_path() / ("drafel-script-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    std::ofstream(work / "lines.session") << "window 200 100\n" << lines << "\n";
    const std::string command = "cd '" + work.string() + "' && '" + SCHEMA_HOST_PATH +
                                "' --session lines.session 2>/dev/null";
    LinesRun run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.log.append(buffer, n);
        run.status = pclose(pipe);
    }
    fs::remove_all(work);
    return run;
}

// Skips trailing newlines and takes what follows the newline before them: for "a\nbc\n" end is 3
// and start is 1, so two characters from position 2 give "bc". A log with one line has no such
// newline and is taken from position 0; an empty log gives an empty string.
std::string lastLine(const std::string& log) {
    const std::size_t end = log.find_last_not_of('\n');
    const std::size_t start = log.rfind('\n', end);
    return log.substr(start == std::string::npos ? 0 : start + 1, end - (start == std::string::npos ? 0 : start + 1) + 1);
}

// Each case gets a run of its own, since the first bad line ends the session. The cases cover
// unknown members, an unknown verb, wrong argument counts, unreadable values and a missing word.
TEST(ScriptLines, BadLinesStopTheRunWithTheirReason) {
    struct Case {
        const char* line;
        const char* error;
    } cases[] = {
        {"script get Nobody", "error: line 2: the field has no property \"Nobody\""},
        {"script call Nothing", "error: line 2: the field has no method \"Nothing\""},
        {"script put ReadOnly", "error: line 2: a script line gets, sets or calls, not \"put\""},
        {"script set ReadOnly", "error: line 2: \"script set\" takes one value"},
        {"script get ReadOnly true", "error: line 2: \"script get\" takes no value"},
        {"script call Print true false", "error: line 2: \"script call\" takes at most one argument"},
        {"script set ReadOnly maybe", "error: line 2: not a value: maybe"},
        {"script set Output output=x", "error: line 2: not a value: output=x"},
        {"script get", "error: line 2: \"script\" needs a word"},
    };
    for (const Case& c : cases) {
        const LinesRun run = runLines(c.line);
        // The error must be the last line, which shows that nothing was carried out after it.
        EXPECT_EQ(lastLine(run.log), c.error) << c.line;
        EXPECT_NE(run.status, 0) << c.line;
    }
}

TEST(ScriptLines, ARefusedValueIsAScriptErrorAndTheRunGoesOn) {
    const LinesRun run = runLines("script set Enabled \"yes\"\nscript call SetSchema 1\nscript get Enabled");
    EXPECT_NE(run.log.find("script error: Enabled: property type mismatch\n"), std::string::npos) << run.log;
    EXPECT_NE(run.log.find("script error: SetSchema: parameter type mismatch (parameter 0)\n"), std::string::npos);
    // Enabled still reads true, so the refused "yes" left the property as it was.
    EXPECT_EQ(lastLine(run.log), "script: Enabled = true");
    // Unlike a bad line, a logged script error does not affect the exit status.
    EXPECT_EQ(run.status, 0);
}

}  // namespace
