#!/usr/bin/env bash
# Runs a command on a private Xvfb display, started here and stopped afterwards.
set -u
runtime=$(mktemp -d)
chmod 700 "$runtime"
# XVFB_ECRAN: the screen, by default a user's laptop (1366 x 768).
exec 3< <(exec Xvfb -displayfd 1 -screen 0 "${XVFB_ECRAN:-1366x768x24}" -nolisten tcp 2>/dev/null)
xvfb_pid=$!
if ! read -r -t 20 dn <&3; then
  echo "with-xvfb: Xvfb n'a pas démarré" >&2
  kill "$xvfb_pid" 2>/dev/null
  exit 1
fi
# MOVANU_ESSAI marks every process started under this display, so that a test stops its own
# plotvexa and no other (tests/e2e/arrete-plotvexa.sh).
export DISPLAY=":$dn" QT_QPA_PLATFORM=xcb XDG_RUNTIME_DIR="$runtime" MOVANU_ESSAI="$runtime"
"$@"
code=$?
kill "$xvfb_pid" 2>/dev/null
wait "$xvfb_pid" 2>/dev/null
rm -rf "$runtime"
exit $code
