#!/usr/bin/env bash
# The recording tests built with the thread sanitizer, against a PulseAudio server started here
# with a 440 Hz tone as the default input: the input read on its own thread, the blocks handed to
# the window, the file written, without a data race.
# son_fils.sh SON_PULSE_TESTS
set -u
tests_son="$1"
work=$(mktemp -d)
. "$(dirname "$0")/pulse.sh"
cleanup() { arrete_pulse; rm -rf "$work"; }
trap cleanup EXIT
demarre_pulse "$work" || exit 1
joue_la
sleep 1 # the monitor delivers sound once the tone has been playing a moment
# The last test stops the server itself, as a crash would.
MOVANU_PULSE_PID="$pa_pid" QT_QPA_PLATFORM=offscreen "$tests_son" \
  --gtest_filter='SonPulse.EnregistrementDansChaqueMode:SonPulse.FenetreEnregistreEtRecharge:SonPulse.EnregistrementInterrompuGardeLeSon:SonPulse.LectureEnBoucle'
