#!/usr/bin/env bash
# Builds the program and starts it. Arguments are passed on, e.g.
#   ./run.sh --simulate        start with a simulated meter on an emulated cable
set -euo pipefail
cd "$(dirname "$0")"
./scripts/build.sh --target zr417a # only the program: a first start is quick
exec ./build/zr417a "$@"
