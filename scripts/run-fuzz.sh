#!/usr/bin/env bash
# Builds the fuzz targets of fuzz/ with clang 16 under AddressSanitizer and
# UndefinedBehaviorSanitizer, and runs each for SECONDS (default 60).
#   scripts/run-fuzz.sh [SECONDS] [TARGET...]   the named targets only (list_stream, schema, ...)
#   scripts/run-fuzz.sh --seeds                 writes the generated seeds into fuzz/corpus/
# JOBS limits the parallel build jobs (default: every core), FUZZ_JOBS the targets run
# at once (default 1). Each target starts from its seeds in fuzz/corpus/<target>/ and
# grows its own corpus in build/fuzz/corpus/<target>/; a crash, leak, timeout or
# broken promise is saved under build/fuzz/findings/<target>/, the log goes to
# build/fuzz/logs/<target>.log, and the script fails naming the target.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
# The distribution's clang 14 cannot build the string code (it lacks
# std::source_location); Debian 12 has clang 16 and its libFuzzer runtime.
need=()
command -v clang++-16 >/dev/null || need+=(clang-16)
compgen -G "/usr/lib/llvm-16/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a" >/dev/null || need+=(libclang-rt-16-dev)
if [ ${#need[@]} -gt 0 ]; then
    SUDO=""
    [ "$(id -u)" -ne 0 ] && SUDO="sudo"
    $SUDO apt-get update -y
    DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y "${need[@]}"
fi

cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j"${JOBS:-$(nproc)}"
bin=build/fuzz/bin

if [ "${1:-}" = "--seeds" ]; then
    "$bin/fuzz_seed_writer" fuzz/corpus
    echo "generated seeds written under fuzz/corpus/"
    exit 0
fi

seconds="${1:-60}"
shift || true
if [ $# -gt 0 ]; then
    targets=("$@")
else
    targets=()
    for program in "$bin"/fuzz_*; do
        name="${program##*/fuzz_}"
        [ "$name" = "seed_writer" ] || targets+=("$name")
    done
fi

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
mkdir -p build/fuzz/logs

run_target() {
    local name="$1"
    local dict=fuzz/list_stream.dict
    [ -f "fuzz/$name.dict" ] && dict="fuzz/$name.dict"
    mkdir -p "build/fuzz/corpus/$name" "build/fuzz/findings/$name"
    "$bin/fuzz_$name" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -print_final_stats=1 \
        -dict="$dict" -artifact_prefix="build/fuzz/findings/$name/" \
        "build/fuzz/corpus/$name" "fuzz/corpus/$name" >"build/fuzz/logs/$name.log" 2>&1
}

# Runs and coverage of a finished target, from its log.
summary() {
    local log="build/fuzz/logs/$1.log"
    local runs cov
    runs=$(grep -o 'stat::number_of_executed_units: [0-9]*' "$log" | grep -o '[0-9]*$' || true)
    cov=$(grep -oE '^#[0-9]+.*cov: [0-9]+ ft: [0-9]+' "$log" | tail -1 | grep -oE 'cov: [0-9]+ ft: [0-9]+' || true)
    printf '%-16s runs %-10s %s\n' "$1" "${runs:-?}" "${cov:-}"
}

failed=()
pids=()
names=()
wait_one() {
    local pid="${pids[0]}" name="${names[0]}"
    pids=("${pids[@]:1}")
    names=("${names[@]:1}")
    if wait "$pid"; then summary "$name"; else
        echo "$name FAILED (see build/fuzz/logs/$name.log and build/fuzz/findings/$name/)"
        failed+=("$name")
    fi
}
for name in "${targets[@]}"; do
    [ -x "$bin/fuzz_$name" ] || { echo "no fuzz target \"$name\""; exit 2; }
    run_target "$name" &
    pids+=($!)
    names+=("$name")
    while [ ${#pids[@]} -ge "${FUZZ_JOBS:-1}" ]; do wait_one; done
done
while [ ${#pids[@]} -gt 0 ]; do wait_one; done

if [ ${#failed[@]} -gt 0 ]; then
    echo "fuzzing found faults in: ${failed[*]}"
    exit 1
fi
echo "every target ran ${seconds} s without a fault"
