#!/usr/bin/env bash
# Extracts the desktop program's user texts into every i18n/*.ts (the same as
# the build's update_translations target, without a build folder), or into
# the .ts files given (absolute paths), e.g. copies a test compares.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate6 || true)
[ -n "$LUPDATE" ] || LUPDATE=/usr/lib/qt6/bin/lupdate
[ $# -gt 0 ] || set -- i18n/*.ts
files=$(mktemp)
trap 'rm -f "$files"' EXIT
find src -name '*.cpp' -o -name '*.h' | grep -v '^src/cli/' | sort > "$files"
"$LUPDATE" -no-obsolete -locations none @"$files" -ts "$@"
