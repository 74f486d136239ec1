#!/usr/bin/env bash
# The digitizer's picture sources and view on a 1366 x 768 X display, driven with xdotool: a
# 12-megapixel JPEG photo (red left half, blue right half, magenta border) through the zoom menu,
# the overview drag and the contrast slider, then a scan from SANE's test device.
# Run through scripts/with-xvfb.sh: image_sources.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"
mkdir -p "$work/sane"
echo test >"$work/sane/dll.conf"
export SANE_CONFIG_DIR="$work/sane"
# The scanner chosen beforehand, as "Source" leaves it.
printf '[BMP]\nScanner=test:0\nModeScan=Color\nResolutionScan=75\n' >"$work/movanu.INI"

/usr/bin/convert -size 4000x3000 xc:'rgb(200,40,40)' -fill 'rgb(40,40,200)' -draw 'rectangle 2000,0 3999,2999' \
  -fill none -stroke magenta -strokewidth 4 -draw 'rectangle 2,2 3997,2997' -quality 95 "$work/photo.jpg"

# Colours along one screen row: "r b m" counts of red, blue and magenta-ish pixels between x1 and x2.
compte_couleurs() {
  /usr/bin/import -window root "$work/ecran.png"
  /usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
y, x1, x2 = (int(a) for a in sys.argv[1:4])
d = sys.stdin.buffer.read()
r = b = m = p = 0
for x in range(x1, x2):
    R, G, B = d[(y * 1366 + x) * 3:(y * 1366 + x) * 3 + 3]
    if R > 150 and G < 90 and B < 90: r += 1
    if B > 150 and R < 90 and G < 90: b += 1
    if R > 200 and B > 200 and G < 90: m += 1
    if (R, G, B) == (255, 0, 0): p += 1
print(r, b, m, p)
' "$1" "$2" "$3"
}

