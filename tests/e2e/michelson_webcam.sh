#!/usr/bin/env bash
# The fringe tracker on a webcam-like film (MJPEG 640 x 480 at 30 images/s, the gain drifting 30 %,
# noise, a 7 Hz vibration, points 60 degrees apart, 12.5 fringes forward then 4.25 back), played as
# the webcam on a 1366 x 768 X display and driven with xdotool: the count the status bar shows after
# Stop and the last count plotvexa receives are the true 8.25 fringes within 0.05.
# Run through scripts/with-xvfb.sh: michelson_webcam.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

/usr/bin/python3 "$(dirname "$0")/michelson_webcam.py" fenetre "$work/anneaux.avi" "$work/vrai.txt"
export MOVANU_CAMERA="$work/anneaux.avi"

"$work/movanu" >"$work/out.txt" 2>&1 &
pid=$!
lanceur=$(attend "^Lecture d'images pour Plotvexa$")
[ -n "$lanceur" ] && ok || { ko "pas de lanceur"; cat "$work/out.txt"; bilan michelson_webcam; exit 1; }
xdotool windowfocus --sync "$lanceur"
xdotool key Tab Tab Tab Tab space # from "Lecture d'intensité lumineuse" to "Suivi de Michelson avec Webcam"
fenetre=$(attend "^Mesure d'intensité lumineuse en fonction du temps par une Webcam$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre Michelson ne s'ouvre pas"; bilan michelson_webcam; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 0.5
xdotool key space # " Connexion " has the focus: the film starts as the webcam's frames
debut=$(date +%s.%N)
sleep 1.5
xdotool key Tab Tab space # "Réglages" takes the still picture
attend "^Réglages de la webcam$" >/dev/null
sleep 0.3
xdotool key Escape
sleep 0.5
xdotool windowfocus --sync "$fenetre"
xdotool key Tab Tab Tab space # "Deux points de mesure"
sleep 0.3
xdotool key Tab Tab space # "Compter les franges"
sleep 0.5

# The still picture is the second framed one from the left; its width gives the view's scale.
/usr/bin/import -window root "$work/ecran.png"
read -r x0 y0 largeur < <(/usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
def magenta(x, y):
    i = (y * 1366 + x) * 3
    return 0 <= x < 1366 and 0 <= y < 768 and d[i] > 200 and d[i + 1] < 60 and d[i + 2] > 200
coins = []
for y in range(768):
    for x in range(1366):
        if magenta(x, y) and not magenta(x - 1, y) and not magenta(x, y - 1) and magenta(x + 1, y) and magenta(x, y + 1):
            coins.append((x, y))
    if len(coins) >= 2:
        break
coins.sort()
if len(coins) >= 2:
    x, y = coins[1]
    l = 0
    while magenta(x + l, y):
        l += 1
    print(x, y, l)
')
[ -n "${largeur:-}" ] && ok || { ko "image fixe introuvable"; [ -n "${MOVANU_CAPTURE:-}" ] && cp "$work/ecran.png" "$MOVANU_CAPTURE"; bilan michelson_webcam; exit 1; }
ecran() { python3 -c "print(round($x0 + $1 * $largeur / 640), round($y0 + $2 * $largeur / 640))"; }
glisse() {
  read -r a b < <(ecran "$1" "$2")
  read -r c e < <(ecran "$3" "$4")
  xdotool mousemove "$a" "$b" sleep 0.2 mousedown 1 sleep 0.2 mousemove $(( (a + c) / 2 )) $(( (b + e) / 2 )) sleep 0.2 \
    mousemove "$c" "$e" sleep 0.2 mouseup 1 sleep 0.3
}
glisse 320 240 470 240 # Na, from the centre
glisse 160 120 320 78 # Laser, from a quarter of the picture
# Back over the rates, "Deux points" and "Quitter" to "Début": before the mirror moves at 9 s.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
ecoule=$(python3 -c "import time; print(time.time() - $debut)")
python3 -c "import sys; sys.exit(0 if $ecoule < 8.5 else 1)" && ok || ko "début trop tard dans le film ($ecoule s)"
# Stop once the mirror is still again (21 s), before the film starts over (26 s).
sleep "$(python3 -c "print(max(0.0, 23.5 - $ecoule))")"
xdotool key space
sleep 0.5
eval "$(xdotool getwindowgeometry --shell "$fenetre")"
/usr/bin/import -window root -crop "${WIDTH}x24+$X+$((Y + HEIGHT - 24))" +repage -resize 400% -colorspace Gray "$work/barre.png"
tesseract "$work/barre.png" - --psm 7 2>/dev/null | tr -d '\n' >"$work/barre.txt"
xdotool key space # "Plotvexa"
sleep 1
xdotool key Return # page dialog
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
python3 - "$work/journal.txt" "$(cat "$work/barre.txt")" <<'PY' && ok || ko "compte affiché ou envoyé loin des 8,25 franges (barre : $(cat "$work/barre.txt"))"
import re, sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\tNa\tLaser\t"))
lignes = []
for l in t[i + 3:]:
    if l.startswith("&") or not l:
        break
    lignes.append([float(v.replace(",", ".")) if v else float("nan") for v in l.split("\t")])
assert len(lignes) > 300, len(lignes)  # some 15 s of frames
dernier = lignes[-1][3]
assert abs(abs(dernier) - 8.25) < 0.05, dernier
m = re.search(r"Franges\s*:\s*([+-]?\d+(?:[.,]\d+)?)", sys.argv[2])
assert m, sys.argv[2]
assert abs(float(m.group(1).replace(",", ".")) - dernier) < 0.006, (m.group(1), dernier)
print("barre : %s ; dernier compte envoyé %.3f sur %d images" % (m.group(0), dernier, len(lignes)))
PY
bilan michelson_webcam
