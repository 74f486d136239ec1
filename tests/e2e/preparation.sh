# Sourced first by the window scripts: a private working folder holding a copy of movanu (so that
# its settings file lands there), the helpers, the environment of a French desktop, plotvexa from
# the build, and the clean-up at exit (the plotvexa this test started, movanu, the folder).
# Use: . "$(dirname "$0")/preparation.sh" BINDIR; then start movanu as "$work/movanu" and keep its
# process number in $pid.
set -u
bindir="$1"
work=$(mktemp -d)
chmod 755 "$work"
. "$(dirname "$0")/compte.sh"
. "$(dirname "$0")/fenetres.sh"
cp "$bindir/movanu" "$work/movanu"
export PATH="$bindir:$PATH" PLOTVEXA_JOURNAL="$work/journal.txt" XDG_CONFIG_HOME="$work/config" LC_ALL=C.UTF-8
pid=""
trap '"$(dirname "$0")/arrete-plotvexa.sh" TERM; kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
