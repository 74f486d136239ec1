#!/usr/bin/env bash
# The fringe tracker on a 1366 x 768 X display, driven with xdotool, a recorded film played as the
# webcam: open it from the launcher, connect, take the still picture, two points placed by
# dragging, counting ticked, start, stop after a few seconds, send: plotvexa receives t, Na, Laser
# and the fringe count, whose last value is the count the status bar shows after Stop.
# Run through scripts/with-xvfb.sh: michelson.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# 20 s of rings seen at two places a quarter of a fringe apart: the left half's grey follows a sine
# of one period a second, the right half's a cosine, in a magenta border that shows where the
# picture lies.
bord='lt(X,2)+lt(Y,2)+gt(X,317)+gt(Y,237)'
gris='if(lt(X,160),128+90*sin(2*PI*N/25),128+90*cos(2*PI*N/25))'
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=320x240:r=25:d=20,format=rgb24,geq=r='if($bord,255,$gris)':g='if($bord,0,$gris)':b='if($bord,255,$gris)'" \
  -c:v libx264 -qp 0 -pix_fmt yuv444p "$work/anneaux.mp4"
export MOVANU_CAMERA="$work/anneaux.mp4"

"$work/movanu" >"$work/out.txt" 2>&1 &
pid=$!
lanceur=$(attend "^Lecture d'images pour Plotvexa$")
[ -n "$lanceur" ] && ok || { ko "pas de lanceur"; cat "$work/out.txt"; bilan michelson; exit 1; }
xdotool windowfocus --sync "$lanceur"
xdotool key Tab Tab Tab Tab space # from "Lecture d'intensité lumineuse" to "Suivi de Michelson avec Webcam"
fenetre=$(attend "^Mesure d'intensité lumineuse en fonction du temps par une Webcam$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre Michelson ne s'ouvre pas"; bilan michelson; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 0.5
xdotool key space # " Connexion " has the focus
sleep 1.5
xdotool key Tab Tab space # "Réglages"
reglages=$(attend "^Réglages de la webcam$")
[ -n "$reglages" ] && ok || ko "les réglages de la webcam ne s'ouvrent pas"
sleep 0.3
xdotool key Escape
sleep 0.5
xdotool windowfocus --sync "$fenetre"
xdotool key Tab Tab Tab space # past "Début" and "Quitter": "Deux points de mesure"
sleep 0.3
xdotool key Tab Tab space # past the rates: "Compter les franges"
sleep 0.5

# The still picture is the second framed picture from the left (the live one comes first).
/usr/bin/import -window root "$work/ecran.png"
read -r x0 y0 < <(/usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
def magenta(x, y):
    i = (y * 1366 + x) * 3
    return x >= 0 and y >= 0 and d[i] > 200 and d[i + 1] < 60 and d[i + 2] > 200
coins = []
for y in range(768):
    for x in range(1366):
        if magenta(x, y) and not magenta(x - 1, y) and not magenta(x, y - 1):
            coins.append((x, y))
    if len(coins) >= 2:
        break
coins.sort()
if len(coins) >= 2:
    print(*coins[1])
')
[ -n "${y0:-}" ] && ok || { ko "image fixe introuvable"; [ -n "${MOVANU_CAPTURE:-}" ] && cp "$work/ecran.png" "$MOVANU_CAPTURE"; bilan michelson; exit 1; }
# Laser from (80, 60) to (200, 150), on the cosine; Na from (160, 120) to (100, 120), on the sine.
xdotool mousemove $((x0 + 80)) $((y0 + 60)) sleep 0.2 mousedown 1 sleep 0.2 mousemove $((x0 + 150)) $((y0 + 100)) sleep 0.2 \
  mousemove $((x0 + 200)) $((y0 + 150)) sleep 0.2 mouseup 1 sleep 0.3
xdotool mousemove $((x0 + 160)) $((y0 + 120)) sleep 0.2 mousedown 1 sleep 0.2 mousemove $((x0 + 130)) $((y0 + 120)) sleep 0.2 \
  mousemove $((x0 + 100)) $((y0 + 120)) sleep 0.2 mouseup 1 sleep 0.3
# Back from the box over the rates, "Deux points" and "Quitter" to "Début"; the focus then passes
# to "Stop", then to "Plotvexa".
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
sleep 3
xdotool key space
sleep 0.5
# The count the status bar shows after Stop, read off the screen.
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
/usr/bin/import -window root -crop "${WIDTH}x24+$X+$((Y + HEIGHT - 24))" +repage -resize 400% -colorspace Gray "$work/barre.png"
tesseract "$work/barre.png" - --psm 7 2>/dev/null | tr -d '\n' >"$work/barre.txt"
xdotool key space
sleep 1
xdotool key Return # page dialog
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
python3 - "$work/journal.txt" "$(cat "$work/barre.txt")" <<'PY' && ok || ko "plotvexa n'a pas reçu les intensités et le compte affiché (barre : $(cat "$work/barre.txt"))"
import math, re, sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\tNa\tLaser\t"))
print(t[i:i + 4])
lignes = []
for l in t[i + 3:]:
    if l.startswith("&") or not l:
        break
    lignes.append([float(v.replace(",", ".")) for v in l.split("\t")])
assert len(lignes) > 40, len(lignes)  # about 3 s at 25 frames a second
assert all(b[0] > a[0] for a, b in zip(lignes, lignes[1:]))
# Each value on the film's levels; the two points a quarter of a fringe apart.
bas = (9 * (16 + 38 * 219 / 255) - 144) / 2115
haut = (9 * (16 + 218 * 219 / 255) - 144) / 2115
milieu, demi = (haut + bas) / 2, (haut - bas) / 2
for l in lignes:
    tt, na, laser = l[:3]
    assert bas - 0.02 < na < haut + 0.02 and bas - 0.02 < laser < haut + 0.02, l
    assert abs(math.hypot(na - milieu, laser - milieu) - demi) < 0.03, l
# One fringe a second, and the count on the screen after Stop is the last one sent.
duree = lignes[-1][0] - lignes[0][0]
assert abs(abs(lignes[-1][3]) - duree) < 0.1, (lignes[-1], duree)
# A count that rounds to a whole number shows without decimals ("Franges : -3").
m = re.search(r"Franges\s*:\s*([+-]?\d+(?:[.,]\d+)?)", sys.argv[2])
assert m, sys.argv[2]
assert abs(float(m.group(1).replace(",", ".")) - lignes[-1][3]) < 0.006, (m.group(1), lignes[-1][3])
print("barre : %s ; dernier compte envoyé %.2f sur %.2f s" % (m.group(0), lignes[-1][3], duree))
PY
bilan michelson
