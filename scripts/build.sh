#!/usr/bin/env bash
# Configures into build/ and builds on every core (all targets, or those
# given, e.g. --target zr417a). Shared by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" "$@"
