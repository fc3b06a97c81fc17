#!/usr/bin/env bash
# JOBS limits the parallel build jobs (default: every core).
# Builds the benchmarks in Release and prints one table of the editing figures at
# 1 000, 5 000 and 10 000 decorations beside their goals, with the growth from 1 000
# to 10 000. Arguments go to every benchmark program (e.g. --benchmark_repetitions=3).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset bench
cmake --build --preset bench -j"${JOBS:-$(nproc)}"

out=build/bench/results
mkdir -p "$out"
build/bench/bin/bench_control_scale --benchmark_format=json "$@" >"$out/control_scale.json"
build/bench/bin/bench_schema_store --benchmark_filter='/(1000|5000|10000)$' \
    --benchmark_format=json "$@" >"$out/schema_store.json"
build/bench/bin/bench_line_routing --benchmark_filter='RouteAroundOneItem' --benchmark_format=json "$@" \
    >"$out/line_routing.json"

python3 - "$out" <<'PY'
import json, sys, collections
out = sys.argv[1]
figures = collections.defaultdict(dict)
memory = {}
for name in ("control_scale", "schema_store", "line_routing"):
    try:
        runs = json.load(open(f"{out}/{name}.json"))["benchmarks"]
    except (OSError, KeyError, ValueError):
        continue
    for run in runs:
        if run.get("run_type") == "aggregate" and run.get("aggregate_name") != "median":
            continue
        base, _, size = run["run_name"].partition("/")
        size = size.split("/")[0]
        scale = {"ns": 1e-6, "us": 1e-3, "ms": 1.0, "s": 1e3}[run["time_unit"]]
        figures[base][size] = run["real_time"] * scale
        for counter in ("openMB", "stepMB"):
            if counter in run and size == "10000":
                memory.setdefault(counter, run[counter])

rows = [
    ("open: binding the schema", "BM_Open", "<= 30 ms"),
    ("drop of 50 items, 100 lines", "BM_Drop", "<= 16 ms"),
    ("undo of that drop", "BM_Undo", "<= 16 ms"),
    ("redo of that drop", "BM_Redo", "<= 16 ms"),
    ("undo snapshot of the state", "BM_Snapshot", "<= 5 ms"),
    ("one drag step", "BM_DragStep", "<= 2 ms"),
    ("whole-view repaint", "BM_Repaint", "<= 2 ms"),
    ("save of the schema", "BM_SaveSchema", "<= 10 ms"),
    ("load of the schema", "BM_LoadSchema", "<= 20 ms"),
]
sizes = ("1000", "5000", "10000")
print(f"{'operation (ms)':32}" + "".join(f"{s:>10}" for s in sizes) + f"{'growth':>9}  goal at 10 000")
for title, key, goal in rows:
    got = figures.get(key, {})
    cells = "".join(f"{got[s]:10.2f}" if s in got else f"{'-':>10}" for s in sizes)
    growth = f"{got['10000'] / got['1000']:8.1f}x" if got.get("1000") and "10000" in got else f"{'-':>9}"
    print(f"{title:32}{cells}{growth}  {goal}")
if memory:
    print(f"resident size at 10 000: the open flowchart {memory.get('openMB', 0):.1f} MB, "
          f"one undo step {memory.get('stepMB', 0):.2f} MB")
near = figures.get("BM_RouteAroundOneItem", {})
if near:
    print("a near connection among N route points (us):",
          ", ".join(f"N={s}: {near[s] * 1000:.1f}" for s in ("100", "1000", "5000", "10000") if s in near))
PY
