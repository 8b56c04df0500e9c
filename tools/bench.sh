#!/usr/bin/env bash
# Runs every benchmark program in the given folder, then lists each figure beside its goal.
set -euo pipefail

log=$(mktemp)
trap 'rm -f "$log"' EXIT
for program in "$1"/*_bench; do
  xvfb-run -a -s '-screen 0 1280x720x24' "$program" | tee -a "$log" | sed '/^FIGURE/d;/^$/d'
done

echo
# A benchmark runs several times while its iteration count is found; the last report counts.
awk -F'\t' '$1 == "FIGURE" {
  if (!($2 in row)) order[n++] = $2
  row[$2] = sprintf("%-72s %20s   %-16s %s", $2, $3, $4, $5)
} END { for (i = 0; i < n; i++) print row[order[i]] }' "$log"
