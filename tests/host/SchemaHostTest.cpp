// The built module and the host as a user runs them.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The status is the one pclose reports, 0 for a normal exit with code 0; -1 remains when the
// command could not be started.
struct CommandRun {
    std::string output;
    int status = -1;
};

// The pipe carries standard output only, so a caller that wants error messages too adds 2>&1 to
// its command. The output is read to its end before pclose, which waits for the command to finish.
CommandRun run(const std::string& command) {
    CommandRun result;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return result;
    std::array<char, 4096> buffer;
    std::size_t n;
    while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) result.output.append(buffer.data(), n);
    result.status = pclose(pipe);
    return result;
}

// The prefix must stand at the very start of a line, so "class " does not pick up the "lineclass "
// lines. Lines keep their order in the text, which the checks of the first and last class rely on.
std::vector<std::string> linesStartingWith(const std::string& text, const std::string& prefix) {
    std::vector<std::string> out;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        if (line.rfind(prefix, 0) == 0) out.push_back(line);
    return out;
}

TEST(BuiltModule, ExportsOnlyItsEntry) {
    // Limiting nm to defined symbols leaves out the imports, whose lines have no address and would
    // shift the three fields read below.
    CommandRun nm = run(std::string("nm -D --defined-only '") + DRAFEL_MODULE_PATH + "'");
    ASSERT_EQ(nm.status, 0);
    std::vector<std::string> exported;
    std::istringstream in(nm.output);
    for (std::string line; std::getline(in, line);) {
        std::istringstream fields(line);
        std::string address, type, name;
        fields >> address >> type >> name;
        // Collects exported code: ordinary functions (T), weak ones (W) such as inline functions
        // and template instances, and indirect functions (i). Data symbols are not gathered, so
        // the comparison below says nothing about them.
        if (type == "T" || type == "W" || type == "i") exported.push_back(name);
    }
    EXPECT_EQ(exported, std::vector<std::string>{"TIKO_Main"}) << nm.output;
}

// The host runs once for the whole suite and the tests share its listing, which they only read. It
// is created before the first test and deleted after the last.
class Registrations : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        // Error output is merged into the listing so that a failed run shows its reason in the
        // assertion message.
        listing = new CommandRun(run(std::string("'") + SCHEMA_HOST_PATH + "' --registrations 2>&1"));
    }
    static void TearDownTestSuite() { delete listing; }
    static CommandRun* listing;
};
CommandRun* Registrations::listing = nullptr;

// The order is checked at its two ends and the number of classes in between; adding a class means
// changing the count, and adding one at either end means changing the name expected there too.
TEST_F(Registrations, ListsTheClassesInTheOrderThePlatformReceivesThem) {
    ASSERT_EQ(listing->status, 0) << listing->output;
    auto classes = linesStartingWith(listing->output, "class ");
    ASSERT_EQ(classes.size(), 23u);
    EXPECT_NE(classes.front().find("ModuleResourceProvider"), std::string::npos);
    EXPECT_NE(classes.back().find("SchemaEditorLink"), std::string::npos);
    // The whole entry is matched as one text, so a change of its id, kind, category or either of
    // its two names fails here.
    EXPECT_NE(listing->output.find("class C3BE2DA9-8938-4990-B8F1-A59A651B53F2 GraphicalSchemaFieldType kind=1 "
                                   "categories=FD7B6CC0-DC8E-11D2-B8D0-008048DA0335 "
                                   "names=\"GraphicalSchemaField\"/\"ПолеГрафическойСхемы\""),
              std::string::npos);
    EXPECT_NE(listing->output.find("class D2E99E3A-2691-4EF0-8E1C-8755BA839C03 BooleanSwitchService kind=2 "
                                   "categories=none service=4991AB32-FAC2-49C9-A3D1-A7A122D0D67E"),
              std::string::npos);
}

TEST_F(Registrations, ListsCommandsShortcutsLayoutsSettingsAndTheFileType) {
    EXPECT_EQ(linesStartingWith(listing->output, "command ").size(), 27u) << "6 bands and 21 commands";
    EXPECT_EQ(linesStartingWith(listing->output, "shortcut ").size(), 2u);
    EXPECT_NE(listing->output.find("shortcut B42B6639-26CD-4F96-81CD-DC4F3E115AD1:120 Ctrl+G"), std::string::npos);
    EXPECT_NE(listing->output.find("shortcut B42B6639-26CD-4F96-81CD-DC4F3E115AD1:121 Ctrl+Shift+G"),
              std::string::npos);
    // The colon closes the id in the prefix, and one line for each layout is enough, however many
    // parts it lists.
    for (const char* layout : {"layout C46485FA-DC1C-400E-875E-C2B48EDCB5C0:", "layout 3019719F-7B9C-46FA-8F5C-D44F85839BD8:",
                               "layout 2C74D409-547F-4C2E-912A-7A9F39BFE7D8:"})
        EXPECT_FALSE(linesStartingWith(listing->output, layout).empty()) << layout;
    auto settings = linesStartingWith(listing->output, "setting ");
    // This check is fatal because the lines below index both settings; with fewer they would read
    // past the end of the vector.
    ASSERT_EQ(settings.size(), 2u);
    EXPECT_NE(settings[0].find("\"Flowchart/DrawingsLines\""), std::string::npos);
    EXPECT_NE(settings[1].find("\"Flowchart/DrawingsBorders\""), std::string::npos);
    auto fileTypes = linesStartingWith(listing->output, "filetype ");
    ASSERT_EQ(fileTypes.size(), 1u);
    EXPECT_NE(fileTypes[0].find("filter=\"*.qsh\" extensions=qsh"), std::string::npos);
    // The count must be exactly one, so a line class registered twice fails as well as one that is
    // absent.
    EXPECT_EQ(linesStartingWith(listing->output, "lineclass E45C0CD8-A878-4BCB-8E1A-AF934481E1CC \"ConnectorLineType\"")
                  .size(),
              1u);
}

// Both refusals must show in the exit status as well as in the text. For the module that cannot be
// loaded only the program's prefix is looked for, so the rest of the message may change freely.
TEST(SchemaHost, RefusesAnUnknownArgumentAndAMissingModule) {
    CommandRun bad = run(std::string("'") + SCHEMA_HOST_PATH + "' --bogus 2>&1");
    EXPECT_NE(bad.status, 0);
    EXPECT_NE(bad.output.find("unknown argument \"--bogus\""), std::string::npos);
    CommandRun missing = run(std::string("'") + SCHEMA_HOST_PATH + "' --module /no/such/libdrafel.so --registrations 2>&1");
    EXPECT_NE(missing.status, 0);
    EXPECT_NE(missing.output.find("schema-host:"), std::string::npos);
}

}  // namespace
