# Sourced by the window scripts run on a 1366 x 768 Xvfb display.
#   attend TITRE               the id of the visible window whose title matches (20 s at most)
#   tient_a_l_ecran ID         true when the window lies within the 1366 x 768 screen
#   image_cadree FICHIER W H EXPRESSION
#                              a W x H BMP picture whose grey level is EXPRESSION (Python, in x, y,
#                              w, h, math), in a 2-pixel magenta frame that shows where it lies
#   trouve_cadre FICHIER_PNG   prints "x y largeur": the frame's top-left corner on the screen
#                              and its width, from a screenshot saved in FICHIER_PNG
#   film_telephone FICHIER DUREE [CADENCE]
#                              a phone-like MP4 (H.264 with B-frames, 30 frames a second, 90°
#                              rotation in its metadata): coded 320 x 240, shown 240 x 320, a dark
#                              ball falling 10 pixels a frame from (120, 79) of the upright picture,
#                              in a magenta border
#   envoie_plotvexa [SYMBOLE]  Alt+P and the page dialog; plotvexa's table in $work/lignes.txt
#   cases_vides ECRAN Y0       the empty check boxes of the tool bar above the picture, "x y" each
#   cadre_flou FICHIER_PNG     prints "x y hauteur": the top-left corner of a magenta border seen
#                              through a lossy film, and the height of its left side
#   pointe_telephone NOM       in the video window showing that film: checks it stands upright,
#                              "Mesures", a click on the ball in five frames, "Plotvexa" and the
#                              page dialog; then plotvexa's journal must hold five rows a frame
#                              apart with the ball falling the same each frame (and, with
#                              --depuis-zero, the first at t = 0); a third argument gives the
#                              film's rate (30 by default)
attend() { timeout 20 xdotool search --sync --onlyvisible --name "$1" 2>/dev/null | head -1; }

tient_a_l_ecran() {
  local X Y WIDTH HEIGHT SCREEN WINDOW
  eval "$(xdotool getwindowgeometry --shell "$1")"
  [ $((X + WIDTH)) -le 1366 ] && [ $((Y + HEIGHT)) -le 768 ]
}

image_cadree() {
  python3 - "$1.ppm" "$2" "$3" "$4" <<'PY'
import math, sys
w, h, expression = int(sys.argv[2]), int(sys.argv[3]), sys.argv[4]
px = bytearray()
for y in range(h):
    for x in range(w):
        if x < 2 or y < 2 or x >= w - 2 or y >= h - 2:
            px += bytes((255, 0, 255))
        else:
            v = round(eval(expression))
            px += bytes((v, v, v))
open(sys.argv[1], "wb").write(b"P6 %d %d 255\n" % (w, h) + bytes(px))
PY
  /usr/bin/convert "$1.ppm" -type TrueColor "$1"
  rm -f "$1.ppm"
}

