# Sourced by the sound tests: a private PulseAudio server with a null sink "testsink" whose monitor
# is remapped as the source "loopin" (Qt lists no monitor source). `demarre_pulse DIR` starts it
# and exports PULSE_SERVER; `joue_la` plays a continuous 440 Hz tone into the sink (the monitor
# runs in real time only while something plays) and makes "loopin" the default input;
# `arrete_pulse` stops everything.
demarre_pulse() {
  export XDG_RUNTIME_DIR="$1/run"
  mkdir -p -m700 "$XDG_RUNTIME_DIR/pulse"
  pulseaudio --daemonize=no --exit-idle-time=-1 --disallow-exit -n --use-pid-file=no \
    --load="module-null-sink sink_name=testsink" \
    --load="module-remap-source master=testsink.monitor source_name=loopin" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$XDG_RUNTIME_DIR/pulse/native" >"$1/pa.log" 2>&1 &
  pa_pid=$!
  export PULSE_SERVER="unix:$XDG_RUNTIME_DIR/pulse/native"
  for _ in $(seq 50); do pactl info >/dev/null 2>&1 && return 0; sleep 0.1; done
  echo "FAIL: PulseAudio n'a pas démarré"
  cat "$1/pa.log"
  return 1
}
joue_la() {
  pactl set-default-source loopin
  sox -q -n -r 44100 -c 1 -b 16 -t raw - synth 600 sine 440 vol 0.5 |
    pacat --playback --device=testsink --format=s16le --rate=44100 --channels=1 --latency-msec=50 &
  ton_pid=$!
  sleep 0.3
}
arrete_pulse() {
  [ -n "${ton_pid:-}" ] && kill "$ton_pid" 2>/dev/null
  [ -n "${pa_pid:-}" ] && { kill "$pa_pid" 2>/dev/null; wait "$pa_pid" 2>/dev/null; }
}
