#!/usr/bin/env bash
# "Extraire" in the curve reader on a 1366 x 768 X display, driven as a user would with xdotool: a
# matplotlib graph (graphique.py: y = 2 sin x + 0.5 x crossed by a red curve, over a grid) opened
# from the command line, the axes dialog accepted, "Mesurer", Alt+X and one click on the blue curve,
# then "Plotvexa": every row plotvexa receives lies on the plotted function. Then "Points isolés" on
# a graph of eight red crosses with error bars: one click on a cross sends the eight centres.
# Run through scripts/with-xvfb.sh: extraction.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# The graph in a 2-pixel magenta frame (which shows where the picture lies on the screen).
eval "$(/usr/bin/python3 "$(dirname "$0")/graphique.py" lineaire "$work/brut.png")"
/usr/bin/convert "$work/brut.png" -bordercolor magenta -border 2 -type TrueColor "$work/graphe.png"
read -r largeur hauteur < <(/usr/bin/identify -format '%w %h' "$work/graphe.png")

"$work/movanu" "$work/graphe.png" >"$work/out.txt" 2>&1 &
pid=$!
dialogue=$(attend "^Détermination de l'échelle$")
[ -n "$dialogue" ] && ok || { ko "le dialogue des axes ne s'est pas ouvert"; cat "$work/out.txt"; bilan extraction; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dialogue" key Return # orthonormal axes, lengths 1, the frame at the centre
fenetre=$(attend "^Lecture de bitmap pour Plotvexa \[graphe.png\]$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre ne montre pas l'image"; bilan extraction; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 0.5
read -r x0 y0 n < <(trouve_cadre "$work/ecran.png")
[ -n "${n:-}" ] && ok || { ko "image introuvable à l'écran"; bilan extraction; exit 1; }
# The magnification the window chose: the frame's width on the screen over the picture's.
zoom=$(python3 -c "print($n / $largeur)")
ecran() { python3 -c "import math; print(math.floor($x0 + ($1 + 2) * $zoom + $zoom / 2), math.floor($y0 + ($2 + 2) * $zoom + $zoom / 2))"; }
# A click on white gives the picture the keys; three tabs (Image, Echelle) reach "Mesurer".
read -r cx cy < <(ecran 20 20)
xdotool mousemove "$cx" "$cy" sleep 0.2 click 1 sleep 0.3
xdotool key Tab Tab Tab space
sleep 0.3
xdotool key alt+x
sleep 0.3
read -r dx dy < <(ecran "${DEPART%,*}" "${DEPART#*,}")
xdotool mousemove "$dx" "$dy" sleep 0.2 click 1 sleep 1
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
# Back from the picture over "Quitter" and the colour box to "Plotvexa"; OK in the page dialog.
xdotool key shift+Tab shift+Tab shift+Tab space
sleep 1
xdotool key Return
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
python3 - "$work/journal.txt" "$largeur" "$hauteur" "$ORIGINE" "$AXE_X" "$AXE_Y" <<'PY' && ok || ko "plotvexa n'a pas reçu la courbe"
import math, sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
assert "CLIP|LOAD" in t, t[:5]
i = t.index("t\tX\tY")
lignes = []
for l in t[i + 2:]:
    c = l.split("\t")
    if len(c) != 3:
        break
    lignes.append(tuple(float(v) for v in c))
assert len(lignes) > 450, len(lignes)
# The default frame of a W x H picture: origin at (W/2, H/2), 1 m = H/4 pixels, orthonormal.
w, h = int(sys.argv[2]), int(sys.argv[3])
ox, oy, _, _ = map(float, sys.argv[4].split(","))
axx = float(sys.argv[5].split(",")[0])
ayy = float(sys.argv[6].split(",")[1])
pire = 0
for _, X, Y in lignes:
    gx = w // 2 + X * (h // 4) - 2  # the graph's pixel (inside the 2-pixel border)
    gy = h // 2 - Y * (h // 4) - 2
    x = (gx - ox) / (axx - ox) * 10
    y = (oy - gy) / (oy - ayy) * 5
    pire = max(pire, abs(y - (2 * math.sin(x) + 0.5 * x)))
print("%d lignes reçues, pire écart %.3f (%.2f %% de l'axe)" % (len(lignes), pire, pire * 10))
# 0.5 % of the axis, plus half a pixel: the window keeps whole pixels.
assert pire <= 0.05 + 0.5 * 5 / (oy - ayy), pire
PY

# "Points isolés": the crosses of another graph.
kill "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
"$(dirname "$0")/arrete-plotvexa.sh" TERM
: >"$work/journal.txt"
eval "$(/usr/bin/python3 "$(dirname "$0")/graphique.py" marques "$work/brut2.png")"
/usr/bin/convert "$work/brut2.png" -bordercolor magenta -border 2 -type TrueColor "$work/marques.png"
"$work/movanu" "$work/marques.png" >"$work/out.txt" 2>&1 &
pid=$!
dialogue=$(attend "^Détermination de l'échelle$")
[ -n "$dialogue" ] && ok || { ko "le dialogue des axes ne s'est pas ouvert"; bilan extraction; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dialogue" key Return
fenetre=$(attend "^Lecture de bitmap pour Plotvexa \[marques.png\]$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre ne montre pas le graphique des marques"; bilan extraction; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 0.5
read -r x0 y0 n < <(trouve_cadre "$work/ecran.png")
zoom=$(python3 -c "print($n / $largeur)")
read -r cx cy < <(ecran 20 20)
xdotool mousemove "$cx" "$cy" sleep 0.2 click 1 sleep 0.3
xdotool key Tab Tab Tab space # "Mesurer"
sleep 0.3
/usr/bin/import -window root "$work/barre.png"
read -r ix iy < <(position_texte "$work/barre.png" isolés)
[ -n "${ix:-}" ] && ok || { ko "case Points isolés introuvable"; bilan extraction; exit 1; }
xdotool mousemove "$ix" "$iy" click 1 sleep 0.3
xdotool key alt+x
sleep 0.3
read -r dx dy < <(ecran "${DEPART%,*}" "${DEPART#*,}")
xdotool mousemove "$dx" "$dy" sleep 0.2 click 1 sleep 1
xdotool key shift+Tab shift+Tab shift+Tab space
sleep 1
xdotool key Return
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
python3 - "$work/journal.txt" "$largeur" "$hauteur" "$MARQUES" <<'PY' && ok || ko "plotvexa n'a pas reçu les huit marques"
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = t.index("t\tX\tY")
lignes = []
for l in t[i + 2:]:
    c = l.split("\t")
    if len(c) != 3:
        break
    lignes.append(tuple(float(v) for v in c))
w, h = int(sys.argv[2]), int(sys.argv[3])
recus = sorted((w // 2 + X * (h // 4) - 2, h // 2 - Y * (h // 4) - 2) for _, X, Y in lignes)
vrais = [tuple(map(float, c.split(","))) for c in sys.argv[4].split(";")]
ecarts = [max(abs(a - c), abs(b - d)) for (a, b), (c, d) in zip(recus, vrais)]
print("%d marques reçues, pire écart %.2f pixel" % (len(recus), max(ecarts)))
assert len(recus) == 8 and max(ecarts) <= 0.8, (recus, ecarts)  # whole pixels in the window
PY
bilan extraction
