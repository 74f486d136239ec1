#!/usr/bin/env bash
# The fringe tracker on webcam-like films (MJPEG 640 x 480 at 30 images/s, the gain drifting 30 %,
# noise, points 60 degrees apart) played as the webcam on a 1366 x 768 X display, driven with
# xdotool: with 12.5 fringes forward then 4.25 back under a 7 Hz vibration, the count the status
# bar shows after Stop and the last count plotvexa receives are the true 8.25 fringes within 0.05;
# with a passage too fast for the frame rate, the bar says from when the count is impossible and
# the count column goes empty from there.
# Run through scripts/with-xvfb.sh: michelson_webcam.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# mesure FILM STOP: opens the window on FILM played as the webcam, takes the still picture, places
# the two points at (470, 240) and (320, 78), starts before the mirror moves (13 s into the film) and
# stops at STOP seconds; leaves the status bar's text in $work/barre.txt and what plotvexa received
# in $work/journal.txt.
mesure() {
  export MOVANU_CAMERA="$1"
  local arret="$2" lanceur fenetre debut ecoule x0 y0 largeur
  : >"$work/journal.txt"
  "$work/movanu" >"$work/out.txt" 2>&1 &
  pid=$!
  lanceur=$(attend "^Lecture d'images pour Plotvexa$")
  [ -n "$lanceur" ] && ok || { ko "pas de lanceur"; cat "$work/out.txt"; return 1; }
  xdotool windowfocus --sync "$lanceur"
  xdotool key Tab Tab Tab Tab space # from "Lecture d'intensité lumineuse" to "Suivi de Michelson avec Webcam"
  fenetre=$(attend "^Mesure d'intensité lumineuse en fonction du temps par une Webcam$")
  [ -n "$fenetre" ] && ok || { ko "la fenêtre Michelson ne s'ouvre pas"; return 1; }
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
  [ -n "${largeur:-}" ] && ok || { ko "image fixe introuvable"; [ -n "${MOVANU_CAPTURE:-}" ] && cp "$work/ecran.png" "$MOVANU_CAPTURE"; return 1; }
  ecran() { python3 -c "print(round($x0 + $1 * $largeur / 640), round($y0 + $2 * $largeur / 640))"; }
  glisse() {
    local a b c e
    read -r a b < <(ecran "$1" "$2")
    read -r c e < <(ecran "$3" "$4")
    xdotool mousemove "$a" "$b" sleep 0.2 mousedown 1 sleep 0.2 mousemove $(( (a + c) / 2 )) $(( (b + e) / 2 )) sleep 0.2 \
      mousemove "$c" "$e" sleep 0.2 mouseup 1 sleep 0.3
  }
  glisse 320 240 470 240 # Na, from the centre
  glisse 160 120 320 78 # Laser, from a quarter of the picture
  # Back over the rates, "Deux points" and "Quitter" to "Début": before the mirror moves at 13 s.
  xdotool key shift+Tab shift+Tab shift+Tab shift+Tab space
  ecoule=$(python3 -c "import time; print(time.time() - $debut)")
  python3 -c "import sys; sys.exit(0 if $ecoule < 12.5 else 1)" && ok || ko "début trop tard dans le film ($ecoule s)"
  sleep "$(python3 -c "print(max(0.0, $arret - $ecoule))")"
  xdotool key space # "Stop"
  sleep 0.5
  eval "$(xdotool getwindowgeometry --shell "$fenetre")"
  # The status bar, on two lines when a warning wraps.
  /usr/bin/import -window root -crop "$((WIDTH / 2))x40+$((X + WIDTH / 2 - 100))+$((Y + HEIGHT - 40))" +repage -resize 400% \
    -colorspace Gray "$work/barre.png"
  tesseract "$work/barre.png" - --psm 6 2>/dev/null | tr '\n' ' ' >"$work/barre.txt"
  xdotool key space # "Plotvexa"
  sleep 1
  xdotool key Return # page dialog
  for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
  sleep 0.5
  [ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  "$(dirname "$0")/arrete-plotvexa.sh" TERM
  sleep 0.5
  return 0
}

/usr/bin/python3 "$(dirname "$0")/michelson_webcam.py" fenetre "$work/anneaux.avi" "$work/vrai.txt"
/usr/bin/python3 "$(dirname "$0")/michelson_webcam.py" fenetre-rapide "$work/rapide.avi" "$work/vrai-rapide.txt"

# 12.5 fringes forward then 4.25 back: stopped at 27.5 s, the mirror still since 25 s, before the
# film starts over at 30 s.
if mesure "$work/anneaux.avi" 27.5; then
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
fi

# 10 fringes in 1.2 s from 13 s (up to 0.44 fringe a frame), still from 14.2 s: stopped at 17 s.
if mesure "$work/rapide.avi" 17; then
  python3 - "$work/journal.txt" "$(cat "$work/barre.txt")" <<'PY' && ok || ko "passage trop rapide dans la fenêtre (barre : $(cat "$work/barre.txt"))"
import re, sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\tNa\tLaser\t"))
lignes = []
for l in t[i + 3:]:
    if l.startswith("&") or not l:
        break
    lignes.append(l.split("\t"))
assert len(lignes) > 100, len(lignes)
vides = [k for k, l in enumerate(lignes) if len(l) < 4 or l[3] == ""]
assert vides and vides == list(range(vides[0], len(lignes))) and vides[0] > 20, (vides[:3], len(lignes))
assert all(l[1] != "" and l[2] != "" for l in lignes)
m = re.search(r"impossible .{0,12}t = ([0-9.,]+) s", sys.argv[2])
assert m, sys.argv[2]
debut = float(lignes[vides[0]][0].replace(",", ".")) - float(lignes[0][0].replace(",", "."))
assert abs(float(m.group(1).replace(",", ".")) - debut) < 0.05, (m.group(1), debut)
print("barre : %s ; compte vide à partir de la ligne %d sur %d" % (m.group(0), vides[0], len(lignes)))
PY
fi
bilan michelson_webcam