"$work/movanu" "$work/photo.jpg" >"$work/out.txt" 2>&1 &
pid=$!
dialogue=$(attend "^Détermination de l'échelle$")
[ -n "$dialogue" ] && ok || { ko "le dialogue des axes ne s'est pas ouvert"; cat "$work/out.txt"; bilan image_sources; exit 1; }
sleep 0.5
xdotool windowfocus --sync "$dialogue" key Return
fenetre=$(attend "^Lecture de bitmap pour Plotvexa \[photo.jpg\]$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre ne montre pas la photo"; bilan image_sources; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 0.5
read -r x0 y0 _ < <(trouve_cadre "$work/ecran.png")
[ -n "${y0:-}" ] && ok || { ko "photo introuvable à l'écran"; bilan image_sources; exit 1; }
ligne=$((y0 + 150))
# At full size the top-left corner of the photo is red only.
read -r r b _ < <(compte_couleurs $ligne $((x0 + 10)) $((x0 + 800)))
[ "$r" -gt 700 ] && [ "$b" -eq 0 ] && ok || ko "taille réelle : $r rouges, $b bleus"

# Right-click, "Zoom /4" (first item): both halves show, the blue one from 500 screen pixels on.
xdotool mousemove $((x0 + 300)) $((y0 + 200)) click 3 sleep 0.5 key Down Return
sleep 1
read -r r b _ < <(compte_couleurs $ligne $((x0 + 10)) $((x0 + 900)))
[ "$r" -gt 450 ] && [ "$r" -lt 520 ] && [ "$b" -gt 350 ] && ok || ko "zoom /4 : $r rouges, $b bleus"

# Back to full size ("Taille réelle", fourth item), then the overview's rectangle dragged far to
# the right: the view lies against the photo's right edge, all blue up to the magenta border.
xdotool mousemove $((x0 + 300)) $((y0 + 200)) click 3 sleep 0.5 key Down Down Down Down Return
sleep 1
# The overview: along the photo's row, past the end of the picture area's red, the next red is the
# overview's left edge; its top is where the red stops going up.
/usr/bin/import -window root "$work/ecran.png"
read -r ox oy < <(/usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
def rouge(x, y):
    R, G, B = d[(y * 1366 + x) * 3:(y * 1366 + x) * 3 + 3]
    return R > 150 and G < 90 and B < 90
y, x = int(sys.argv[2]), int(sys.argv[1]) + 10
while x < 1366 and rouge(x, y):
    x += 1
while x < 1366 and not rouge(x, y):
    x += 1
while y > 0 and rouge(x + 2, y - 1):
    y -= 1
if x < 1366:
    print(x, y)
' "$x0" "$ligne")
[ -n "${oy:-}" ] && ok || { ko "vignette introuvable"; bilan image_sources; exit 1; }
# The view's rectangle on it, drawn in pure red: the point under the menu stayed in place, so the
# view is where the zoom left it, not at the corner.
read -r vx vy < <(/usr/bin/convert "$work/ecran.png" -depth 8 rgb:- | python3 -c '
import sys
d = sys.stdin.buffer.read()
ox, oy = int(sys.argv[1]), int(sys.argv[2])
for y in range(oy, oy + 300):
    for x in range(ox, 1366):
        R, G, B = d[(y * 1366 + x) * 3:(y * 1366 + x) * 3 + 3]
        if R > 240 and G < 20 and B < 20:
            print(x, y); sys.exit()
' "$ox" "$oy")
[ -n "${vy:-}" ] && ok || { ko "rectangle de la vue introuvable"; bilan image_sources; exit 1; }
xdotool mousemove $((vx + 8)) $((vy + 8)) sleep 0.2 mousedown 1 sleep 0.2 mousemove $((vx + 150)) $((vy + 10)) sleep 0.2 \
  mousemove $((vx + 400)) $((vy + 10)) sleep 0.2 mouseup 1
sleep 1
read -r r b m _ < <(compte_couleurs $ligne $((x0 + 10)) $((ox - 4))) # up to the overview
[ "$r" -eq 0 ] && [ "$b" -gt 500 ] && [ "$m" -gt 0 ] && ok || ko "glisser la vignette : $r rouges, $b bleus, $m bord"
# The picture takes the keys: Tab reaches Image, Echelle, Mesurer, then the zoom buttons and the
# contrast box (the disabled buttons are skipped). Space ticks it; Tab, then Right steps the slider.
xdotool mousemove $((x0 + 300)) $((y0 + 200)) click 1 sleep 0.3
xdotool key Tab Tab Tab Tab Tab Tab space sleep 0.5 key Tab sleep 0.3 key Right Right Right Right Right
sleep 1.5
read -r r b m p < <(compte_couleurs $ligne $((x0 + 10)) $((x0 + 900)))
# Position 13 (gain 4.8 about 128): blue (40, 40, 200) becomes (0, 0, 255).
[ "$b" -gt 500 ] && /usr/bin/convert "$work/ecran.png" -depth 8 -crop 1x1+$((x0 + 300))+$ligne rgb:- | od -An -tu1 | grep -q "0   0 255" \
  && ok || ko "contraste : pixel $(/usr/bin/convert "$work/ecran.png" -depth 8 -crop 1x1+$((x0 + 300))+$ligne rgb:- | od -An -tu1)"

# A scan from the test device: "Image" menu, third item "Acquérir".
xdotool mousemove $((x0 + 25)) $((y0 - 20)) click 1 sleep 0.5 key Down Down Down Return
scan=$(attend "^Lecture de bitmap pour Plotvexa \[Twain\]$")
[ -n "$scan" ] && ok || { ko "le scan n'arrive pas dans la fenêtre"; cat "$work/out.txt"; bilan image_sources; exit 1; }
sleep 1
# "Enregistrer" (fourth item) is enabled for a scan: its dialog opens.
# Tried up to three times: on a loaded machine the menu may open after the keys meant for it.
for _ in 1 2 3; do
  xdotool mousemove $((x0 + 25)) $((y0 - 20)) click 1 sleep 1 key Down Down Down Down Return
  enregistre=$(timeout 8 xdotool search --sync --onlyvisible --name "^Enregistrer l'image$" 2>/dev/null | head -1)
  [ -n "$enregistre" ] && break
  xdotool key Escape sleep 0.5
done
[ -n "$enregistre" ] && ok || ko "« Enregistrer » ne s'ouvre pas après un scan"
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
[ -n "$enregistre" ] && xdotool key Escape
bilan image_sources
