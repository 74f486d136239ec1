#!/usr/bin/env bash
# The first video window on a 240 images/s slow-motion phone film (H.264, 90° rotation), pointed
# through the real window: plotvexa receives t = n/240 to six significant digits, and the window
# says the film's rate that its images/s box cannot show.
# Run through scripts/with-xvfb.sh: video_ralenti.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

film_telephone "$work/ralenti.mp4" 0.1 240

"$work/movanu" "$work/ralenti.mp4" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[ralenti.mp4\]$")
[ -n "$fenetre" ] && ok || { ko "la vidéo ne s'ouvre pas"; cat "$work/out.txt"; bilan video_ralenti; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 1
pointe_telephone video_ralenti "" 240
bilan video_ralenti
