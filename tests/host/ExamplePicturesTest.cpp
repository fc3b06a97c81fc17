// The pictures of the example sessions show what their logs say: wherever a session
// dumps the control's state and renders right after, every decoration of the dump
// that lies wholly in the window has its outline on its frame (scaled by the zoom,
// moved by the scroll) and its title inside it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SvgPicture.h"

namespace fs = std::filesystem;
using namespace svgpicture;

namespace {

// A file that cannot be opened gives an empty string, the same as an empty file, so the caller's
// check for a non-empty picture also catches a render that wrote nothing.
std::string readFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// The id only names the item in failure messages; the frame and the title are what is compared
// with the picture.
struct Decoration {
    int id;
    Box frame;  // model units
    std::string title;
};

// A dump followed at once by a render: what the picture must show.
struct Stage {
    std::string picture;
    std::vector<Decoration> decorations;
    // The defaults, 100 % and no scroll, leave a frame's numbers unchanged when it is mapped to
    // the window.
    double zoom = 100, scrollX = 0, scrollY = 0;
};

// Walks the log once, gathering decorations in pending until the zoom line completes the dump; a
// render line then turns it into a stage. The client size goes out through width and height, which
// keep the caller's values if the log has no client line and take the last one if it has several.
std::vector<Stage> stagesOf(const std::string& log, double& width, double& height) {
    static const std::regex client(R"(^control: flowchart control, client (\d+) x (\d+)$)");
    // The raw string needs its own delimiter because the pattern itself holds a parenthesis
    // followed by a quote. The title group is greedy and anchored to the closing quote, so quotes
    // inside a title stay part of it.
    static const std::regex decoration(R"re(^dump: item (\d+) decoration \((-?\d+),(-?\d+),(-?\d+),(-?\d+)\) "(.*)"$)re");
    static const std::regex view(R"(^dump: zoom (\d+) %, scroll (-?\d+) (-?\d+)$)");
    std::vector<Stage> stages;
    Stage pending;
    bool viewSeen = false;
    std::istringstream in(log);
    for (std::string line; std::getline(in, line);) {
        std::smatch m;
        if (std::regex_match(line, m, client)) {
            width = std::stod(m[1]);
            height = std::stod(m[2]);
        } else if (std::regex_match(line, m, decoration)) {
            // A decoration after a zoom line belongs to a new dump, so the items of the finished
            // one are dropped first.
            if (viewSeen) pending = Stage{}, viewSeen = false;
            pending.decorations.push_back({std::stoi(m[1]),
                                           {std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), std::stod(m[5])},
                                           m[6]});
        } else if (std::regex_match(line, m, view)) {
            pending.zoom = std::stod(m[1]);
            pending.scrollX = std::stod(m[2]);
            pending.scrollY = std::stod(m[3]);
            viewSeen = true;
            continue;
        } else if (line.rfind("render: ", 0) == 0 && viewSeen) {
            // Cuts off the 8 characters of "render: ", so "render: out/a.svg" leaves "out/a.svg",
            // a path relative to the directory the session ran in.
            pending.picture = line.substr(8);
            stages.push_back(pending);
        }
        // Any line other than a dump line ends the pairing, because a command in between may
        // change what the picture shows. The render line itself ends it too, so a second render in
        // a row gives no stage.
        if (line.rfind("dump: ", 0) != 0) {
            if (viewSeen) pending = Stage{};
            viewSeen = false;
        }
    }
    return stages;
}

// The text a title shows when it has one language only ("Approve" or "en: Approve");
// empty when it has several, which the picture cannot tell apart.
std::string shownTitle(const std::string& title) {
    // An empty result tells the caller to skip the title check; "en: Approve | de: Genehmigen"
    // gives one, while "en: Approve" gives "Approve".
    if (title.find(" | ") != std::string::npos) return "";
    static const std::regex language(R"(^[a-z]{2}: (.*)$)");
    std::smatch m;
    return std::regex_match(title, m, language) ? std::string(m[1]) : title;
}

