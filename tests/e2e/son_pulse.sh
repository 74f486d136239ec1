#!/usr/bin/env bash
# Playback into a PulseAudio null sink started here, recorded from its monitor: the tone played is
# the tone heard. Then, with a 440 Hz tone playing into the sink and the monitor remapped as the
# default input, the recording tests (son_pulse_tests).
set -u
lecture="$1"
tests_son="${2:-}"
work=$(mktemp -d)
. "$(dirname "$0")/pulse.sh"
rec=""
cleanup() { kill "$rec" 2>/dev/null; arrete_pulse; rm -rf "$work"; }
trap cleanup EXIT
demarre_pulse "$work" || exit 1

sox -q -n -r 22050 -c 1 -b 16 "$work/la.wav" synth 1.5 sine 440 vol 0.5
parec --device=testsink.monitor --format=s16le --rate=22050 --channels=1 >"$work/rec.raw" &
rec=$!
sleep 0.3
"$lecture" "$work/la.wav" || { echo "FAIL: lecture"; exit 1; }
sleep 0.3
kill "$rec"
python3 - "$work/rec.raw" <<'PY'
import struct, sys
d = open(sys.argv[1], "rb").read()
s = struct.unpack("<%dh" % (len(d) // 2), d[: len(d) // 2 * 2])
fort = [i for i, v in enumerate(s) if abs(v) > 3000]
assert len(fort) > 22050 // 2, "trop peu de son enregistré : %d" % len(fort)
a, b = fort[0], fort[-1]
passages = sum(1 for i in range(a, b) if (s[i] < 0) != (s[i + 1] < 0))
f = passages / 2 / ((b - a) / 22050)
print("fréquence entendue : %.1f Hz" % f)
assert abs(f - 440) < 10, f
PY
code=$?
echo "son_pulseaudio (lecture): $([ $code -eq 0 ] && echo '1 passed, 0 failed' || echo '0 passed, 1 failed')"
[ -z "$tests_son" ] && exit $code

joue_la
# The last test stops the server itself, as a crash would.
MOVANU_PULSE_PID="$pa_pid" QT_QPA_PLATFORM=offscreen "$tests_son"
code2=$?
[ $code -eq 0 ] && [ $code2 -eq 0 ]
