// Routing and repair of connection lines on a regular layout of route points:
// items 60 × 40 on a grid of 140 × 100, in the fewest columns, at least as many as
// rows, that fill every row (10 × 10, 40 × 25, 100 × 50, 100 × 100).
//
// - RouteAroundOneItem: one line from an item in the middle row to the item two
//   columns on, with the item between them in the way (a short grid search, which
//   asks the route points' index only for those near it).
// - RouteCornerToCorner: one line from the first item to the last, whose grid search
//   spreads over most of the schema.
// - RepairAfterOneMove: 1 000 items joined to their right and lower neighbours
//   (1 935 lines, every fourth hand-shaped); one item in the middle moves, then all
//   lines, or only the moved item's ones, are repaired.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "items/geometry/GridRouter.h"
#include "items/geometry/LineRepair.h"
#include "items/geometry/RoutingObstacles.h"

namespace {

using drafel::PortPair;
using drafel::RoutePointList;
using tavo::Point;
using tavo::Rect;

constexpr std::int32_t kWidth = 60, kHeight = 40, kPitchX = 140, kPitchY = 100, kMargin = 40;

struct Layout {
    std::int32_t columns = 0, rows = 0;
    RoutePointList schema;

    std::int32_t idAt(std::int32_t row, std::int32_t column) const { return row * columns + column + 1; }
    const Rect& rect(std::int32_t id) const { return schema.points()[id - 1].rect; }
};

Layout regularLayout(std::int32_t count, std::int32_t columns = 0) {
    Layout layout;
    if (columns <= 0) {
        columns = static_cast<std::int32_t>(std::ceil(std::sqrt(double(count))));
        while (count % columns != 0) ++columns;
    }
    layout.columns = columns;
    layout.rows = (count + layout.columns - 1) / layout.columns;
    std::vector<drafel::RoutePointRect> points;
    tavo::Size extent{0, 0};
    for (std::int32_t n = 0; n < count; ++n) {
        const std::int32_t x = kMargin + (n % layout.columns) * kPitchX, y = kMargin + (n / layout.columns) * kPitchY;
        points.push_back({n + 1, {x, y, x + kWidth, y + kHeight}});
        extent.cx = std::max(extent.cx, x + kWidth);
        extent.cy = std::max(extent.cy, y + kHeight);
    }
    layout.schema = RoutePointList(std::move(points), extent);
    return layout;
}

Point rightPort(const Rect& r) { return {r.right - 1, r.center().y}; }
Point leftPort(const Rect& r) { return {r.left, r.center().y}; }
Point bottomPort(const Rect& r) { return {r.center().x, r.bottom - 1}; }
Point topPort(const Rect& r) { return {r.center().x, r.top}; }

PortPair rightToLeft(const Rect& a, const Rect& b) {
    return {rightPort(a), leftPort(b), 3, 1, leftPort(b) - rightPort(a), a, b};
}
PortPair bottomToTop(const Rect& a, const Rect& b) {
    return {bottomPort(a), topPort(b), 4, 2, topPort(b) - bottomPort(a), a, b};
}

void routeOneLine(benchmark::State& state, bool acrossTheSchema) {
    const Layout layout = regularLayout(static_cast<std::int32_t>(state.range(0)));
    const std::int32_t row = layout.rows / 2, column = std::max(0, layout.columns / 2 - 1);
    const std::int32_t begin = acrossTheSchema ? layout.idAt(0, 0) : layout.idAt(row, column);
    const std::int32_t end = acrossTheSchema ? static_cast<std::int32_t>(state.range(0)) : layout.idAt(row, column + 2);
    const PortPair ports = rightToLeft(layout.rect(begin), layout.rect(end));
    std::size_t points = 0;
    for (auto _ : state) {
        const auto line = drafel::layOutConnection(ports, {begin, end}, layout.schema);
        points = line.size();
        benchmark::DoNotOptimize(line.data());
    }
    // The layout must have gone round the items, not kept the blocked shape.
    if (drafel::lineCrossesItems(drafel::connectPortsOrthogonally(ports), {begin, end}, layout.schema) &&
        !drafel::rerouteLine(ports, layout.schema))
        state.SkipWithError("no grid route");
    state.counters["points"] = double(points);
}

void BM_RouteAroundOneItem(benchmark::State& state) { routeOneLine(state, false); }
void BM_RouteCornerToCorner(benchmark::State& state) { routeOneLine(state, true); }
BENCHMARK(BM_RouteAroundOneItem)->Arg(100)->Arg(1000)->Arg(5000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RouteCornerToCorner)->Arg(100)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// A line of the repair schema: its two items, the ports it runs between, and its shape.
struct SchemaLine {
    std::int32_t beginId, endId;
    bool horizontal;
    drafel::LineShape shape;
};

struct RepairSchema {
    Layout layout = regularLayout(1000);
    std::vector<SchemaLine> lines;

