#!/usr/bin/env bash
# JOBS limits the parallel build and test jobs (default: every core).
# Sets up, builds with AddressSanitizer and UndefinedBehaviorSanitizer, and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The sanitize presets of CMakePresets.json build under build/sanitize and give the
# tests their ASAN_OPTIONS and UBSAN_OPTIONS.
cmake --preset sanitize
cmake --build --preset sanitize -j"${JOBS:-$(nproc)}"
ctest --preset sanitize -j"${JOBS:-$(nproc)}"
