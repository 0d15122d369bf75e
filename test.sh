#!/usr/bin/env bash
# Builds everything and runs every test: offscreen, except the suites labelled
# x11 (docking, placement, dialogs, focus, end to end), which CTest runs on an
# X server that it starts and stops (Xvfb and openbox, unless DISPLAY is given).
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh
./scripts/check-deps.sh >/dev/null # fails on a cycle between the libraries
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j"$(nproc)" "$@"
