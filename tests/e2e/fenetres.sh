# Sourced by the window scripts run on a 1366 x 768 Xvfb display.
#   attend TITRE               the id of the visible window whose title matches (20 s at most)
#   tient_a_l_ecran ID         true when the window lies within the 1366 x 768 screen
#   image_cadree FICHIER W H EXPRESSION
#                              a W x H BMP picture whose grey level is EXPRESSION (Python, in x, y,
#                              w, h, math), in a 2-pixel magenta frame that shows where it lies
#   trouve_cadre FICHIER_PNG   prints "x y largeur": the frame's top-left corner on the screen
#                              and its width, from a screenshot saved in FICHIER_PNG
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
