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
# ball falls 10 pixels a frame in the upright picture, from (120, 39), inside a magenta border.
film_telephone "$work/telephone.mp4" 1.5

"$work/movanu" --mpg "$work/telephone.mp4" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[telephone.mp4\]$")
[ -n "$fenetre" ] && ok || { ko "le film ne s'ouvre pas"; cat "$work/out.txt"; bilan film; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
# 45 frames at half speed: 3 s of play, then back to the first frame.
sleep 4
xdotool windowfocus --sync "$fenetre"
sleep 0.5
pointe_telephone film --depuis-zero
bilan film
