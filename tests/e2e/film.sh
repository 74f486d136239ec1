#!/usr/bin/env bash
# The second video window on a 1366 x 768 X display, driven with xdotool: the launcher's "MPG"
# button opens it; then "movanu --mpg" opens a phone-like MP4 (H.264 with B-frames, 30 frames a
# second, 90° rotation in its metadata) that plays once at half speed; "Mesures", a click on the
# ball in five frames, "Plotvexa": plotvexa receives five rows one frame apart from t = 0.
# Run through scripts/with-xvfb.sh: film.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# 1. The launcher's button.
"$work/movanu" >"$work/out.txt" 2>&1 &
pid=$!
lanceur=$(attend "^Lecture d'images pour Plotvexa$")
[ -n "$lanceur" ] && ok || { ko "pas de lanceur"; cat "$work/out.txt"; bilan film; exit 1; }
xdotool windowfocus --sync "$lanceur"
xdotool key Tab Tab Tab Tab Tab space # from "Lecture d'intensité lumineuse" to "MPG"
fenetre=$(attend "^Lecture de fichier AVI pour Plotvexa$")
[ -n "$fenetre" ] && ok || ko "le bouton MPG n'ouvre pas la fenêtre"
kill -TERM "$pid"
wait "$pid"

# 2. A film from the command line. Coded landscape 320 x 240, shown portrait 240 x 320: the dark
# ball falls 10 pixels a frame in the upright picture, from (120, 79), inside a magenta border.
# Then "&Chrono" composes the rest of the film.
film_telephone "$work/telephone.mp4" 1.5

"$work/movanu" --mpg "$work/telephone.mp4" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[telephone.mp4\]$")
[ -n "$fenetre" ] && ok || { ko "le film ne s'ouvre pas"; cat "$work/out.txt"; bilan film; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
# 45 frames at half speed: 3 s of play, then back to the first frame, where the ball covers
# (125, 79) (the vertical axis runs down x = 120).
xdotool windowfocus --sync "$fenetre"
for _ in $(seq 40); do
  sleep 0.5
  read -r x0 y0 _ < <(cadre_flou "$work/ecran.png")
  [ -n "${y0:-}" ] && [ "$(/usr/bin/convert "$work/ecran.png" -format "%[fx:int(255*p{$((x0 + 125)),$((y0 + 79))}.r)]" info:)" -lt 100 ] && break
done
pointe_telephone film --depuis-zero

# 3. "&Chrono" from the frame after the last row (frame 5): the save dialog, then the run to the end
# of the film and the picture in its own window, the ball at each of its later places.
xdotool windowfocus --sync "$fenetre"

xdotool key alt+c
dialogue=$(attend "^Enregistrer la chronophotographie$")
[ -n "$dialogue" ] && ok || { ko "pas de dialogue pour la chronophotographie"; bilan film; exit 1; }
sleep 0.5
xdotool type --delay 20 "$work/chrono.bmp"
xdotool key Return
chrono=$(attend "^Chronophotographie à partir de AVI$")
[ -n "$chrono" ] && ok || ko "la chronophotographie ne s'affiche pas"
python3 - "$work/chrono.bmp" <<'PY' && ok || ko "la balle n'est pas à ses places sur la chronophotographie"
import struct, sys
d = open(sys.argv[1], "rb").read()
w, h = struct.unpack("<ii", d[18:26])
assert (w, h) == (240, 320), (w, h)  # upright, at the frame's size
pas = (w * 3 + 3) & ~3
gris = lambda x, y: d[54 + (h - 1 - y) * pas + 3 * x]
for n in range(6, 24):
    assert gris(125, 79 + 10 * n) < 100, n
assert gris(125, 79 + 10 * 4) > 180  # before the run
PY
bilan film
