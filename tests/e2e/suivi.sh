#!/usr/bin/env bash
# Automatic tracking through the video window on a 1366 x 768 X display, driven with xdotool: a
# red disc crossing a grey film (400 frames, a pixel a frame) in a magenta border. "Mesures
# automatiques", "Mesures", one click on the disc: the run goes to the end, the picture window
# appears and plotvexa receives a row a frame. Started again on a longer film (a square crossing
# a quarter of a pixel a frame, 2000 frames) and "Mesures" released a second in: the frames stop at
# once and the rows found so far are sent.
# Run through scripts/with-xvfb.sh: suivi.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

bord='lt(X,2)+lt(Y,2)+gt(X,637)+gt(Y,237)'
disque='lte(hypot(X-(60+N),Y-120),8)'
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=640x240:r=25:d=16,format=rgb24,geq=r='if($bord,255,if($disque,220,200))':g='if($bord,0,if($disque,30,200))':b='if($bord,255,if($disque,30,200))'" \
  -c:v ffv1 -pix_fmt bgr0 "$work/disque.avi"
# A run goes as fast as frames decode: 400 frames may all be done within a second on a fast machine.
ffmpeg -loglevel error -y -f lavfi -i "color=c=0xC8C8C8:s=636x236:r=25:d=80,format=rgb24[fond];color=c=0xDC1E1E:s=17x17:r=25:d=80,format=rgb24[balle];[fond][balle]overlay=x='50+n/4':y=110:eval=frame:format=rgb,format=rgb24,pad=640:240:2:2:color=0xFF00FF" \
  -c:v ffv1 -pix_fmt bgr0 "$work/long.avi"

demarre() { # FILM
  "$work/movanu" "$work/$1" >"$work/out.txt" 2>&1 &
  pid=$!
  fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[$1\]$")
  [ -n "$fenetre" ] || { ko "la vidéo ne s'ouvre pas"; cat "$work/out.txt"; bilan suivi; exit 1; }
  xdotool windowfocus --sync "$fenetre"
  sleep 1
  read -r x0 y0 _ < <(trouve_cadre "$work/ecran.png")
  [ -n "${y0:-}" ] || { ko "image introuvable"; bilan suivi; exit 1; }
  # "Mesures automatiques": the last empty check box of the tool bar but one ("Sous-pixel" is the last).
  read -r cx cy < <(cases_vides "$work/ecran.png" "$y0" | tail -n 2 | head -n 1)
  [ -n "${cy:-}" ] || { ko "case « Mesures automatiques » introuvable"; bilan suivi; exit 1; }
  xdotool mousemove "$cx" "$cy" sleep 0.2 click 1
  sleep 0.3
  xdotool key alt+m
  message=$(attend "^Movanu$")
  if [ -n "$message" ]; then ok; else ko "« Mesures automatiques » n'est pas coché : pas de demande de cible"; fi
  xdotool key Return
  sleep 0.5
  xdotool mousemove $((x0 + 60)) $((y0 + 120)) sleep 0.3 click 1
}

envoie() { # the rows as plotvexa receives them, one "t x" per line
  xdotool windowfocus --sync "$fenetre"
  envoie_plotvexa
  tail -n +2 "$work/lignes.txt" | cut -f 1,2 | tr '\t' ' '
}

# 1. To the end.
demarre disque.avi
chrono=$(attend "^Chronophotographie à partir de AVI$")
[ -n "$chrono" ] && ok || ko "la chronophotographie ne s'affiche pas"
envoie >"$work/suivi.txt"
python3 - "$work/suivi.txt" <<'PY' && ok || { ko "lignes du suivi complet"; head "$work/suivi.txt"; }
import sys
l = [tuple(map(float, s.split())) for s in open(sys.argv[1]) if s.strip()]
assert len(l) == 400, len(l)
# A pixel a frame with the default scale (1 m over 160 pixels), once clear of where it starts.
for (t0, x0), (t1, x1) in zip(l[20:], l[21:]):
    assert abs(t1 - t0 - 0.04) < 1e-6, (t0, t1)
    assert abs((x1 - x0) - 1 / 160) < 1.5 / 160, (x0, x1)
assert abs((l[-1][1] - l[20][1]) - (len(l) - 21) / 160) < 2 / 160, (l[20], l[-1])
PY
kill -TERM "$pid"
wait "$pid"

# 2. Released a second into the run of the long film.
demarre long.avi
sleep 1
xdotool key alt+m
sleep 0.3
/usr/bin/import -window root "$work/a.png"
sleep 0.8
/usr/bin/import -window root "$work/b.png"
python3 - "$work/a.png" "$work/b.png" <<'PY' && ok || ko "les images défilent encore après « Mesures »"
import subprocess, sys
a, b = (subprocess.run(["/usr/bin/convert", f, "-crop", "700x300+0+0", "-depth", "8", "rgb:-"], capture_output=True).stdout for f in sys.argv[1:3])
assert a == b
PY
[ -z "$(attend "^Chronophotographie à partir de AVI$" 2>/dev/null | head -c1)" ] || true
envoie >"$work/suivi.txt"
python3 - "$work/suivi.txt" <<'PY' && ok || { ko "lignes gardées après l'arrêt"; cat "$work/suivi.txt"; }
import sys
l = [tuple(map(float, s.split())) for s in open(sys.argv[1]) if s.strip()]
assert 5 <= len(l) < 2000, len(l)
for (t0, _), (t1, _) in zip(l, l[1:]):
    assert abs(t1 - t0 - 0.04) < 1e-6
PY
bilan suivi
