// Every session under examples/ runs through schema-host and gives the log beside it
// (name.log), and the files under name.expected/ byte for byte.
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
        fs::remove_all(work);
    }
}

}  // namespace
