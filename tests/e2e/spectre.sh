#!/usr/bin/env bash
# The spectrum of the sound window's selection on a 1366 x 768 X display, driven from the keyboard
# with xdotool: a 440 + 660 Hz sound opened from the command line, "S" opens the spectrum, Alt+P
# sends it, and plotvexa's table has its two peaks within 0.1 %; the flat-top window (Alt+N, End)
# sends amplitudes true to 0.05 % where Hann's bins fall up to 1 % short; Alt+H sends the harmonics
# of a three-harmonic note and Alt+G shows its spectrogram, saved as a PNG picture; H in the sound window draws the pitch of a glide and sends it; then F1
# opens the help window.
# Run through scripts/with-xvfb.sh: spectre.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"
cp -r "$bindir/help" "$work/help" # the help pages beside the program, as in a build tree
envoie_plotvexa_touche() { # KEY: like envoie_plotvexa, for a command on a key of its own
  : >"$work/journal.txt"
  xdotool key "$1"
  sleep 1
  xdotool key Return
  for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
  sleep 0.5
}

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
hann=$(python3 -c 'import sys; print(max(float(l.split("\t")[1]) for l in open(sys.argv[1]).read().split("\n")[1:] if l))' "$work/lignes.txt")
xdotool windowactivate --sync "$spectre" 2>/dev/null; xdotool windowfocus --sync "$spectre"
sleep 0.5
xdotool key alt+n End
sleep 1
envoie_plotvexa f
plat=$(python3 -c 'import sys; print(max(float(l.split("\t")[1]) for l in open(sys.argv[1]).read().split("\n")[1:] if l))' "$work/lignes.txt")
# sox's "vol 0.5" sine mixed with another (-m halves each): a quarter of full scale, 8191.75.
awk -v p="$plat" -v h="$hann" 'BEGIN { exit !(p > 8191.75 * 0.9995 && p < 8191.75 * 1.0005 && h < p * 0.999) }' && ok \
  || ko "fenêtre flat top : $plat (Hann : $hann)"

# F1 in the sound window: its help page in Movanu's own help window (this machine has no browser).
xdotool windowfocus --sync "$fenetre"
sleep 0.3
xdotool key F1
aide=$(attend "^Aide de Movanu \[Lecture d'un fichier .WAV\]$")
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
[ -n "$aide" ] && ok || ko "F1 n'ouvre pas l'aide"
[ -n "$aide" ] && { tient_a_l_ecran "$aide" && ok || ko "la fenêtre d'aide dépasse de l'écran"; }
# The harmonics of a note (220 Hz, its second and third weaker) reach plotvexa: k, f, A, A/A1, cents.
sox -V1 -q -n -r 44100 -c 1 -b 16 "$work/h1.wav" synth 1 sine 220 vol 0.4
sox -V1 -q -n -r 44100 -c 1 -b 16 "$work/h2.wav" synth 1 sine 440 vol 0.2
sox -V1 -q -n -r 44100 -c 1 -b 16 "$work/h3.wav" synth 1 sine 660 vol 0.1
sox -V1 -q -m -v 1 "$work/h1.wav" -v 1 "$work/h2.wav" -v 1 "$work/h3.wav" "$work/note.wav"
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
"$work/movanu" "$work/note.wav" >"$work/out.txt" 2>&1 &
pid=$!
note=$(attend "^Lecture de fichier son pour Plotvexa \[note.wav\]$")
[ -n "$note" ] && ok || ko "note.wav ne s'ouvre pas"
xdotool windowfocus --sync "$note"
sleep 0.3
xdotool key s
spectre=$(attend "^Spectre de la sélection \[note.wav\]$")
xdotool windowfocus --sync "$spectre"
sleep 0.5
envoie_plotvexa_touche alt+h
python3 - "$work/journal.txt" <<'PY' && ok || { ko "plotvexa n'a pas reçu les harmoniques"; head -c 800 "$work/journal.txt"; }
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("k\t"))
assert t[i] == "k\tf\tA\tAr\tecart", t[i]
lignes = [[float(x.replace(",", ".")) for x in l.split("\t")] for l in t[i + 1:] if l and l[0].isdigit()]
print("harmoniques reçues :", lignes)
assert [int(l[0]) for l in lignes] == [1, 2, 3], lignes
for (k, f, a, ar, cents), rapport in zip(lignes, (1, 0.5, 0.25)):
    assert abs(f - 220 * k) < 220 * k * 1e-4 and abs(ar - rapport) < 0.005 and abs(cents) < 0.5, (k, f, ar, cents)
PY
# Alt+G: the spectrogram of the same selection; Alt+E saves its picture through the file dialog.
# Its brightest row is the 220 Hz fundamental, within one row of 44100/2048 Hz.
xdotool windowactivate --sync "$spectre" 2>/dev/null; xdotool windowfocus --sync "$spectre"
sleep 0.3
xdotool key alt+g
spectro=$(attend "^Spectrogramme de la sélection \[note.wav\]$")
[ -n "$spectro" ] && ok || ko "le spectrogramme ne s'ouvre pas"
tient_a_l_ecran "$spectro" && ok || ko "la fenêtre du spectrogramme dépasse de l'écran"
xdotool windowfocus --sync "$spectro"
sleep 0.5
xdotool key alt+e
sleep 1.5
xdotool type --delay 20 "$work/spectro"
xdotool key Return
for _ in $(seq 50); do [ -s "$work/spectro.png" ] && break; sleep 0.1; done
/usr/bin/python3 - "$work/spectro.png" <<'PY' && ok || ko "image du spectrogramme"
import sys
from PIL import Image
im = Image.open(sys.argv[1]).convert("RGB")
w, h = im.size
colonne = [sum(im.getpixel((w // 2, y))) for y in range(h)]
k = h - 1 - max(range(h), key=lambda y: colonne[y])
print("spectrogramme : %d x %d, rangée la plus claire %d (%.1f Hz)" % (w, h, k, k * 44100 / 2048))
assert w > 40 and abs(k * 44100 / 2048 - 220) <= 44100 / 2048, (w, h, k)
PY
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""

# H: the pitch of a glide f = 200 x 4^(t/2) over the window's default selection (its middle 32768
# frames), drawn under the waveform and received by plotvexa as (t, f), each row within 0.5 %.
sox -V1 -q -n -r 44100 -c 1 -b 16 "$work/glisse.wav" synth 2 sine 200-800 vol 0.5
"$work/movanu" "$work/glisse.wav" >"$work/out.txt" 2>&1 &
pid=$!
glisse=$(attend "^Lecture de fichier son pour Plotvexa \[glisse.wav\]$")
[ -n "$glisse" ] && ok || ko "glisse.wav ne s'ouvre pas"
xdotool windowfocus --sync "$glisse"
sleep 0.5
envoie_plotvexa_touche h
python3 - "$work/journal.txt" <<'PY' && ok || { ko "plotvexa n'a pas reçu la hauteur"; head -c 800 "$work/journal.txt"; }
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\t"))
assert t[i] == "t\tf", t[i]
lignes = [[float(x.replace(",", ".")) for x in l.split("\t")] for l in t[i + 1:] if l and l[0].isdigit()]
print("hauteur reçue :", len(lignes), "lignes de", lignes[0], "à", lignes[-1])
assert len(lignes) > 60, len(lignes)
for tt, f in lignes:
    vrai = 200 * 4 ** (tt / 2)
    assert 0.62 < tt < 1.38 and abs(f - vrai) < 0.005 * vrai, (tt, f, vrai)
PY
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
pid=""
bilan spectre
