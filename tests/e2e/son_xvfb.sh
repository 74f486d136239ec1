#!/usr/bin/env bash
# The sound window on a 1366 x 768 X display with a real PulseAudio server, driven from the
# keyboard with xdotool: open a sound from the command line, record the 440 Hz tone that plays into
# the input, stop, and the recording comes back in the window as the loaded sound.
# Run through scripts/with-xvfb.sh: son_xvfb.sh BINDIR
set -u
bindir="$1"
work=$(mktemp -d)
chmod 755 "$work"
. "$(dirname "$0")/compte.sh"
. "$(dirname "$0")/fenetres.sh"
. "$(dirname "$0")/pulse.sh"
pid=""
trap 'kill "$pid" 2>/dev/null; arrete_pulse; rm -rf "$work"' EXIT
# Qt wants the session's runtime folder; PulseAudio gets its own below it.
session_run="$XDG_RUNTIME_DIR"
demarre_pulse "$work" || exit 1
export XDG_RUNTIME_DIR="$session_run" LC_ALL=C.UTF-8
joue_la
cp "$bindir/movanu" "$work/movanu"
sox -q -n -r 11025 -c 1 -b 8 "$work/son.wav" synth 1 sine 220 vol 0.5

"$work/movanu" "$work/son.wav" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier son pour Plotvexa \[son.wav\]$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre du son ne s'est pas ouverte"; cat "$work/out.txt"; bilan son_xvfb; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 0.5
# The mouse wheel over the lower plot magnifies the amplitude: the half-scale tone's trace, half
# the plot's height, grows to the whole plot after one notch (x2).
hauteur_trace() {
  /usr/bin/import -window "$fenetre" "$work/fenetre.png"
  /usr/bin/python3 - "$work/fenetre.png" <<'PY'
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
lignes = [y for y in range(int(h * 0.57), int(h * 0.88)) if any(im.getpixel((x, y)) == (0, 0, 255) for x in range(w // 4, 3 * w // 4))]
print(lignes[-1] - lignes[0] if lignes else 0)
PY
}
avant=$(hauteur_trace)
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT * 3 / 4)) click 4
sleep 0.5
apres=$(hauteur_trace)
[ "$avant" -gt 20 ] && [ $((apres * 10)) -ge $((avant * 13)) ] && ok || ko "la molette ne grossit pas le tracé du bas : $avant puis $apres pixels"
xdotool windowfocus --sync "$fenetre"
sleep 0.3
# "Ouvrir" holds the focus: the next button is "Enregistre"; once it hides, "Stop" takes the focus.
xdotool key Tab space
sleep 2
xdotool key space
fenetre=$(attend "^Lecture de fichier son pour Plotvexa \[movanu.wav\]$")
[ -n "$fenetre" ] && ok || { ko "l'enregistrement n'est pas revenu dans la fenêtre"; /usr/bin/import -window root "${MOVANU_CAPTURE:-$work/ecran.png}"; cat "$work/out.txt"; }
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
# The working file beside the program: the tone at its frequency, at the window's rate (11025 Hz,
# 8 bits, the rate and sample size of the sound loaded).
python3 - "$work/movanu.wav" <<'PY' && ok || ko "le fichier enregistré n'est pas le son joué"
import struct, sys, wave
w = wave.open(sys.argv[1])
assert (w.getframerate(), w.getsampwidth(), w.getnchannels()) == (11025, 1, 1), (w.getframerate(), w.getsampwidth())
s = [b - 128 for b in w.readframes(w.getnframes())]
assert len(s) > 11025, len(s)
s = s[len(s) // 10:]
montants = [i for i in range(1, len(s)) if s[i - 1] < 0 <= s[i]]
f = (len(montants) - 1) * 11025 / (montants[-1] - montants[0])
print("fréquence enregistrée : %.1f Hz" % f)
assert abs(f - 440) < 4.4, f
PY
bilan son_xvfb
