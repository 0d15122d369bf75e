#!/usr/bin/env bash
# Extracts the desktop program's user texts into every i18n/*.ts (the same as
# the build's update_translations target, without a build folder).
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate6 || true)
[ -n "$LUPDATE" ] || LUPDATE=/usr/lib/qt6/bin/lupdate
find src -name '*.cpp' -o -name '*.h' | grep -v '^src/cli/' | sort > /tmp/zr417a-lupdate-files.$$
"$LUPDATE" -no-obsolete -locations none @/tmp/zr417a-lupdate-files.$$ -ts i18n/*.ts
rm -f /tmp/zr417a-lupdate-files.$$