TEST(ExamplePictures, EveryDumpedDecorationHasItsOutlineAndTitleInTheRenderAfterIt) {
    const char* const sessions[] = {"build-flowchart", "edit-flowchart", "view-flowchart", "demo"};
    std::size_t checked = 0;
    for (const char* name : sessions) {
        SCOPED_TRACE(name);
        // The process id and the session name keep test processes running side by side out of each
        // other's files.
        fs::path work = fs::temp_directory_path() / ("drafel-pictures-" + std::to_string(::getpid()) + "-" + name);
        fs::remove_all(work);
        fs::create_directories(work);
        const fs::path session = fs::path(DRAFEL_SOURCE_DIR) / "examples" / (std::string(name) + ".session");
        // The host runs inside the work directory so that the relative picture paths in the log
        // can be resolved against it. Its error stream is dropped, leaving the log as standard
        // output alone.
        std::string command = "cd '" + work.string() + "' && '" + SCHEMA_HOST_PATH + "' --session '" +
                              session.string() + "' 2>/dev/null";
        std::string log;
        // Stays -1 if the pipe cannot be opened, so the status check below fails instead of
        // passing on an empty log.
        int status = -1;
        if (FILE* pipe = popen(command.c_str(), "r")) {
            char buffer[4096];
            std::size_t n;
            while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) log.append(buffer, n);
            status = pclose(pipe);
        }
        ASSERT_EQ(status, 0) << log;
        double width = 0, height = 0;
        const std::vector<Stage> stages = stagesOf(log, width, height);
        EXPECT_FALSE(stages.empty()) << "no render right after a dump";
        for (const Stage& stage : stages) {
            SCOPED_TRACE(stage.picture);
            const std::string svg = readFile(work / stage.picture);
            ASSERT_FALSE(svg.empty());
            const std::vector<Path> paths = pathsOf(svg);
            const std::vector<Text> texts = textsOf(svg);
            const double scale = stage.zoom / 100;
            for (const Decoration& d : stage.decorations) {
                SCOPED_TRACE("item " + std::to_string(d.id));
                // Scaling comes before the scroll is taken off, so the scroll counts in window
                // pixels: at 150 % and scroll 10, a left edge of 40 becomes 40 * 1.5 - 10 = 50.
                const Box frame{d.frame.left * scale - stage.scrollX, d.frame.top * scale - stage.scrollY,
                                d.frame.right * scale - stage.scrollX, d.frame.bottom * scale - stage.scrollY};
                // A decoration that is cut by the window may have a clipped outline, so it is not
                // checked; one that just touches the border still is.
                if (frame.left < 0 || frame.top < 0 || frame.right > width || frame.bottom > height) continue;
                bool first = true;
                Box covered{};
                for (const Path& p : paths) {
                    // More than three points rules out straight two-point strokes and three-point
                    // arrowheads. Shapes drawn within the frame still count, since the box below
                    // joins them all.
                    if (p.points.size() <= 3 || !inside(p.bounds(), frame, 1.5)) continue;
                    const Box b = p.bounds();
                    // An outline may consist of several paths, such as a folder's tab and body, so
                    // their joined bounds must reach the frame rather than those of a single path.
                    covered = first ? b
                                    : Box{std::min(covered.left, b.left), std::min(covered.top, b.top),
                                          std::max(covered.right, b.right), std::max(covered.bottom, b.bottom)};
                    first = false;
                }
                ASSERT_FALSE(first) << "no outline on the frame";
                EXPECT_NEAR(covered.left, frame.left, 1.5);
                EXPECT_NEAR(covered.top, frame.top, 1.5);
                EXPECT_NEAR(covered.right, frame.right, 1.5);
                // The bottom gets more room than the other sides because a wavy lower edge may
                // stop short of the frame.
                EXPECT_NEAR(covered.bottom, frame.bottom, 3);
                const std::string title = shownTitle(d.title);
                if (!title.empty()) {
                    // Text and position are matched together, since two items may share a title
                    // and the first text found could belong to the other one. The text's anchor is
                    // tested as a box without size.
                    auto shown = std::find_if(texts.begin(), texts.end(), [&](const Text& t) {
                        return t.text == title && inside(Box{t.x, t.y, t.x, t.y}, frame, 0);
                    });
                    EXPECT_NE(shown, texts.end()) << "no title \"" << title << "\" inside the frame";
                }
                ++checked;
            }
        }
        fs::remove_all(work);
    }
    // Skipped decorations do not count, so this keeps the test from passing when nearly all of
    // them fall outside the window or the log format no longer matches.
    EXPECT_GT(checked, 20u);
}

}  // namespace
