// The stored flowchart of examples/ as schema-host shows it: read from the picture,
// every decoration has its outline on its frame and its title inside it, every line
// runs between its items and ends in an arrowhead, and the log has the selection
// with the events of the hyperlink item that became current. (The example test
// compares the same run byte for byte; this one says what the bytes must hold.)
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "SvgPicture.h"

namespace fs = std::filesystem;

namespace {

using namespace svgpicture;

struct SessionOutput {
    std::string log;
    std::string svg;
    int status = -1;
};

SessionOutput runFlowchartSession() {
    fs::path work = fs::temp_directory_path() / ("drafel-flowchart-" + std::to_string(::getpid()));
    fs::remove_all(work);
    fs::create_directories(work);
    const fs::path session = fs::path(DRAFEL_SOURCE_DIR) / "examples" / "flowchart.session";
    std::string command = "cd '" + work.string() + "' && '" + SCHEMA_HOST_PATH + "' --session '" + session.string() +
                          "' 2>/dev/null";
    SessionOutput run;
    if (FILE* pipe = popen(command.c_str(), "r")) {
        char buffer[4096];
        std::size_t n;
        while ((n = fread(buffer, 1, sizeof buffer, pipe)) > 0) run.log.append(buffer, n);
        run.status = pclose(pipe);
    }
    std::ifstream in(work / "out" / "flowchart.svg", std::ios::binary);
    std::ostringstream svg;
    svg << in.rdbuf();
    run.svg = svg.str();
    fs::remove_all(work);
    return run;
}

class FlowchartSession : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { run = new SessionOutput(runFlowchartSession()); }
    static void TearDownTestSuite() { delete run; }
    static SessionOutput* run;
};
SessionOutput* FlowchartSession::run = nullptr;

TEST_F(FlowchartSession, EveryDecorationHasItsOutlineOnItsFrameAndItsTitleInside) {
    ASSERT_EQ(run->status, 0) << run->log;
    struct Decoration {
        const char* title;
        Box frame;
        std::size_t outlinePoints;  // at least: a curve takes many, a rectangle its corners
        std::size_t outlinePaths;   // a folder has its tab besides its body
    };
    // Frames of examples/order-flowchart.qsh, in pixels at 96 DPI and 100 %; the pen
    // sits on the pixel centres, half a pixel in, and a wavy edge may stop short of
    // the frame.
    const Decoration decorations[] = {
        {"Start", {40, 20, 160, 80}, 16, 1},          {"Receive order", {30, 120, 170, 180}, 5, 1},
        {"Check stock", {30, 240, 170, 300}, 4, 2},   {"Invoice", {260, 240, 400, 300}, 10, 1},
        {"Done", {270, 360, 390, 420}, 16, 1},
    };
    const std::vector<Path> paths = pathsOf(run->svg);
    const std::vector<Text> texts = textsOf(run->svg);
    for (const auto& d : decorations) {
        SCOPED_TRACE(d.title);
        std::vector<const Path*> outline;
        for (const Path& p : paths)
            if (p.points.size() > 3 && inside(p.bounds(), d.frame, 1)) outline.push_back(&p);
        ASSERT_FALSE(outline.empty()) << "no outline on the frame";
        Box covered = outline.front()->bounds();
        std::size_t most = 0;
        for (const Path* p : outline) {
            Box b = p->bounds();
            covered = {std::min(covered.left, b.left), std::min(covered.top, b.top), std::max(covered.right, b.right),
                       std::max(covered.bottom, b.bottom)};
            most = std::max(most, p->points.size());
        }
        EXPECT_NEAR(covered.left, d.frame.left, 1);
        EXPECT_NEAR(covered.right, d.frame.right, 1);
        EXPECT_NEAR(covered.top, d.frame.top, 1);
        EXPECT_NEAR(covered.bottom, d.frame.bottom, 3);
        EXPECT_GE(most, d.outlinePoints);
        // The outline is drawn once as the body and once as the frame's pen.
        std::size_t distinct = 0;
        for (std::size_t i = 0; i < outline.size(); ++i)
            if (i == 0 || outline[i]->points != outline[i - 1]->points) ++distinct;
        EXPECT_EQ(distinct, d.outlinePaths);

        auto title = std::find_if(texts.begin(), texts.end(), [&](const Text& t) { return t.text == d.title; });
        ASSERT_NE(title, texts.end()) << "no title";
        EXPECT_TRUE(inside(Box{title->x, title->y, title->x, title->y}, d.frame, 0)) << title->x << " " << title->y;
    }
}

TEST_F(FlowchartSession, EveryLineRunsBetweenItsItemsAndEndsInAnArrowhead) {
    ASSERT_EQ(run->status, 0) << run->log;
    struct Line {
        std::pair<double, double> from, to;  // the port points, on the frames
    };
    const Line lines[] = {
        {{100, 80}, {100, 120}},   // Start, bottom -> Receive order, top
        {{100, 180}, {100, 240}},  // Receive order -> Check stock
        {{170, 270}, {260, 270}},  // Check stock, right -> Invoice, left
        {{330, 300}, {330, 360}},  // Invoice, bottom -> Done, top
    };
    const std::vector<Path> paths = pathsOf(run->svg);
    for (const auto& l : lines) {
        SCOPED_TRACE(std::to_string(l.from.first) + "," + std::to_string(l.from.second));
        const Box span{std::min(l.from.first, l.to.first), std::min(l.from.second, l.to.second),
                       std::max(l.from.first, l.to.first), std::max(l.from.second, l.to.second)};
        auto stroke = std::find_if(paths.begin(), paths.end(), [&](const Path& p) {
            if (p.closed || p.points.size() != 2) return false;
            Box b = p.bounds();
            return std::abs(b.left - span.left) <= 1.5 && std::abs(b.right - span.right) <= 1.5 &&
                   std::abs(b.top - span.top) <= 1.5 && std::abs(b.bottom - span.bottom) <= 1.5;
        });
        EXPECT_NE(stroke, paths.end()) << "no stroke between the ports";
        auto arrow = std::find_if(paths.begin(), paths.end(), [&](const Path& p) {
            if (!p.closed || p.points.size() != 3) return false;
            return std::any_of(p.points.begin(), p.points.end(), [&](auto point) {
                return std::abs(point.first - l.to.first) <= 1 && std::abs(point.second - l.to.second) <= 1;
            });
        });
        EXPECT_NE(arrow, paths.end()) << "no arrowhead at the end";
    }
}

TEST_F(FlowchartSession, SelectingMakesTheHyperlinkItemCurrentAndFiresItsEventsOnce) {
    ASSERT_EQ(run->status, 0) << run->log;
    const std::string events = "event: OnActivate 3\nevent: Selection 3\n";
    const auto first = run->log.find(events);
    ASSERT_NE(first, std::string::npos) << run->log;
    EXPECT_EQ(run->log.find("event: ", first + events.size()), std::string::npos) << "fired more than once";
    EXPECT_LT(first, run->log.find("selection: 3 4\n"));
    EXPECT_NE(run->log.find("dump: selection 3 4, current item 3\n"), std::string::npos);
}

}  // namespace
