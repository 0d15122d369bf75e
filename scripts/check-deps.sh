#!/usr/bin/env bash
# Draws the build's library graph with cmake --graphviz and fails when the
# project's libraries depend on one another in a cycle. Prints the edges
# (user -> used), one per line.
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
