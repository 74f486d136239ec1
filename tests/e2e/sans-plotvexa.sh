#!/usr/bin/env bash
# Runs a command, then stops every plotvexa of this user that it may have started, so that the
# semaphore "Plotvexa" is released cleanly.
"$@"
code=$?
pkill -TERM -u "$(id -u)" -x plotvexa 2>/dev/null
sleep 0.3
exit $code
