#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz/ and runs each on
# its seeds for SECONDS seconds (default 60), so a target that stops
# building or finds a crash fails the run. New inputs go to
# build-fuzz/corpus/, never into the seed folders.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-60}
ZR417A_WITH_FUZZ=1 ./scripts/deps.sh
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR417A_FUZZ=ON \
  -DZR417A_BUILD_TESTS=OFF -DZR417A_BUILD_BENCH=OFF >/dev/null

# target and its seed folder under fuzz/
targets=(
  "fuzz_protocol seeds"
  "fuzz_trend_file seeds-trend"
  "fuzz_record_file seeds-record"
  "fuzz_settings seeds-settings"
  "fuzz_capture seeds-capture"
  "fuzz_report_descriptor seeds-descriptor"
)
names=()
for t in "${targets[@]}"; do names+=(--target "${t%% *}"); done
cmake --build build-fuzz -j"${ZR417A_JOBS:-$(nproc)}" "${names[@]}"

export ASAN_OPTIONS="detect_leaks=1"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
for t in "${targets[@]}"; do
  name=${t%% *}
  seeds=fuzz/${t#* }
  corpus=build-fuzz/corpus/$name
  mkdir -p "$corpus"
  echo "== $name: ${seconds} s on $seeds"
  # -artifact_prefix keeps a crashing input beside the corpus for the log.
  if ! "build-fuzz/fuzz/$name" -max_total_time="$seconds" -print_final_stats=1 \
      -artifact_prefix="build-fuzz/$name-" "$corpus" "$seeds" >"build-fuzz/$name.log" 2>&1; then
    tail -n 60 "build-fuzz/$name.log" >&2
    echo "$name failed; the input is build-fuzz/$name-*" >&2
    exit 1
  fi
  grep -E '^stat::number_of_executed_units|^Done' "build-fuzz/$name.log" || true
done
