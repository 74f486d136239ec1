#!/usr/bin/env bash
# Stops the plotvexa processes that this test started, and no other: those of this user that
# inherited our MOVANU_ESSAI mark (set by scripts/with-xvfb.sh, one per test run).
# Usage: arrete-plotvexa.sh [SIGNAL]
# Returns once they are gone (at most 5 s). With --liste, prints their ids instead.
set -u
[ -z "${MOVANU_ESSAI:-}" ] && exit 0
signal="${1:-TERM}"
ours() {
  local pid
  for pid in $(pgrep -u "$(id -u)" -x plotvexa); do
    if tr '\0' '\n' <"/proc/$pid/environ" 2>/dev/null | grep -qxF "MOVANU_ESSAI=$MOVANU_ESSAI"; then
      echo "$pid"
    fi
  done
}
pids=$(ours)
if [ "$signal" = "--liste" ]; then
  [ -n "$pids" ] && echo "$pids"
  exit 0
fi
[ -z "$pids" ] && exit 0
# shellcheck disable=SC2086
kill "-$signal" $pids 2>/dev/null
for _ in $(seq 50); do
  alive=0
  for p in $pids; do kill -0 "$p" 2>/dev/null && alive=1; done
  [ "$alive" -eq 0 ] && exit 0
  sleep 0.1
done
exit 0
