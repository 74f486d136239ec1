#!/usr/bin/env bash
# movanu-cli courbe on graphs drawn with matplotlib (graphique.py), read against the plotted
# function through matplotlib's own transform: linear axes with a grid and a second curve crossing
# the first, then log-log axes; and the errors.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"
export LC_ALL=C.UTF-8
graphique() { /usr/bin/python3 "$(dirname "$0")/graphique.py" "$@"; }

# GENRE OPTIONS...: extracts the blue curve and checks every point against the function.
verifie() {
  local genre="$1"
  shift
  "$cli" courbe "$work/$genre.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" "$@" --texte >"$work/$genre.txt" 2>"$work/err.txt" \
    && ok || { ko "courbe $genre $*"; cat "$work/err.txt"; return; }
  python3 - "$work/$genre.txt" "$genre" "$XMIN" "$XMAX" "$YMIN" "$YMAX" <<'PY' && ok || ko "valeurs de la courbe $genre $*"
import math, sys
lignes = open(sys.argv[1]).read().split("\n")
assert lignes[0] == "x\ty", lignes[0]
points = [(float(a), float(b)) for a, b in (l.split("\t") for l in lignes[1:] if l)]
genre = sys.argv[2]
xmin, xmax, ymin, ymax = map(float, sys.argv[3:])
if genre == "lineaire":
    f = lambda x: 2 * math.sin(x) + 0.5 * x
    ecart = lambda x, y: abs(y - f(x)) / (ymax - ymin)
    debut, fin = 0, 10
else:
    f = lambda x: 3 * x ** 1.5
    ecart = lambda x, y: abs(math.log10(y) - math.log10(f(x))) / math.log10(ymax / ymin)
    debut, fin = 1, 100
    lx = [math.log(x) for x, _ in points]
    ly = [math.log(y) for _, y in points]
    mx, my = sum(lx) / len(lx), sum(ly) / len(ly)
    exposant = sum((a - mx) * (b - my) for a, b in zip(lx, ly)) / sum((a - mx) ** 2 for a in lx)
    print("exposant ajusté : %.4f" % exposant)
    assert abs(exposant - 1.5) < 0.0075, exposant
pire = max(points, key=lambda p: ecart(*p))
print("%s : %d points, pire écart %.3f %% de l'axe en x = %.3f" % (genre, len(points), 100 * ecart(*pire), pire[0]))
assert len(points) > 450, len(points)
assert ecart(*pire) <= 0.005, pire
assert points[0][0] < debut + 0.02 * (fin - debut) and points[-1][0] > fin - 0.02 * (fin - debut), (points[0], points[-1])
assert all(a[0] < b[0] for a, b in zip(points, points[1:]))
PY
}

eval "$(graphique lineaire "$work/lineaire.png")"
verifie lineaire --depart "$DEPART"
verifie lineaire --couleur 31,119,180 # matplotlib's first colour, given instead of a pixel
# One point every 10 columns.
"$cli" courbe "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART" --pas 10 --texte >"$work/pas.txt" 2>/dev/null
n=$(($(wc -l <"$work/pas.txt") - 1))
[ "$n" -ge 50 ] && [ "$n" -le 60 ] && ok || ko "--pas 10 : $n points"
# The transfer text for Plotvexa by default.
"$cli" courbe "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART" >"$work/envoi.txt" 2>/dev/null \
  && grep -q "lineaire.png" "$work/envoi.txt" && ok || ko "texte pour Plotvexa"

eval "$(graphique loglog "$work/loglog.png")"
verifie loglog --xlog --ylog --depart "$DEPART"

