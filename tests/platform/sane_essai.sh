#!/usr/bin/env bash
# Runs the scanner tests against SANE's test device. That device cancels its reader thread with
# pthread_cancel, which now and then never returns (a hang inside the backend, not in our code:
# the scan worker's own cancel is checked against a scripted scanner). A run that hangs is stopped
# and tried once more; a second hang, or any failure, fails the test.
set -u
for essai in 1 2; do
  timeout 45 "$@"
  code=$?
  [ "$code" -ne 124 ] && exit "$code"
  echo "sane_essai : le périphérique de test de SANE ne répond plus (essai $essai)" >&2
done
exit 124
