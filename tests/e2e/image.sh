#!/usr/bin/env bash
# The image digitizer on a 1366 x 768 X display, driven as a user would with xdotool: open a
# picture from the command line, accept the axes dialog, drag the origin, measure three points and
# send them with the window's own button: plotvexa receives their values.
# Run through scripts/with-xvfb.sh: image.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# A white 600 x 400 picture.
image_cadree "$work/graphe.bmp" 600 400 "255"

"$work/movanu" "$work/graphe.bmp" >"$work/out.txt" 2>&1 &
pid=$!
dialogue=$(attend "^Détermination de l'échelle$")
[ -n "$dialogue" ] && ok || { ko "le dialogue des axes ne s'est pas ouvert"; cat "$work/out.txt"; bilan image; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dialogue" key Return # orthonormal axes, lengths 1
fenetre=$(attend "^Lecture de bitmap pour Plotvexa \[graphe.bmp\]$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre ne montre pas l'image"; bilan image; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 0.5
read -r x0 y0 _ < <(trouve_cadre "$work/ecran.png")
[ -n "${y0:-}" ] && ok || { ko "image introuvable à l'écran"; bilan image; exit 1; }
# Default frame of a 600 x 400 picture: origin and both vectors at (300, 200), X to (450, 200),
# Y to (300, 100). The origin goes to (100, 300); values are then (x - 100) / 100, (300 - y) / 100.
xdotool mousemove $((x0 + 300)) $((y0 + 200)) sleep 0.2 mousedown 1 sleep 0.2 mousemove $((x0 + 200)) $((y0 + 250)) sleep 0.2 \
  mousemove $((x0 + 100)) $((y0 + 300)) sleep 0.2 mouseup 1 sleep 0.3
# After the drop the picture holds the keys: three tabs (Image, Echelle) reach "Mesurer".
xdotool key Tab Tab Tab space
sleep 0.3
for p in "200 250" "300 200" "450 100"; do
  set -- $p
  xdotool mousemove $((x0 + $1)) $((y0 + $2)) sleep 0.2 click 1 sleep 0.2
done
# The picture holds the keys after each point (Enter would record one): back from it over
# "Quitter" and the colour box to "Plotvexa"; then OK in the page dialog.
xdotool key shift+Tab shift+Tab shift+Tab space
sleep 1
xdotool key Return
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
python3 - "$work/journal.txt" "$work/graphe.bmp" <<'PY' && ok || ko "plotvexa n'a pas reçu les trois points"
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
assert "CLIP|LOAD" in t, t[:5]
i = t.index("t\tX\tY")
assert t[i + 1] == "s\tm\tm", t[i + 1]
assert t[i + 2:i + 5] == ["0\t1\t0.5", "1\t2\t1", "2\t3.5\t2"], t[i + 2:i + 5]
assert "&1 FICHIER" in t and t[t.index("&1 FICHIER") + 1] == sys.argv[2]
assert "&1 ORTHO" in t
PY
bilan image
