#!/usr/bin/env bash
# Configures into build/ and builds on every core. Shared by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
