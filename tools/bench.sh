#!/usr/bin/env bash
# Runs every benchmark program in the given folder, then lists each figure beside its goal.
set -euo pipefail

log=$(mktemp)
scratch=$(mktemp -d)
trap 'rm -f "$log"; rm -rf "$scratch"' EXIT
for program in "$1"/*_bench; do
  xvfb-run -a -s '-screen 0 1280x720x24' "$program" | tee -a "$log" | sed '/^FIGURE/d;/^$/d'
done

# A clean build without ccache, and the built tests, on eight cores.
figure() { printf '\nFIGURE\t%s\t%s s\tat most %s\t%s\n' "$1" "$2" "$3" \
  "$(awk -v a="$2" -v b="$3" 'BEGIN { print (a <= b) ? "met" : "MISSED" }')" >>"$log"; }
seconds() { local start=$SECONDS; "$@" >/dev/null 2>&1 || return 1; echo $((SECONDS - start)); }
cores=(taskset -c 0-7)
command -v taskset >/dev/null && [ "$(nproc)" -ge 8 ] || cores=()
if CCACHE_DISABLE=1 cmake --preset release -B "$scratch" >/dev/null 2>&1 &&
  took=$(CCACHE_DISABLE=1 seconds "${cores[@]}" cmake --build "$scratch" -j 8); then
  figure "a clean build of everything, on eight cores" "$took" 480
fi
took=$(seconds "${cores[@]}" ctest --test-dir "$1/../" -j 8) &&
  figure "the built tests, on eight cores" "$took" 180

echo
# A benchmark runs several times while its iteration count is found; the last report counts. A
# measure with no goal has no bound and no verdict.
awk -F'\t' '$1 == "FIGURE" {
  if (!($2 in row)) order[n++] = $2
  if (NF < 4) row[$2] = sprintf("%-72s %20s", $2, $3)
  else row[$2] = sprintf("%-72s %20s   %-16s %s", $2, $3, $4, $5)
} END { for (i = 0; i < n; i++) print row[order[i]] }' "$log"
