#!/usr/bin/env bash
# Installs a build (by default build/release) into a scratch prefix and runs the demo
# session with the installed host from a scratch folder: the log must be
# examples/demo.log byte for byte, nothing may go to standard error, and the host must
# have loaded the module and the platform stand-in from the prefix, where the module's
# texts lie too.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build/release}"
cmake="${CMAKE:-cmake}"

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
scratch="$(cd "$scratch" && pwd -P)"
prefix="$scratch/prefix"
"$cmake" --install "$build" --prefix "$prefix" >/dev/null

mkdir "$scratch/run"
status=0
(cd "$scratch/run" &&
    LD_DEBUG=libs LD_DEBUG_OUTPUT="$scratch/loads" \
    "$prefix/bin/schema-host" --session "$root/examples/demo.session" >"$scratch/log" 2>"$scratch/errors") ||
    status=$?

failed=0
if [ "$status" -ne 0 ]; then
    echo "the installed host ended with status $status"
    failed=1
fi
if [ -s "$scratch/errors" ]; then
    echo "the installed host wrote to standard error:"
    cat "$scratch/errors"
    failed=1
fi
if ! diff -u "$root/examples/demo.log" "$scratch/log" | head -n 40; then
    echo "the installed host's log differs from examples/demo.log"
    failed=1
fi
if [ ! -f "$prefix/share/drafel/drafel.txt" ]; then
    echo "the module's texts are not installed under $prefix/share/drafel"
    failed=1
fi
# The loader names each library it starts ("calling init: PATH").
for library in libdrafel.so libtikoplatform.so; do
    loaded="$(sed -n "s|.*calling init: \(.*/$library\)\$|\1|p" "$scratch"/loads.* | head -n 1)"
    case "$(realpath -m "${loaded:-none}")" in
        "$prefix"/*) ;;
        *)
            echo "the installed host loaded $library from ${loaded:-nowhere}, not from $prefix"
            failed=1
            ;;
    esac
done
exit "$failed"
