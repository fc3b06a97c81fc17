// Long display lists read back exactly as their calls were issued: arguments,
// texts, pens, start positions and drawing states, in a context's list and in the
// drawing of the bitmap a memory context draws into, and a context made after one
// was deleted starts with nothing of the deleted one's calls.
#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "gdi_test_support.h"

namespace gdi_test {
namespace {

using GdiDisplayLists = RecordingGdiTest;

// What a call should read back as, beyond what GdiCall's equality compares.
struct Expected {
    GdiCall call;
    bool drew = false;
    COLORREF textColour = 0;  // of the state it drew with
};

// Draws `count` rounds of one-pixel fills (as the grid draws its points), texts of
// growing length, polylines of up to four points, calls that draw nothing (some with
// an argument past 32 bits) and, every 50 rounds, a new text colour, and notes what
// each call should read back as.
std::vector<Expected> drawScene(RecordingGdi& gdi, pixan::_VDC dc, int count, int seed) {
    std::vector<Expected> expected;
    const pixan::HPEN black{gdi.getStockObject(BLACK_PEN).id};
    COLORREF colour = RGB(0, 0, 0);
    POINT position{0, 0};
    for (int i = 0; i < count; ++i) {
        const int x = seed + i;
        if (i % 50 == 0) {
            colour = RGB(i % 256, seed % 256, 7);
            gdi.setTextColor(dc, colour);
            expected.push_back({{"setTextColor", {colour}, {}}});
        }
        const RECT dot{x, i, x + 1, i + 1};
        gdi.extTextOut(dc, 0, 0, ETO_OPAQUE, &dot, nullptr, 0, nullptr);
        expected.push_back({{"extTextOut", {0, 0, ETO_OPAQUE, 1, x, i, x + 1, i + 1, 0}, black}, true, colour});
        expected.back().call.start = position;

        const std::u16string text(static_cast<std::size_t>(i % 7), static_cast<char16_t>(u'a' + i % 26));
        gdi.textOut(dc, x, -i, text.data(), static_cast<int>(text.size()));
        expected.push_back({{"textOut", {x, -i, static_cast<std::int64_t>(text.size())}, black, text}, true, colour});
        expected.back().call.start = position;

        const POINT points[] = {{x, 1}, {x, 2}, {x, 3}, {x, 4}};
        const int n = i % 4 + 1;
        const bool polylineDrew = gdi.polyline(dc, points, n);
        std::vector<std::int64_t> arguments{n};
        for (int p = 0; p < n; ++p) {
            arguments.push_back(points[p].x);
            arguments.push_back(points[p].y);
        }
        expected.push_back({{"polyline", arguments, black}, polylineDrew, colour});
        expected.back().call.start = position;

        gdi.moveToEx(dc, x, i, nullptr);
        expected.push_back({{"moveToEx", {x, i}, {}}});
        position = POINT{x, i};

        if (i % 13 == 0) {
            // An argument beyond 32 bits among them.
            const COLORREF beyond = 0x80000000u + static_cast<COLORREF>(i);
            gdi.setBkColor(dc, beyond);
            expected.push_back({{"setBkColor", {static_cast<std::int64_t>(beyond)}, {}}});
        }
    }
    return expected;
}

void expectListAsDrawn(const std::vector<GdiCall>& calls, const std::vector<Expected>& expected) {
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < calls.size(); ++i) {
        SCOPED_TRACE("call " + std::to_string(i) + ": " + expected[i].call.operation);
        EXPECT_EQ(calls[i], expected[i].call);
        EXPECT_EQ(calls[i].start, expected[i].call.start);
        ASSERT_EQ(calls[i].drawnWith != nullptr, expected[i].drew);
        if (expected[i].drew) {
            EXPECT_EQ(calls[i].drawnWith->textColour, expected[i].textColour);
        }
    }
}

TEST_F(GdiDisplayLists, EveryCallOfALongListReadsBackAsIssued) {
    const pixan::_VDC dc = newDisplay();
    const std::vector<Expected> expected = drawScene(gdi, dc, 3000, 11);
    expectListAsDrawn(gdi.displayList(dc), expected);

    // Calls drawn between two changes of the state share one snapshot of it.
    const std::vector<GdiCall> calls = gdi.displayList(dc);
    EXPECT_EQ(calls[1].drawnWith, calls[2].drawnWith);
    const auto lastDrawn =
        std::find_if(calls.rbegin(), calls.rend(), [](const GdiCall& call) { return call.drawnWith != nullptr; });
    ASSERT_NE(lastDrawn, calls.rend());
    EXPECT_NE(calls[1].drawnWith, lastDrawn->drawnWith);
}

TEST_F(GdiDisplayLists, AContextMadeAfterADeletedOneStartsEmpty) {
    // The second context may take over the first one's room: none of its calls,
    // texts or states may show through, however the two lists' lengths compare.
    const int rounds[][2] = {{2000, 300}, {300, 2000}, {500, 500}};
    for (const auto& [first, second] : rounds) {
        SCOPED_TRACE(std::to_string(first) + " then " + std::to_string(second) + " rounds");
        const pixan::_VDC before = newDisplay();
        drawScene(gdi, before, first, 3);
        ASSERT_TRUE(gdi.deleteDC(before));
        const pixan::_VDC after = newDisplay();
        EXPECT_TRUE(gdi.displayList(after).empty());
        const std::vector<Expected> expected = drawScene(gdi, after, second, 1000);
        expectListAsDrawn(gdi.displayList(after), expected);
        EXPECT_TRUE(gdi.displayList(before).empty());
        gdi.deleteDC(after);
    }
}

TEST_F(GdiDisplayLists, ABitmapKeepsEveryCallThatDrewIntoItAsIssued) {
    // Two memory contexts draw into the bitmap in turn; it keeps only the calls that
    // drew, in order, each sharing its state with the context's own call.
    const pixan::HBITMAP bitmap = gdi.createCompatibleBitmap(newDisplay(), 100, 100);
    std::vector<Expected> drew;
    std::vector<GdiCall> listedDrawing;
    for (const auto& [rounds, seed] : {std::pair{1000, 5}, std::pair{400, 77}}) {
        const pixan::_VDC memory = gdi.createCompatibleDC(pixan::_VDC{});
        const pixan::HGDIOBJ initial = gdi.selectObject(memory, bitmap);
        const std::size_t first = gdi.displayList(memory).size();  // after the selection
        const std::vector<Expected> all = drawScene(gdi, memory, rounds, seed);
        const std::vector<GdiCall> listed = gdi.displayList(memory);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (all[i].drew) {
                drew.push_back(all[i]);
                listedDrawing.push_back(listed[first + i]);
            }
        gdi.selectObject(memory, initial);
        ASSERT_TRUE(gdi.deleteDC(memory));
    }
    const std::vector<GdiCall> drawing = gdi.bitmapDrawing(bitmap);
    expectListAsDrawn(drawing, drew);
    ASSERT_EQ(drawing.size(), listedDrawing.size());
    for (std::size_t i = 0; i < drawing.size(); ++i) EXPECT_EQ(drawing[i].drawnWith, listedDrawing[i].drawnWith);
}

}  // namespace
}  // namespace gdi_test
