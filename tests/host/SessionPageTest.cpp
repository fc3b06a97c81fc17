// The page of a session's round: how the record falls into stages, what the page
// escapes, and that stages and printed pages keep their order.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "SessionPage.h"
#include "SessionRecord.h"

using namespace host;
namespace fs = std::filesystem;

namespace {

// "l:text" records a line, "p:path" a picture.
SessionRecord recordOf(const std::vector<std::string>& entries) {
    SessionRecord record;
    // The first letter picks the call: `p` adds a picture, and an entry with any other first
    // letter becomes a line. `substr(2)` drops the letter and the colon, so "p:1.svg" adds
    // "1.svg"; an entry shorter than two characters would throw here.
    for (const std::string& entry : entries)
        entry[0] == 'p' ? record.addPicture(entry.substr(2)) : record.addLine(entry.substr(2));
    return record;
}

// Each stage as "lines | pictures", comma-separated.
std::vector<std::string> shapeOf(const std::vector<SessionStage>& stages) {
    std::vector<std::string> shape;
    for (const SessionStage& stage : stages) {
        std::string text;
        // The comma goes in only once some text is there, so lines a and b with picture 1.svg give
        // "a,b | 1.svg". A stage without lines starts with the space before the bar (" | 1.svg"),
        // and one without pictures ends at the bar ("b |"); the expected texts below depend on
        // these spaces.
        for (const auto& line : stage.lines) text += (text.empty() ? "" : ",") + line;
        text += " |";
        for (const auto& picture : stage.pictures) text += " " + picture;
        shape.push_back(text);
    }
    return shape;
}

// A stage ends where a line follows a picture, not at the picture itself, which is why two
// pictures in a row share a stage. Lines left over at the end form a last stage without pictures,
// and an empty record has no stages at all.
TEST(SessionRecord, FallsIntoStagesEndingAtPicturesWithTheLinesBeforeThem) {
    struct Case {
        const char* what;
        std::vector<std::string> entries;
        std::vector<std::string> stages;
    };
    const std::vector<Case> cases = {
        {"nothing", {}, {}},
        {"lines only", {"l:a", "l:b"}, {"a,b |"}},
        {"a picture between lines", {"l:a", "p:1.svg", "l:b"}, {"a | 1.svg", "b |"}},
        {"a print job's pages stay one stage, in order",
         {"l:print", "p:pages/page-2.svg", "p:pages/page-1.svg", "l:after"},
         {"print | pages/page-2.svg pages/page-1.svg", "after |"}},
        {"a picture first", {"p:1.svg", "l:a", "p:2.svg"}, {" | 1.svg", "a | 2.svg"}},
        {"pictures after the last line", {"l:a", "p:1.svg", "l:b", "p:2.svg"}, {"a | 1.svg", "b | 2.svg"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(shapeOf(recordOf(c.entries).stages()), c.stages);
    }
}

TEST(SessionPage, EscapesTextAndEncodesPicturePaths) {
    EXPECT_EQ(escapeHtml("a<b>&\"c\"'d'"), "a&lt;b&gt;&amp;&quot;c&quot;&#39;d&#39;");
    EXPECT_EQ(escapeHtml("plain text: 1 -> 2"), "plain text: 1 -&gt; 2");
    EXPECT_EQ(encodePathReference("pages/page-1.svg"), "pages/page-1.svg");
    // The percent sign is encoded too, as %25, so that a `%` in a file name is not taken for the
    // start of an escape. Slashes and dots stay, since they build the relative path.
    EXPECT_EQ(encodePathReference("../a b#c?d%e&f\".svg"), "../a%20b%23c%3Fd%25e%26f%22.svg");
    // Encoding works on UTF-8 bytes, not letters: the five Cyrillic letters take two bytes each
    // and give ten escapes.
    EXPECT_EQ(encodePathReference("Заказ.svg"), "%D0%97%D0%B0%D0%BA%D0%B0%D0%B7.svg");
}

TEST(SessionPage, ShowsStagesAndPagesInOrderWithEveryTextEscaped) {
    const std::vector<SessionStage> stages = {
        {{"open: <script>alert(1)</script>", "title: \"A & B\""}, {"opened.svg"}},
        {{"print: out/pages (print)"}, {"pages/page-1.svg", "pages/page-2.svg", "pages/page-10.svg"}},
        {{"compare: x.qsh: differs"}, {}},
    };
    const std::string page = sessionPageHtml("round <1>", stages);
    // The markup of the input must be missing from the whole page, title and headings included;
    // the checks after these two show that the text is there in escaped form.
    EXPECT_EQ(page.find("<script>"), std::string::npos);
    EXPECT_EQ(page.find("round <1>"), std::string::npos);
    EXPECT_NE(page.find("<title>round &lt;1&gt;</title>"), std::string::npos);
    EXPECT_NE(page.find("open: &lt;script&gt;alert(1)&lt;/script&gt;\ntitle: &quot;A &amp; B&quot;\n"), std::string::npos);
    // Each stage's heading, then its pictures, then its lines, stage after stage.
    const std::vector<std::string> order = {
        "<h2>1. opened.svg</h2>", "src=\"opened.svg\"", "open: &lt;script&gt;",
        "<h2>2. page-1.svg, page-2.svg, page-10.svg</h2>", "src=\"pages/page-1.svg\"", "src=\"pages/page-2.svg\"",
        "src=\"pages/page-10.svg\"", "print: out/pages (print)",
        "<h2>3. after the last picture</h2>", "compare: x.qsh: differs", "</html>"};
    // `at` moves past each part found, so a part that stands only before the previous one counts
    // as missing. The pages must come as 1, 2, 10, the order given, where sorting by text would
    // put 10 before 2. The assertion has to stop the test, because `at` computed from `npos` would
    // be meaningless.
    std::size_t at = 0;
    for (const std::string& part : order) {
        const std::size_t found = page.find(part, at);
        ASSERT_NE(found, std::string::npos) << part << " after byte " << at;
        at = found + part.size();
    }
    // The inner search gives the start of the third heading, and the outer one looks for an image
    // from there on. Were the heading missing, this check would pass without testing anything, but
    // the loop above has already asserted it.
    EXPECT_EQ(page.find("<img", page.find("<h2>3.")), std::string::npos) << "the last stage shows no picture";

    // One path is written in two ways: percent-encoded as a URL in `src`, HTML-escaped as readable
    // text in `alt`.
    const std::string odd = sessionPageHtml("t", {{{"x"}, {"a \"b\" & c.svg"}}});
    EXPECT_NE(odd.find("src=\"a%20%22b%22%20%26%20c.svg\" alt=\"a &quot;b&quot; &amp; c.svg\""), std::string::npos) << odd;
}

TEST(SessionPage, RefersToEachPictureFromThePagesFolder) {
    // The process id keeps test processes running at the same time out of each other's folder; the
    // removal below clears what an earlier process with the same id may have left.
    const fs::path root = fs::temp_directory_path() / ("drafel-page-" + std::to_string(::getpid()));
    fs::remove_all(root);
    SessionRecord record;
    record.addLine("render: a");
    record.addPicture((root / "out" / "a.svg").string());
    record.addPicture((root / "out" / "pages" / "page-1.svg").string());
    record.addPicture((root / "other" / "b.svg").string());
    std::string error;
    // The test creates neither the `out` folder nor the pictures, so the page is written from the
    // paths alone. Its title is the file name without the extension.
    ASSERT_TRUE(writeSessionPage((root / "out" / "round.html").string(), record, error)) << error;
    std::ifstream in(root / "out" / "round.html");
    std::ostringstream text;
    text << in.rdbuf();
    const std::string page = text.str();
    EXPECT_NE(page.find("<title>round</title>"), std::string::npos);
    EXPECT_NE(page.find("src=\"a.svg\""), std::string::npos) << page;
    EXPECT_NE(page.find("src=\"pages/page-1.svg\""), std::string::npos);
    EXPECT_NE(page.find("src=\"../other/b.svg\""), std::string::npos);

    // A folder already stands at the path where the page should go, so the file cannot be written;
    // the call must return false and name the path in its error.
    fs::create_directories(root / "taken");
    EXPECT_FALSE(writeSessionPage((root / "taken").string(), record, error));
    EXPECT_NE(error.find("taken"), std::string::npos) << error;
    fs::remove_all(root);
}

}  // namespace