trouve_cadre() {
  /usr/bin/import -window root "$1"
  /usr/bin/convert "$1" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
i = d.find(b"\xff\x00\xff")
while i > 0 and i % 3:
    i = d.find(b"\xff\x00\xff", i + 1)
if i >= 0:
    y, x = divmod(i // 3, 1366)
    n = 0
    while d[i + 3 * n:i + 3 * n + 3] == b"\xff\x00\xff":
        n += 1
    print(x, y, n)
'
}

cases_vides() { # ECRAN Y0: the empty check boxes of the tool bar row just above the picture, "x y" each, left to right
  /usr/bin/convert "$1" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
y0 = int(sys.argv[1])
def p(x, y):
    i = (y * 1366 + x) * 3
    return d[i:i + 3]
blanc = lambda x, y: min(p(x, y)) >= 245
# White squares with no tick, among "Axes" and "Points" ticked; the spin boxes lie further left.
trouves = []
for y in range(max(0, y0 - 60), y0 - 30):
    x = 0
    while x < 1366:
        if not blanc(x, y):
            x += 1
            continue
        f = x
        while f < 1366 and blanc(f, y):
            f += 1
        n = f - x
        if 9 <= n <= 14 and all(blanc(u, y + k) for u in range(x, f) for k in range(n - 2)):
            trouves.append((x + n // 2, y + n // 2 - 1))
        x = f
for x in sorted({x for x, _ in trouves}):
    print(*max(t for t in trouves if t[0] == x))
' "$2"
}

envoie_plotvexa() { # Alt+P and the page dialog; writes plotvexa's table to $work/lignes.txt: the header's
  # column names, then a row a line, numbers with a point, tab-separated. The first column's symbol
  # is "t" unless given.
  : >"$work/journal.txt"
  xdotool key alt+p
  sleep 1
  xdotool key Return # page dialog
  for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
  sleep 0.5
  python3 - "$work/journal.txt" "${1:-t}" >"$work/lignes.txt" <<'PY'
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith(sys.argv[2] + "\t"))
print(t[i])
for l in t[i + 2:]:
    if l.startswith("&") or not l:
        break
    if l[:1].isalpha():
        continue  # the column descriptions
    print(l.replace(",", "."))
PY
}

film_telephone() {
  local bord='lt(X,2)+lt(Y,2)+gt(X,317)+gt(Y,237)' balle='lte(hypot(X-(240-10*N),Y-120),8)' cadence="${3:-30}"
  ffmpeg -loglevel error -y -f lavfi -i "color=c=white:s=320x240:r=$cadence:d=$2,format=rgb24,geq=r='if($bord,255,if($balle,20,235))':g='if($bord,0,if($balle,20,235))':b='if($bord,255,if($balle,20,235))'" \
    -c:v libx264 -bf 2 -g 30 -pix_fmt yuv420p "$1.brut.mp4"
  ffmpeg -loglevel error -y -i "$1.brut.mp4" -c copy -metadata:s:v:0 rotate=90 "$1"
  rm -f "$1.brut.mp4"
}

cadre_flou() {
  /usr/bin/import -window root "$1"
  /usr/bin/convert "$1" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
def magenta(x, y):
    i = (y * 1366 + x) * 3
    return d[i] > 180 and d[i + 1] < 90 and d[i + 2] > 180
for y in range(768):
    for x in range(1366):
        if magenta(x, y):
            # The axes drawn over the picture may cross the border: its lowest pixel counts.
            bas = max(v for v in range(y, 768) if magenta(x, v))
            print(x, y, bas - y + 1)
            sys.exit()
'
}

pointe_telephone() {
  local nom="$1" depuis_zero="${2:-}" cadence="${3:-30}" x0 y0 hauteur
  read -r x0 y0 hauteur < <(cadre_flou "$work/ecran.png")
  [ -n "${y0:-}" ] && ok || { ko "image introuvable"; bilan "$nom"; exit 1; }
  [ "$hauteur" -ge 310 ] && [ "$hauteur" -le 330 ] && ok || ko "l'image n'est pas debout : $hauteur pixels de haut"
  xdotool key alt+m
  sleep 0.5
  # The ball at (120, 79 + 10 n) of the upright picture in frame n.
  for n in 0 1 2 3 4; do
    xdotool mousemove $((x0 + 120)) $((y0 + 79 + 10 * n)) sleep 0.3 click 1 sleep 0.6
  done
  [ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
  envoie_plotvexa
  python3 - "$work/lignes.txt" "$depuis_zero" "$cadence" <<'PY' && ok || { ko "plotvexa n'a pas reçu les cinq points"; cat "$work/journal.txt"; }
import sys
lignes = [[float(v) for v in l.split("\t")] for l in open(sys.argv[1]).read().split("\n")[1:] if l]
assert len(lignes) == 5, lignes
if sys.argv[2] == "--depuis-zero":
    assert abs(lignes[0][0]) < 1e-9, lignes  # "Mesures" pressed on the first row's frame
# One frame apart, to six significant digits (each frame's own time); the ball falls the same
# distance each frame, straight down.
cadence = float(sys.argv[3])
for a, b in zip(lignes, lignes[1:]):
    assert abs((b[0] - a[0]) * cadence - 1) < 1e-5, (a, b)
t0 = lignes[0][0]
for n, l in enumerate(lignes):
    assert abs((l[0] - t0) - n / cadence) < 1e-6 * max(1, n / cadence), (n, l[0])
dy = [b[2] - a[2] for a, b in zip(lignes, lignes[1:])]
assert all(abs(d - dy[0]) < 1e-9 + abs(dy[0]) * 0.01 for d in dy) and dy[0] != 0, dy
assert all(abs(b[1] - a[1]) < 1e-9 for a, b in zip(lignes, lignes[1:])), lignes
PY
}

position_texte() { # ECRAN MOT: the screen centre "x y" of the first word MOT read on the capture
  tesseract "$1" - tsv 2>/dev/null | awk -F'\t' -v mot="$2" \
    '$12 == mot { print int($7 + $9 / 2), int($8 + $10 / 2); exit }'
}
