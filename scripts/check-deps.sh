#!/usr/bin/env bash
# Draws the build's library graph with cmake --graphviz and fails when the
# project's libraries depend on one another in a cycle. Prints the edges
# (user -> used), one per line. Then fails when a library includes a header
# of a library it does not link.
set -euo pipefail
cd "$(dirname "$0")/.."
out=build/graph
mkdir -p "$out"
cmake -S . -B build --graphviz="$out/deps.dot" >/dev/null
edges=$(awk '
  /^ *"node[0-9]+" \[ label = / {
    match($0, /label = "[^"]*"/); label[$1] = substr($0, RSTART + 9, RLENGTH - 10)
  }
  /^ *"node[0-9]+" -> "node[0-9]+"/ {
    from = label[$1]; to = label[$3]
    if (from ~ /^zr417a(_|$)/ && to ~ /^zr417a_/) print from, to
  }' "$out/deps.dot" | sort -u)
echo "$edges"
# tsort reports a loop on standard error and exits non-zero.
if ! echo "$edges" | tsort >/dev/null 2>"$out/tsort.err"; then
  cat "$out/tsort.err" >&2
  echo "dependency cycle between libraries" >&2
  exit 1
fi
echo "no cycle"

# A library includes only its own headers and those of the libraries it
# links, directly or through them. A header belongs to the library that
# compiles its .cpp; a header without one to the library with most sources
# in its folder.
sources=$(awk '
  /"command":/ { t = ""; if (match($0, /CMakeFiles\/zr417a_[a-z_]+\.dir\//)) t = substr($0, RSTART + 11, RLENGTH - 16) }
  /"file":/ && t != "" { f = $0; sub(/.*"file": "/, "", f); sub(/".*/, "", f); print t, f }
' build/compile_commands.json | awk -v src="$PWD/src/" 'index($2, src) == 1 { print $1, substr($2, length(src) + 1) }' | sort -u)
violations=$(
  { echo "$edges" | sed 's/^/edge /'; echo "$sources" | sed 's/^/source /'
    (cd src && find . -name '*.h' -o -name '*.cpp' | sed 's|^\./||' | while read -r f; do
      { grep -o '^#include "[^"]*"' "$f" || true; } | sed "s|^#include \"\(.*\)\"|include $f \1|"; done); } |
  awk '
    function dir(p) { return p ~ /\// ? substr(p, 1, match(p, /\/[^\/]*$/) - 1) : "" }
    function lib(p,  c) { c = p; sub(/\.h$/, ".cpp", c); return c in owner ? owner[c] : folderLib[dir(p)] }
    $1 == "edge" { uses[$2] = uses[$2] " " $3 }
    $1 == "source" { owner[$3] = $2; n[dir($3) SUBSEP $2]++; libs[$2] = 1 }
    $1 == "include" { inc[++ni] = $2 " " $3 }
    END {
      # headers without a .cpp: the folder library with most sources
      for (k in n) { split(k, a, SUBSEP); if (n[k] > best[a[1]]) { best[a[1]] = n[k]; folderLib[a[1]] = a[2] } }
      for (l in libs) { reach[l SUBSEP l] = 1; todo = l; while (todo != "") {
        m = split(todo, q, " "); todo = ""
        for (i = 1; i <= m; i++) { k = split(uses[q[i]], u, " ")
          for (j = 1; j <= k; j++) if (!((l SUBSEP u[j]) in reach)) { reach[l SUBSEP u[j]] = 1; todo = todo " " u[j] } } } }
      for (i = 1; i <= ni; i++) {
        split(inc[i], a, " "); from = a[1]; h = a[2]
        if (!(h ~ /\//) || !(dir(h) in best)) h = dir(from) "/" h   # same folder
        fo = lib(from); ho = lib(h)
        if (fo == "" || ho == "") continue
        if (!((fo SUBSEP ho) in reach)) print fo ": " from " includes " h " of " ho
      }
    }')
if [ -n "$violations" ]; then
  echo "$violations" >&2
  echo "a library includes a header of a library it does not link" >&2
  exit 1
fi
echo "includes follow the links"
