#!/usr/bin/env bash
# Extracts the desktop program's user texts into every i18n/*.ts (the build's
# update_translations target runs it), or into the .ts files given (absolute
# paths), e.g. copies a test compares. The English file (zr417a_en.ts) takes
# only the texts with plural forms: the others are shown as written.
set -euo pipefail
cd "$(dirname "$0")/.."
LUPDATE=$(command -v lupdate6 || true)
[ -n "$LUPDATE" ] || LUPDATE=/usr/lib/qt6/bin/lupdate
[ $# -gt 0 ] || set -- i18n/*.ts
files=$(mktemp)
trap 'rm -f "$files"' EXIT
find src -name '*.cpp' -o -name '*.h' | grep -v '^src/cli/' | sort > "$files"
english=()
others=()
for ts in "$@"; do
    case "$(basename "$ts")" in
    *_en.ts) english+=("$ts") ;;
    *) others+=("$ts") ;;
    esac
done
[ ${#others[@]} -eq 0 ] || "$LUPDATE" -no-obsolete -locations none @"$files" -ts "${others[@]}"
[ ${#english[@]} -eq 0 ] || "$LUPDATE" -no-obsolete -locations none -pluralonly @"$files" -ts "${english[@]}"
