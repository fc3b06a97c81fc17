// Every session under examples/ runs through schema-host and gives the log beside it
// (name.log), and the files under name.expected/ byte for byte; every stored schema a
// session writes holds whole lines only, each attached end on its item.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "StoredSchemaFaults.h"

namespace fs = std::filesystem;

namespace {

std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

struct SessionRun {
    std::string log;
    int status = -1;
};

SessionRun runSession(const fs::path& session, const fs::path& workDirectory) {
    std::string command = "cd '" + workDirectory.string() + "' && '" + SCHEMA_HOST_PATH + "' --session '" +
                          session.string() + "' 2>/dev/null";
    SessionRun run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[4096];
    std::size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.log.append(buffer, n);
    run.status = pclose(pipe);
    return run;
}

std::vector<fs::path> sessions() {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(fs::path(DRAFEL_SOURCE_DIR) / "examples"))
        if (entry.path().extension() == ".session") found.push_back(entry.path());
    std::sort(found.begin(), found.end());
    return found;
}

TEST(Examples, EverySessionGivesItsExpectedLogAndFiles) {
    auto all = sessions();
    ASSERT_FALSE(all.empty());
    int storedSchemas = 0;
    for (const fs::path& session : all) {
        SCOPED_TRACE(session.filename().string());
        fs::path work = fs::temp_directory_path() /
                        ("drafel-example-" + std::to_string(::getpid()) + "-" + session.stem().string());
        fs::remove_all(work);
        fs::create_directories(work);

        SessionRun run = runSession(session, work);
        fs::path expectedLog = session;
        expectedLog.replace_extension(".log");
        ASSERT_TRUE(fs::exists(expectedLog)) << "no expected log beside the session";
        EXPECT_EQ(run.log, readFile(expectedLog));
        bool expectsError = run.log.find("\nerror: ") != std::string::npos || run.log.rfind("error: ", 0) == 0;
        EXPECT_EQ(run.status != 0, expectsError) << "exit status " << run.status;

        fs::path expectedFiles = session;
        expectedFiles.replace_extension(".expected");
        if (fs::is_directory(expectedFiles)) {
            for (const auto& file : fs::recursive_directory_iterator(expectedFiles)) {
                if (!file.is_regular_file()) continue;
                fs::path produced = work / fs::relative(file.path(), expectedFiles);
                ASSERT_TRUE(fs::exists(produced)) << produced;
                EXPECT_EQ(readFile(produced), readFile(file.path())) << produced;
            }
        }
        for (const auto& file : fs::recursive_directory_iterator(work)) {
            if (!file.is_regular_file() || file.path().extension() != ".qsh") continue;
            ++storedSchemas;
            EXPECT_EQ(storedschema::faultsOf(readFile(file.path())), std::vector<std::string>{})
                << fs::relative(file.path(), work);
        }
        fs::remove_all(work);
    }
    EXPECT_GT(storedSchemas, 0) << "some session saves a schema";
}

// The route map the main job opens is the one its session builds with the mouse and
// saves, so the stored file changes only with that session's output.
TEST(Examples, TheMainJobsRouteMapIsTheOneItsSessionSaves) {
    const fs::path examples = fs::path(DRAFEL_SOURCE_DIR) / "examples";
    const std::string stored = readFile(examples / "order-route.qsh");
    ASSERT_FALSE(stored.empty());
    EXPECT_EQ(stored, readFile(examples / "order-route.expected" / "out" / "order-route.qsh"));
}

// The main job saves the edited route map, closes it without a question and opens the
// saved file: its items are those shown before the save, and the comparison with the
// original names the edited points only.
TEST(Examples, TheMainJobReopensTheItemsItSavedAndComparesThemWithTheOriginal) {
    std::istringstream log(readFile(fs::path(DRAFEL_SOURCE_DIR) / "examples" / "main-job.log"));
    std::vector<std::vector<std::string>> dumps(1);
    std::vector<std::string> documentLines, comparedPoints;
    for (std::string line; std::getline(log, line);) {
        if (line.rfind("dump: item ", 0) == 0) dumps.back().push_back(line);
        else if (!dumps.back().empty()) dumps.emplace_back();
        if (line.rfind("document: ", 0) == 0 || line.rfind("message: ", 0) == 0) documentLines.push_back(line);
        if (line.rfind("compare:     ", 0) == 0 && line[13] != ' ') comparedPoints.push_back(line.substr(13));
    }
    if (dumps.back().empty()) dumps.pop_back();
    ASSERT_EQ(dumps.size(), 3u) << "opened, replaced, reopened";
    EXPECT_NE(dumps[0], dumps[1]);
    EXPECT_EQ(dumps[1], dumps[2]);
    EXPECT_EQ(documentLines, (std::vector<std::string>{"document: opened order-route.qsh", "document: order-route.qsh *",
                                                       "document: order-route.qsh", "document: closed order-route.qsh",
                                                       "document: opened order-route.qsh"}));
    EXPECT_EQ(comparedPoints,
              (std::vector<std::string>{"EntryPoint1", "SwitchPoint8", "ActionPoint12", "ActionPoint14"}));
}

// The check of the stored schemas finds what it looks for: a stored flowchart, then
// the same with one line spoiled.
TEST(Examples, TheStoredSchemaCheckNamesLinesWithoutPointsAndEndsOffTheirItems) {
    const std::string stored = readFile(fs::path(DRAFEL_SOURCE_DIR) / "examples" / "order-flowchart.qsh");
    ASSERT_FALSE(stored.empty());
    struct Case {
        const char* what;
        std::string from, to;  // a text of the stored form and what it becomes
        std::vector<std::string> faults;
    };
    const std::vector<Case> cases = {
        {"as stored", "", "", {}},
        {"a line without points", "{{100,79},{100,120}}", "{}", {"line 6 has 0 points"}},
        {"an end short of its item's port", "{{169,270},{260,270}}", "{{169,270},{250,270}}",
         {"line 8 ends at (250,270), off item 4"}},
        {"an end on the item's edge but away from its port", "{{100,79},{100,120}}", "{{120,79},{120,120}}",
         {"line 6 begins at (120,79), off item 1", "line 6 ends at (120,120), off item 2"}},
        {"an end at an item the schema lacks", "{4,0,5,T,", "{4,0,15,T,", {"line 9 ends at item 15, which the schema lacks"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string spoiled = stored;
        if (!c.from.empty()) {
            const std::size_t at = spoiled.find(c.from);
            ASSERT_NE(at, std::string::npos);
            spoiled.replace(at, c.from.size(), c.to);
        }
        EXPECT_EQ(storedschema::faultsOf(spoiled), c.faults);
    }
    const std::vector<std::string> damaged = storedschema::faultsOf(stored.substr(0, stored.size() / 2));
    ASSERT_EQ(damaged.size(), 1u);
    EXPECT_EQ(damaged.front().rfind("not a stored schema: ", 0), 0u) << damaged.front();
}

}  // namespace
