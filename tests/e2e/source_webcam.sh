#!/usr/bin/env bash
# Choosing the webcam's source on a 1366 x 768 X display, driven with xdotool, on a machine with no
# webcam: "Connexion" in the Michelson window offers a film to play as the webcam; later,
# "Réglages" then "Source…" lists that film and "Une vidéo…", and another film chosen there is what
# the window shows next.
# Run through scripts/with-xvfb.sh: source_webcam.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"
unset MOVANU_CAMERA

# Two films in a magenta border: grey, then green.
for f in "gris 128:128:128" "vert 0:200:0"; do
  set -- $f
  IFS=: read -r r g b <<<"$2"
  ffmpeg -loglevel error -y -f lavfi -i "color=c=black:s=320x240:r=25:d=20,format=rgb24,geq=r='if(lt(X,2)+lt(Y,2)+gt(X,317)+gt(Y,237),255,$r)':g='if(lt(X,2)+lt(Y,2)+gt(X,317)+gt(Y,237),0,$g)':b='if(lt(X,2)+lt(Y,2)+gt(X,317)+gt(Y,237),255,$b)'" \
    -c:v libx264 -qp 0 -pix_fmt yuv444p "$work/$1.mp4"
done
# How many pixels of the screen have this colour (R G B, within 12).
compte() {
  /usr/bin/import -window root "$work/ecran.png"
  /usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
c = [int(v) for v in sys.argv[1:4]]
print(sum(1 for i in range(0, len(d), 3) if all(abs(d[i + k] - c[k]) <= 12 for k in range(3))))
' "$1" "$2" "$3"
}

"$work/movanu" --outil michelson >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Mesure d'intensité lumineuse en fonction du temps par une Webcam$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre Michelson ne s'ouvre pas"; cat "$work/out.txt"; bilan source_webcam; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 0.5
xdotool key space # " Connexion " has the focus: no webcam here, a film is offered
choix=$(attend "^Aucune webcam trouvée : choisir une vidéo à lire comme une webcam$")
[ -n "$choix" ] && ok || { ko "pas de choix de vidéo sans webcam"; bilan source_webcam; exit 1; }
sleep 0.5
xdotool type --delay 20 "$work/gris.mp4"
xdotool key Return
sleep 2
[ "$(compte 128 128 128)" -gt 20000 ] && ok || ko "le film gris n'apparaît pas"

xdotool windowfocus --sync "$fenetre"
xdotool key Tab Tab space # "Réglages"
reglages=$(attend "^Réglages de la webcam$")
[ -n "$reglages" ] && ok || { ko "les réglages ne s'ouvrent pas"; bilan source_webcam; exit 1; }
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
xdotool key space # "Source…", the first button, has the focus
source=$(attend "^Source de la webcam$")
[ -n "$source" ] && ok || { ko "« Source… » n'ouvre pas le choix de la source"; bilan source_webcam; exit 1; }
sleep 0.5
xdotool key Down Return # from the film in use to "Une vidéo…"
video=$(attend "^Une vidéo à lire comme une webcam$")
[ -n "$video" ] && ok || { ko "« Une vidéo… » n'ouvre pas le choix du film"; bilan source_webcam; exit 1; }
sleep 0.5
xdotool type --delay 20 "$work/vert.mp4"
xdotool key Return
sleep 2
[ "$(compte 0 200 0)" -gt 20000 ] && ok || ko "le film vert n'apparaît pas après le changement de source"
# The live picture, the first framed one: green inside its frame.
/usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
i = d.find(b"\xff\x00\xff")
while i > 0 and i % 3:
    i = d.find(b"\xff\x00\xff", i + 1)
y, x = divmod(i // 3, 1366)
j = ((y + 60) * 1366 + x + 60) * 3
sys.exit(0 if d[j] < 20 and 185 < d[j + 1] < 215 and d[j + 2] < 20 else 1)
' && ok || ko "l'image en direct n'est pas celle du film vert"
grep -q "vert.mp4" "$work"/config/*/*.INI "$work"/*.INI 2>/dev/null && ok || ko "la source choisie n'est pas retenue"
bilan source_webcam