# The traps of printed graphs in the curve's own colour: a gap in its ink with a data cross in it,
# a dashed line crossing it, a legend over it, its ink ending at x = 9 short of the frame. From a
# pixel or from the colour alone, every point lies on y = sin x + 0.3 x, from 0 to 9 and no further.
eval "$(graphique pieges "$work/pieges.png")"
for depart in "--depart $DEPART" "--couleur 31,119,180"; do
  "$cli" courbe "$work/pieges.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" $depart --texte >"$work/pieges.txt" 2>/dev/null
  python3 - "$work/pieges.txt" <<'PY' && ok || ko "pièges du graphique imprimé ($depart)"
import math, sys
f = lambda x: math.sin(x) + 0.3 * x
points = [tuple(map(float, l.split("\t"))) for l in open(sys.argv[1]).read().split("\n")[1:] if l]
pire = max(abs(y - f(x)) / 6 for x, y in points)
print("pièges : %d points de x = %.3f à %.3f, pire écart %.3f %% de l'axe" % (len(points), points[0][0], points[-1][0], 100 * pire))
assert pire < 0.005, pire
assert points[0][0] < 0.05 and 8.95 < points[-1][0] < 9.05, (points[0], points[-1])
assert len(points) > 0.9 * 9 * 56.3, len(points)  # the columns from 0 to 9 but the gap
PY
done
# Isolated points: the eight red crosses with error bars, found from one of them, each within 0.3
# pixel of its drawn centre; the red label and the red line are not crosses.
eval "$(graphique marques "$work/marques.png")"
"$cli" courbe "$work/marques.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART" --marques --texte \
  >"$work/marques.txt" 2>"$work/err.txt" && grep -q "8 marque(s) trouvée(s)" "$work/err.txt" && ok || ko "marques : $(cat "$work/err.txt")"
python3 - "$work/marques.txt" "$MARQUES" "$ORIGINE" "$AXE_X" "$AXE_Y" <<'PY' && ok || ko "centres des marques"
import sys
points = [tuple(map(float, l.split("\t"))) for l in open(sys.argv[1]).read().split("\n")[1:] if l]
vrais = [tuple(map(float, c.split(","))) for c in sys.argv[2].split(";")]
o, ax, ay = ([float(v) for v in a.split(",")] for a in sys.argv[3:6])
sx, sy = ax[2] / (ax[0] - o[0]), ay[2] / (o[1] - ay[1])  # the calibration's units per pixel
ecarts = [max(abs(x / sx + o[0] - px), abs(o[1] - y / sy - py)) for (x, y), (px, py) in zip(points, vrais)]
print("marques : %d, pire écart au centre %.3f pixel" % (len(points), max(ecarts)))
assert len(points) == 8 and max(ecarts) < 0.3, ecarts
PY
# The curve resampled at the multiples of 0.25 of x.
eval "$(graphique lineaire "$work/lineaire.png")"
"$cli" courbe "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART" --pas-x 0.25 --texte >"$work/pasx.txt" 2>/dev/null
python3 - "$work/pasx.txt" <<'PY' && ok || ko "--pas-x 0.25"
import math, sys
points = [tuple(map(float, l.split("\t"))) for l in open(sys.argv[1]).read().split("\n")[1:] if l]
assert [round(x / 0.25) * 0.25 for x, _ in points] == [x for x, _ in points], points[:3]
assert points[0][0] == 0 and points[-1][0] == 10 and len(points) == 41, (points[0], points[-1], len(points))
assert max(abs(y - 2 * math.sin(x) - 0.5 * x) for x, y in points) / 10 < 0.005
PY
"$cli" courbe "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --couleur 31,119,180 --marques >/dev/null 2>&1
[ $? -eq 64 ] && ok || ko "--marques sans --depart accepté"

# Two curves of one colour crossing four times: each read whole from where it was clicked.
eval "$(graphique croisees "$work/croisees.png")"
for cas in "$DEPART f" "$DEPART2 g"; do
  read -r pixel courbe <<<"$cas"
  "$cli" courbe "$work/croisees.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$pixel" --texte >"$work/croisees.txt" 2>/dev/null
  python3 - "$work/croisees.txt" "$courbe" <<'PY' && ok || ko "courbes croisées ($courbe)"
