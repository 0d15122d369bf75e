#!/usr/bin/env bash
# Builds the program and starts it. Arguments are passed on, e.g.
#   ./run.sh --simulate        start with a simulated meter on an emulated cable
set -euo pipefail
cd "$(dirname "$0")"
# Only the program, and only the packages it needs: a first start is quick.
ZR417A_DEPS=run ./scripts/build.sh --target zr417a
exec ./build/zr417a "$@"