    PortPair portsOf(const SchemaLine& l) const {
        const Rect &a = layout.rect(l.beginId), &b = layout.rect(l.endId);
        return l.horizontal ? rightToLeft(a, b) : bottomToTop(a, b);
    }

    RepairSchema() {
        for (std::int32_t r = 0; r < layout.rows; ++r)
            for (std::int32_t c = 0; c < layout.columns; ++c) {
                if (c + 1 < layout.columns) lines.push_back({layout.idAt(r, c), layout.idAt(r, c + 1), true, {}});
                if (r + 1 < layout.rows) lines.push_back({layout.idAt(r, c), layout.idAt(r + 1, c), false, {}});
            }
        for (std::size_t n = 0; n < lines.size(); ++n) {
            SchemaLine& l = lines[n];
            l.shape.points = drafel::layOutConnection(portsOf(l), {l.beginId, l.endId}, layout.schema);
            // Every fourth line has its middle segment placed by hand 10 units aside.
            if (n % 4 == 0 && l.shape.points.size() == 4) {
                auto& p = l.shape.points;
                const Point aside = l.horizontal ? Point{10, 0} : Point{0, 10};
                p[1] = p[1] + aside;
                p[2] = p[2] + aside;
                l.shape.markers.push_back({p[1], p[2], 1});
            }
        }
    }
};

void repairAfterOneMove(benchmark::State& state, bool allLines) {
    RepairSchema schema;
    const std::int32_t moved = schema.layout.idAt(schema.layout.rows / 2, schema.layout.columns / 2);
    const Rect home = schema.layout.rect(moved);
    std::vector<std::size_t> chosen;
    for (std::size_t n = 0; n < schema.lines.size(); ++n)
        if (allLines || schema.lines[n].beginId == moved || schema.lines[n].endId == moved) chosen.push_back(n);
    const std::vector<SchemaLine> original = schema.lines;

    std::int64_t laidOut = 0;
    for (auto _ : state) {
        state.PauseTiming();
        schema.lines = original;
        Rect& r = schema.layout.schema.points()[moved - 1].rect;
        r = {home.left + 25, home.top + 35, home.right + 25, home.bottom + 35};
        state.ResumeTiming();
        for (const std::size_t n : chosen) {
            SchemaLine& l = schema.lines[n];
            drafel::ConnectionRelay relay;
            relay.ports = schema.portsOf(l);
            relay.items = {l.beginId, l.endId};
            laidOut += drafel::relayConnection(l.shape, relay, schema.layout.schema) == drafel::RelayOutcome::LaidOut;
        }
        state.PauseTiming();
        schema.layout.schema.points()[moved - 1].rect = home;
        state.ResumeTiming();
    }
    state.counters["lines"] = double(chosen.size());
    state.counters["laidOut"] = benchmark::Counter(double(laidOut), benchmark::Counter::kAvgIterations);
}

void BM_RepairAllLinesAfterOneMove(benchmark::State& state) { repairAfterOneMove(state, true); }
void BM_RepairAttachedLinesAfterOneMove(benchmark::State& state) { repairAfterOneMove(state, false); }
BENCHMARK(BM_RepairAllLinesAfterOneMove)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepairAttachedLinesAfterOneMove)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
