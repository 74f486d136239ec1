#!/usr/bin/env bash
# Runs a command, then stops the plotvexa it may have started (and only those), so that the
# semaphore is released cleanly.
"$@"
code=$?
"$(dirname "$0")/arrete-plotvexa.sh" TERM
exit $code
