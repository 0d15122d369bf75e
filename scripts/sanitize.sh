#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UndefinedBehaviorSanitizer into
# build-asan/ and runs the whole suite there once (CI does; see .ci/run).
# Arguments go to ctest, e.g. -R tst_commander.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
# -O1 with line tables only: the reports still name file and line, and the
# build takes about 40 % less compiler time than -O2 -g, which keeps CI
# inside its time limit.
cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZR417A_SANITIZE=ON -DZR417A_BUILD_BENCH=OFF \
    "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG" >/dev/null
cmake --build build-asan -j"$(nproc)"
# Leaks are reported, except those of the system libraries the program
# does not own (font and display caches kept until exit); so are memory
# errors, except those scripts/asan.supp names in system libraries.
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=0:strict_string_checks=1:detect_stack_use_after_return=1:check_initialization_order=1:suppressions=$PWD/scripts/asan.supp"
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
cd build-asan
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
