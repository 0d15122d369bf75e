#!/usr/bin/env bash
# Configures into build/ and builds on every core (all targets, or those
# given, e.g. --target zr417a). Shared by run.sh and test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/deps.sh
# -Werror changes no object file, only whether a warning stops the build:
# ccache may reuse what was compiled before it was on.
export CCACHE_IGNOREOPTIONS="${CCACHE_IGNOREOPTIONS:+$CCACHE_IGNOREOPTIONS }-Werror"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)" "$@"