import math, sys
f = {"f": lambda x: math.sin(x) + 0.3 * x, "g": lambda x: 0.5 * math.sin(0.7 * x + 1) + 0.3 * x + 0.1}[sys.argv[2]]
points = [tuple(map(float, l.split("\t"))) for l in open(sys.argv[1]).read().split("\n")[1:] if l]
pire = max(abs(y - f(x)) / 6 for x, y in points)
print("croisées %s : %d points de x = %.3f à %.3f, pire écart %.3f %% de l'axe" % (sys.argv[2], len(points), points[0][0], points[-1][0], 100 * pire))
assert pire < 0.006 and points[0][0] < 0.05 and points[-1][0] > 9.95 and len(points) > 0.9 * 10 * 56.3, (pire, len(points))
PY
done

# Errors: a French message and the right status.
attendu() { # STATUS ARGUMENTS...
  local statut="$1"
  shift
  "$cli" courbe "$@" >/dev/null 2>"$work/err.txt"
  local s=$?
  [ "$s" -eq "$statut" ] && grep -q "movanu-cli" "$work/err.txt" && ok || ko "courbe $* : statut $s ($(head -c 300 "$work/err.txt"))"
}
eval "$(graphique lineaire "$work/lineaire.png")"
attendu 64 "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y"
attendu 64 "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART" --couleur 1,2,3
attendu 64 "$work/lineaire.png" --origine "$ORIGINE" --x "$ORIGINE" --y "$AXE_Y" --depart "$DEPART"
attendu 64 "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --couleur 1,2,300
attendu 64 "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart 5000,5000
attendu 64 "$work/lineaire.png" --origine 1,1,1,1 --x 2,1,0 --y 1,0,10 --xlog --depart "$DEPART"
attendu 1 "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart 5,5
attendu 1 "$work/lineaire.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --couleur 0,255,0
attendu 3 "$work/absent.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART"
# The graph photographed at a slight angle (top 3 % narrower, light falling off): with the four
# corners of its plotting frame every point is within 0.3 % of the range (the round cap of the
# line's start, before x = 0, aside); three calibration points err by more than 1 %.
eval "$(graphique photo "$work/photo.png")"
"$cli" courbe "$work/photo.png" --coins "$CADRE,$XMIN,$XMAX,$YMIN,$YMAX" --depart "$DEPART" --texte >"$work/p4.txt" 2>/dev/null
"$cli" courbe "$work/photo.png" --origine "$ORIGINE" --x "$AXE_X" --y "$AXE_Y" --depart "$DEPART" --texte >"$work/p3.txt" 2>/dev/null
python3 - "$work/p4.txt" "$work/p3.txt" <<'PY' && ok || ko "graphique photographié de biais"
import math, sys
def ecarts(chemin):
    points = [tuple(map(float, l.split("\t"))) for l in open(chemin).read().split("\n")[1:] if l]
    return [abs(y - 2 * math.sin(x) - 0.5 * x) / 10 for x, y in points if 0 <= x <= 10], len(points)
quatre, n = ecarts(sys.argv[1])
trois, _ = ecarts(sys.argv[2])
print("photo de biais : %d points, pire écart %.3f %% avec les quatre coins, %.3f %% avec trois points" % (n, 100 * max(quatre), 100 * max(trois)))
assert n > 500 and max(quatre) < 0.003 and max(trois) > 0.01, (n, max(quatre), max(trois))
PY
attendu 64 "$work/photo.png" --coins "$CADRE,$XMIN,$XMAX,$YMIN,$YMAX" --origine "$ORIGINE" --depart "$DEPART"
attendu 64 "$work/photo.png" --coins "0,0,1,1,2,2,0,5,$XMIN,$XMAX,$YMIN,$YMAX" --depart "$DEPART"

bilan cli_courbe
