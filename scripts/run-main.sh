#!/usr/bin/env bash
# Sets up, builds and runs the main job: the host loads the module and lists what it
# registered with the platform.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
build=build/release
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DDRAFEL_TESTS=OFF
cmake --build "$build" -j"$(nproc)" --target schema-host
"$build"/bin/schema-host --registrations "$@"
