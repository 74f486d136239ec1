#!/usr/bin/env bash
# The digitizer's rules on a 1366 x 768 X display, driven as a user would with xdotool, every
# result read from what reaches plotvexa and checked against the picture's own pixels:
# - 20 points clicked at magnification 1, then at 8 and 9 one click in each quarter of a magnified
#   marker pixel: each records the pixel under the pointer;
# - sent, "Echelle" reopened and accepted as it opens, sent again: the same 28 rows;
# - "Charger" of a damaged file: a message, and the same 28 rows sent;
# - three series, a point in the third, "RàZ", four clicks: one series again, every point sent.
# Run through scripts/with-xvfb.sh: regles_image.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# A white 600 x 400 picture in a 2-pixel magenta frame, with eight black marker pixels: four
# for magnification 8 around (200, 250), four for 9 around (400, 150).
reperes8="(200, 250), (203, 250), (200, 253), (203, 253)"
reperes9="(400, 150), (403, 150), (400, 153), (403, 153)"
image_cadree "$work/graphe.bmp" 600 400 "0 if (x, y) in [$reperes8, $reperes9] else 255"
printf 'rien' >"$work/abime.png"

"$work/movanu" "$work/graphe.bmp" >"$work/out.txt" 2>&1 &
pid=$!
titre="^Lecture de bitmap pour Plotvexa \[graphe.bmp\]$"
dialogue=$(attend "^Détermination de l'échelle$")
[ -n "$dialogue" ] && ok || { ko "le dialogue des axes ne s'est pas ouvert"; cat "$work/out.txt"; bilan regles_image; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dialogue" key Return # orthonormal axes, lengths 1
fenetre=$(attend "$titre")
[ -n "$fenetre" ] && ok || { ko "la fenêtre ne montre pas l'image"; bilan regles_image; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 0.5
read -r x0 y0 _ < <(trouve_cadre "$work/ecran.png")
[ -n "${y0:-}" ] && ok || { ko "image introuvable à l'écran"; bilan regles_image; exit 1; }
clic() { xdotool mousemove $((x0 + $1)) $((y0 + $2)) sleep 0.15 click 1 sleep 0.15; }
# The origin from (300, 200) to (100, 300): values are then (x - 100) / 100 and (300 - y) / 100.
xdotool mousemove $((x0 + 300)) $((y0 + 200)) sleep 0.2 mousedown 1 sleep 0.2 mousemove $((x0 + 200)) $((y0 + 250)) sleep 0.2 \
  mousemove $((x0 + 100)) $((y0 + 300)) sleep 0.2 mouseup 1 sleep 0.3
xdotool key Tab Tab Tab space # the picture holds the keys: Image, Echelle, "Mesurer"
sleep 0.3
for k in $(seq 0 19); do clic $((110 + 20 * k)) $((290 - 10 * k)); done

# The zoom menu opened on a marker: "Zoom x8" (its key 8), or "Taille réelle" (fourth item).
zoom() { xdotool mousemove $((x0 + $1)) $((y0 + $2)) sleep 0.2 click 3 sleep 0.5 key $3 sleep 0.5; }
taille_reelle() { xdotool mousemove $((x0 + 50)) $((y0 + 50)) sleep 0.2 click 3 sleep 0.5 key Down Down Down Down Return sleep 0.5; }
# The black squares on the screen, "left top side" each, in reading order.
carres() {
  /usr/bin/import -window root "$work/ecran.png"
  /usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
x0, y0 = int(sys.argv[1]), int(sys.argv[2])
noirs = {(x, y) for y in range(y0, min(768, y0 + 620)) for x in range(x0, min(1366, x0 + 950))
         if d[(y * 1366 + x) * 3:(y * 1366 + x) * 3 + 3] == b"\0\0\0"}
vus = set()
for p in sorted(noirs, key=lambda p: (p[1], p[0])):
    if p in vus:
        continue
    pile, carre = [p], set()
    while pile:
        q = pile.pop()
        if q in carre or q not in noirs:
            continue
        carre.add(q)
        pile += [(q[0] + 1, q[1]), (q[0] - 1, q[1]), (q[0], q[1] + 1), (q[0], q[1] - 1)]
    vus |= carre
    xs = [q[0] for q in carre]
    ys = [q[1] for q in carre]
    print(min(xs) - x0, min(ys) - y0, max(xs) - min(xs) + 1)
' "$x0" "$y0"
}
# One click in each quarter of the four marker squares (near their corners): top left in the first,
# top right in the second, bottom left in the third, bottom right in the fourth.
quarts() {
  local n=0 cote=$1
  while read -r gx gy c; do
    [ "$c" -eq "$cote" ] || continue
    case $n in
      0) clic $((gx + 1)) $((gy + 1)) ;;
      1) clic $((gx + c - 2)) $((gy + 1)) ;;
      2) clic $((gx + 1)) $((gy + c - 2)) ;;
      3) clic $((gx + c - 2)) $((gy + c - 2)) ;;
    esac
    n=$((n + 1))
  done < <(carres)
  [ "$n" -eq 4 ]
}
zoom 200 250 8
quarts 8 && ok || ko "zoom 8 : quatre carrés de 8 pixels attendus ($(carres | tr '\n' ' '))"
taille_reelle
zoom 400 150 9
quarts 9 && ok || ko "zoom 9 : quatre carrés de 9 pixels attendus ($(carres | tr '\n' ' '))"
taille_reelle

