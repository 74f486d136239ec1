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

# A ramp whose samples number the frames, never 0 (the silence around what is played): the
# samples heard must be the samples selected, first to last, and a loop of three passes has no
# gap. Recorded in stereo at the sink's own rate, so that nothing is resampled.
python3 - "$work/rampe.wav" <<'PY'
import struct, sys, wave
w = wave.open(sys.argv[1], "wb")
w.setnchannels(1); w.setsampwidth(2); w.setframerate(44100)
w.writeframes(b"".join(struct.pack("<h", i - 16000 if i < 16000 else i - 15999) for i in range(33000)))
w.close()
PY
for passes in 1 3; do
  parec --device=testsink.monitor --format=s16le --rate=44100 --channels=2 --latency-msec=20 >"$work/rampe$passes.raw" &
  rec=$!
  sleep 0.3
  "$lecture" "$work/rampe.wav" 200 32966 $passes >/dev/null || { echo "FAIL: lecture de la rampe"; code=1; }
  sleep 0.3
  kill "$rec"
  python3 - "$work/rampe$passes.raw" $passes <<'PY' || code=1
import struct, sys
d = open(sys.argv[1], "rb").read()
passes = int(sys.argv[2])
g = struct.unpack("<%dh" % (len(d) // 4 * 2), d[: len(d) // 4 * 4])[0::2]
val = lambda i: i - 16000 if i < 16000 else i - 15999
attendu = [val(i) for i in range(200, 32967)] * passes
entendus = [i for i, v in enumerate(g) if v != 0]
assert entendus, "rien entendu"
a, b = entendus[0], entendus[-1]
heard = list(g[a : b + 1])
print("rampe, %d passe(s) : %d échantillons entendus de %d à %d, %d attendus de %d à %d"
      % (passes, len(heard), heard[0], heard[-1], len(attendu), attendu[0], attendu[-1]))
assert heard == attendu, "écart à l'échantillon %d" % next(
    (k for k, (x, y) in enumerate(zip(heard, attendu)) if x != y), min(len(heard), len(attendu)))
PY
done
echo "son_pulseaudio (lecture): $([ $code -eq 0 ] && echo '1 passed, 0 failed' || echo '0 passed, 1 failed')"
[ -z "$tests_son" ] && exit $code

# Recording under load: the server's own 997 Hz sine source, which runs on the server's clock
# whatever the load (the null sink's monitor does not: it delivers about 80 % of real time), as the
# only input, and both cores kept busy by two other processes.
remap=$(pactl list short modules | awk '/module-remap-source/ {print $1}')
pactl unload-module "$remap"
sinus=$(pactl load-module module-sine-source source_name=sinus rate=48000 frequency=997)
pactl set-default-source sinus
# A source left without readers runs late and catches up in a burst when one comes: keep it read.
parec --device=sinus >/dev/null &
lit_sinus=$!
sleep 0.5
charge=""
for _ in 1 2; do sh -c 'while :; do :; done' & charge="$charge $!"; done
MOVANU_SOURCE_SINUS=1 QT_QPA_PLATFORM=offscreen "$tests_son" --gtest_filter=SonPulse.EnregistrementSousCharge
code3=$?
kill $charge $lit_sinus
pactl unload-module "$sinus"
pactl load-module module-remap-source master=testsink.monitor source_name=loopin >/dev/null

joue_la
# A real full disk, as root only: a 192 KB tmpfs in a mount namespace of the test's own.
if [ "$(id -u)" -eq 0 ]; then
  mkdir "$work/plein"
  unshare -m --propagation private sh -c 'mount -t tmpfs -o size=192k tmpfs "$1" && shift && exec "$@"' sh "$work/plein" \
    env MOVANU_DOSSIER_PLEIN="$work/plein" QT_QPA_PLATFORM=offscreen "$tests_son" --gtest_filter=SonPulse.DisquePleinReel
  code4=$?
else
  code4=0
fi
# A later test stops the server itself, as a crash would; the next one starts it again with this
# command (same socket, the tone playing again), whose server and player this script stops.
cat >"$work/relance.sh" <<FIN
. '$(dirname "$0")/pulse.sh'
demarre_pulse '$work' && joue_la && echo "\$pa_pid \$ton_pid" >'$work/relance.pid'
FIN
MOVANU_PULSE_PID="$pa_pid" MOVANU_PULSE_RELANCE="bash '$work/relance.sh' >/dev/null 2>&1" QT_QPA_PLATFORM=offscreen \
  "$tests_son" --gtest_filter=-SonPulse.EnregistrementSousCharge:SonPulse.DisquePleinReel
code2=$?
[ -s "$work/relance.pid" ] && kill $(cat "$work/relance.pid") 2>/dev/null
[ $code -eq 0 ] && [ $code2 -eq 0 ] && [ $code3 -eq 0 ] && [ $code4 -eq 0 ]
