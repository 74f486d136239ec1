#!/usr/bin/env bash
# The spectrum of the sound window's selection on a 1366 x 768 X display, driven from the keyboard
# with xdotool: a 440 + 660 Hz sound opened from the command line, "S" opens the spectrum, Alt+P
# sends it, and plotvexa's table has its two peaks within 0.1 %; then F1 opens the help window.
# Run through scripts/with-xvfb.sh: spectre.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"
cp -r "$bindir/help" "$work/help" # the help pages beside the program, as in a build tree

sox -V1 -q -n -r 44100 -c 1 -b 16 "$work/la.wav" synth 1 sine 440 vol 0.5
sox -V1 -q -n -r 44100 -c 1 -b 16 "$work/mi.wav" synth 1 sine 660 vol 0.3
sox -V1 -q -m "$work/la.wav" "$work/mi.wav" "$work/accord.wav"

"$work/movanu" "$work/accord.wav" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier son pour Plotvexa \[accord.wav\]$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre du son ne s'est pas ouverte"; cat "$work/out.txt"; bilan spectre; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 0.5
xdotool key s
spectre=$(attend "^Spectre de la sélection \[accord.wav\]$")
[ -n "$spectre" ] && ok || { ko "le spectre ne s'ouvre pas"; bilan spectre; exit 1; }
tient_a_l_ecran "$spectre" && ok || ko "la fenêtre du spectre dépasse de l'écran"
xdotool windowfocus --sync "$spectre"
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
envoie_plotvexa f
python3 - "$work/lignes.txt" <<'PY' && ok || { ko "plotvexa n'a pas reçu les deux pics"; head -c 600 "$work/journal.txt"; }
import sys
t = open(sys.argv[1]).read().split("\n")
assert t[0] == "f\tA", t[0]
lignes = [tuple(float(x) for x in l.split("\t")) for l in t[1:] if l]
pics = sorted((a, f) for k, (f, a) in enumerate(lignes[1:-1], 1) if a > lignes[k - 1][1] and a >= lignes[k + 1][1])[-2:]
trouves = sorted(f for a, f in pics)
print("pics reçus :", trouves, "sur", len(lignes), "lignes jusqu'à", lignes[-1][0], "Hz")
assert abs(trouves[0] - 440) < 0.44 and abs(trouves[1] - 660) < 0.66, trouves
PY
# F1 in the sound window: its help page in Movanu's own help window (this machine has no browser).
xdotool windowfocus --sync "$fenetre"
sleep 0.3
xdotool key F1
aide=$(attend "^Aide de Movanu \[Lecture d'un fichier .WAV\]$")
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
[ -n "$aide" ] && ok || ko "F1 n'ouvre pas l'aide"
[ -n "$aide" ] && { tient_a_l_ecran "$aide" && ok || ko "la fenêtre d'aide dépasse de l'écran"; }
bilan spectre
