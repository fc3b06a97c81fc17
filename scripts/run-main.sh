#!/usr/bin/env bash
# Sets up, builds and runs the main job. By default the host runs the demo session:
# a small flowchart built with the mouse, edited, undone and redone, with a picture
# of each stage. Arguments go to schema-host instead (e.g. --registrations lists what
# the module registered with the platform).
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The release presets of CMakePresets.json build under build/release.
build=build/release
cmake --preset release
cmake --build --preset release -j"${JOBS:-$(nproc)}" --target schema-host
if [ "$#" -gt 0 ]; then
    exec "$build"/bin/schema-host "$@"
fi

# The session writes its pictures under out/demo/ of the folder it runs in.
root="$PWD"
work="$root/build/demo"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && "$root/$build"/bin/schema-host --session "$root/examples/demo.session")
echo
echo "The pictures of each stage are in $work/out/demo:"
for picture in "$work"/out/demo/*.svg; do
    echo "  $picture"
done