# Sends with the window's button (back from the picture over "Quitter" and the series and colour
# boxes), OK in the page dialog; plotvexa's rows, tab-separated, go to $work/$1.txt.
envoi() {
  : >"$work/journal.txt"
  xdotool key shift+Tab shift+Tab shift+Tab space
  sleep 1
  xdotool key Return
  for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
  sleep 0.5
  python3 - "$work/journal.txt" >"$work/$1.txt" <<'PY'
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\t"))
print(t[i])
for l in t[i + 2:]:
    if l.startswith("&") or not l:
        break
    print(l)
PY
}
# Every row against the pixels clicked: 20 along the line, then the two groups of markers.
verifie() {
  python3 - "$work/$1.txt" <<'PY'
import sys
l = open(sys.argv[1]).read().split("\n")
assert l[0] == "t\tX\tY", l[0]
pixels = [(110 + 20 * k, 290 - 10 * k) for k in range(20)]
pixels += [(200, 250), (203, 250), (200, 253), (203, 253), (400, 150), (403, 150), (400, 153), (403, 153)]
lignes = [r.split("\t") for r in l[1:] if r]
assert len(lignes) == len(pixels), len(lignes)
for i, ((px, py), r) in enumerate(zip(pixels, lignes)):
    t, x, y = map(float, r)
    assert t == i and abs(x - (px - 100) / 100) < 1e-9 and abs(y - (300 - py) / 100) < 1e-9, (i, px, py, r)
PY
}
# The keys to the picture, as a user gives them: a press and release on white (a distance line when
# not measuring). Plotvexa's window opens over ours (no window manager here): ours is raised first.
focus_image() { xdotool windowraise "$fenetre" windowfocus --sync "$fenetre"; sleep 0.2; clic 50 50; }
xdotool key Tab Tab space # Image, then "Stop" ("Echelle" is disabled while measuring)
sleep 0.3
focus_image
envoi avant
verifie avant && ok || ko "les 28 points envoyés ne sont pas les pixels cliqués : $(head -c 600 "$work/avant.txt")"

# "Echelle" reopened and accepted as it opens: the same rows.
focus_image
xdotool key Tab Tab space
dialogue=$(attend "^Détermination de l'échelle$")
[ -n "$dialogue" ] && ok || ko "« Echelle » ne rouvre pas le dialogue"
sleep 0.5
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
xdotool windowfocus --sync "$dialogue" key Return
sleep 0.5
focus_image
envoi echelle
verifie echelle && ok || ko "« Echelle » puis OK a changé les points : $(head -c 600 "$work/echelle.txt")"

# "Charger" of a damaged file ("Image" menu, first item): a message; the picture, its points and its
# axes stay.
focus_image
xdotool key Tab space sleep 0.5 key Down Return
ouvrir=$(attend "^Ouvrir une image$")
[ -n "$ouvrir" ] && ok || ko "« Charger » n'ouvre pas le dialogue"
sleep 0.5
xdotool type --delay 20 "$work/abime.png"
xdotool key Return
sleep 1.5
# The message box bears the window's title.
[ "$(xdotool search --onlyvisible --name "$titre" 2>/dev/null | wc -l)" -ge 2 ] && ok || ko "aucun message pour le fichier abîmé"
xdotool key Return
sleep 0.5
focus_image
envoi abime
verifie abime && ok || ko "le fichier refusé a changé les points : $(head -c 600 "$work/abime.txt")"

# Three series in the axes dialog (twelve tabs from the first box reach their number).
focus_image
xdotool key Tab Tab space
dialogue=$(attend "^Détermination de l'échelle$")
sleep 0.5
xdotool windowfocus --sync "$dialogue"
for _ in $(seq 12); do xdotool key Tab; done
xdotool type 3
xdotool key Return
sleep 0.5
focus_image
xdotool key Tab Tab Tab space # "Mesurer": every series emptied, once its question is answered yes
sleep 0.8
xdotool key Return
sleep 0.3
for k in 0 1 2; do clic $((150 + 100 * k)) 200; done
xdotool key shift+Tab shift+Tab Up Up # "Série courante" 3, by its arrow keys
sleep 0.3
clic 150 100
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
# Back over "Quitter", the series and colour boxes to "Plotvexa".
: >"$work/journal.txt"
xdotool key shift+Tab
envoi trois
python3 - "$work/trois.txt" <<'PY' && ok || ko "trois séries : $(cat "$work/trois.txt")"
import sys
l = [r.split("\t") for r in open(sys.argv[1]).read().split("\n") if r]
assert len(l[0]) == 7, l[0]  # t, then x and y of each series
assert [r[1:3] for r in l[1:]] == [["0.5", "1"], ["1.5", "1"], ["2.5", "1"]], l
assert l[1][5:7] == ["0.5", "2"] and l[2][5:] == ["", ""] and l[3][5:] == ["", ""], l
PY
# "RàZ" (sending stopped the measure: Image, Echelle, Mesurer, RàZ), "Mesurer", an attempt at
# series 3, then four clicks: one series again, each point listed and sent.
focus_image
xdotool key Tab Tab Tab Tab space
sleep 0.8
xdotool key Return # "Tout remettre à zéro ?": yes
sleep 0.3
focus_image
xdotool key Tab Tab Tab space
sleep 0.3
xdotool key shift+Tab shift+Tab Up Up
sleep 0.3
for k in 0 1 2 3; do clic $((120 + 100 * k)) $((280 - 50 * k)); done
envoi raz
python3 - "$work/raz.txt" <<'PY' && ok || ko "après RàZ : $(cat "$work/raz.txt")"
import sys
l = [r.split("\t") for r in open(sys.argv[1]).read().split("\n") if r]
assert l[0] == ["t", "X", "Y"], l[0]
assert l[1:] == [["0", "0.2", "0.2"], ["1", "1.2", "0.7"], ["2", "2.2", "1.2"], ["3", "3.2", "1.7"]], l
PY

bilan regles_image
