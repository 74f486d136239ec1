#!/usr/bin/env bash
# Playback into a PulseAudio null sink started here, recorded from its monitor: the tone played is
# the tone heard. Then, with a 440 Hz tone playing into the sink and the monitor remapped as the
# default input, the recording tests (son_pulse_tests).
set -u
lecture="$1"
tests_son="${2:-}"
work=$(mktemp -d)
export XDG_RUNTIME_DIR="$work/run"
mkdir -p -m700 "$XDG_RUNTIME_DIR/pulse"
pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
  --load="module-null-sink sink_name=testsink" \
  --load="module-remap-source master=testsink.monitor source_name=loopin" \
  --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" >"$work/pa.log" 2>&1 &
pa=$!
export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
cleanup() { kill "$rec" "$ton" 2>/dev/null; kill "$pa" 2>/dev/null; wait "$pa" 2>/dev/null; rm -rf "$work"; }
rec=""
ton=""
trap cleanup EXIT
for _ in $(seq 50); do pactl info >/dev/null 2>&1 && break; sleep 0.1; done
pactl info >/dev/null 2>&1 || { echo "FAIL: PulseAudio n'a pas démarré"; cat "$work/pa.log"; exit 1; }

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

# Qt lists no monitor source: the remapped one is the input. The null sink's monitor runs in real
# time only while something plays, so a tone plays for the whole run.
pactl set-default-source loopin
sox -q -n -r 44100 -c 1 -b 16 -t raw - synth 600 sine 440 vol 0.5 |
  pacat --playback --device=testsink --format=s16le --rate=44100 --channels=1 --latency-msec=50 &
ton=$!
sleep 0.3
QT_QPA_PLATFORM=offscreen "$tests_son"
code2=$?
[ $code -eq 0 ] && [ $code2 -eq 0 ]
