#!/usr/bin/env bash
# Sets up, builds and runs the main job. By default the host runs the main-job
# session: the whole round on a stored route map opened as a document (a move, a
# typed title, a replace, the check, printed pages, save as, close, reopen and a
# comparison), with a picture of each stage and one HTML page that shows them all
# with the log lines that led to each. Arguments go to schema-host instead (e.g.
# --registrations lists what the module registered with the platform).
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

# The session writes its pictures, printed pages and saved file under out/main-job/
# of the folder it runs in, and last the page of the whole round.
root="$PWD"
work="$root/build/main-job"
rm -rf "$work"
mkdir -p "$work"
(cd "$work" && "$root/$build"/bin/schema-host --session "$root/examples/main-job.session")
echo
echo "The pictures of each stage and the printed pages are in $work/out/main-job."
echo "The whole round on one page, to open in a browser:"
echo "  $work/out/main-job/main-job.html"
