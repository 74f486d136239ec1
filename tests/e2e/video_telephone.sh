#!/usr/bin/env bash
# The video window on a 1366 x 768 X display, driven with xdotool: a phone-like MP4 (H.264 with
# B-frames, 30 frames a second, filmed in portrait: 90° rotation in its metadata) opened from the
# command line; "Mesures", a click on the ball in five frames, "Plotvexa": the table shows five
# rows and plotvexa receives them.
# Run through scripts/with-xvfb.sh: video_telephone.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# Coded landscape 320 x 240, shown portrait 240 x 320 as ffmpeg shows it: coded (X, Y) is upright
# (Y, 319 - X). A dark ball moving 10 coded pixels left a frame falls 10 pixels a frame in the
# upright picture, from (120, 79); a magenta border shows where the picture lies.
film_telephone "$work/telephone.mp4" 2

"$work/movanu" "$work/telephone.mp4" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[telephone.mp4\]$")
[ -n "$fenetre" ] && ok || { ko "la vidéo ne s'ouvre pas"; cat "$work/out.txt"; bilan video_telephone; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 1
pointe_telephone video_telephone
bilan video_telephone
