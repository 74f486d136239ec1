#!/usr/bin/env bash
# movanu-cli video-info and image on videos made here.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"
gen() { ffmpeg -loglevel error -y -f lavfi -i "$1" "${@:3}" -pix_fmt yuv420p "$work/$2"; }

gen testsrc2=s=160x120:r=25:d=10 dix.avi -c:v mpeg4 -vtag DIVX -g 12
gen testsrc2=s=160x120:r=7:d=1 sept.avi -c:v mjpeg
gen "color=c=white:s=320x240:r=25:d=2,format=gray,geq=lum='if(lte(hypot(X-(20+140*T),Y-120),12),16,235)'" disque.mp4 -c:v libx264 -g 250

[ "$("$cli" video-info "$work/dix.avi")" = $'images/s=25\nimages=250\nduree=10\ntaille=160x120\ntaille-stockee=160x120\npixel=1:1\ncodec=DIVX' ] && ok || ko "dix.avi : $("$cli" video-info "$work/dix.avi")"
[ "$("$cli" video-info "$work/sept.avi" | head -n 1)" = "images/s=7" ] && ok || ko "sept.avi"
[ "$("$cli" video-info "$work/sept.avi" | tail -n 1)" = "codec=MJPG" ] && ok || ko "codec MJPG"
[ "$("$cli" video-info "$work/disque.mp4" | tail -n 1)" = "codec=h264" ] && ok || ko "codec h264 : $("$cli" video-info "$work/disque.mp4" | tail -n 1)"

# Frame 25 (t = 1 s): the disc is centred at x = 160 on row 120; the BMP is 24 bits.
"$cli" image "$work/disque.mp4" 25 "$work/f25.bmp" && ok || ko "image 25"
python3 - "$work/f25.bmp" <<'PY' && ok || ko "disque mal placé dans l'image 25"
import struct, sys
d = open(sys.argv[1], "rb").read()
w, h = struct.unpack("<ii", d[18:26]); bpp = struct.unpack("<H", d[28:30])[0]
assert (w, h, bpp) == (320, 240, 24), (w, h, bpp)
pas = (w * 3 + 3) & ~3
ligne = d[54 + (h - 1 - 120) * pas:54 + (h - 120) * pas]
xs = [x for x in range(w) if ligne[3 * x] < 100]
c = sum(xs) / len(xs)
assert abs(c - 160) <= 2, c
PY

"$cli" video-info "$work/absent.avi" >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "fichier absent"
head -c 4000 /dev/urandom >"$work/bruit.avi"
msg=$("$cli" video-info "$work/bruit.avi" 2>&1 >/dev/null); [ $? -eq 3 ] && [ -n "$msg" ] && ok || ko "fichier illisible"
"$cli" image "$work/dix.avi" 250 "$work/x.bmp" >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "image au-delà de la fin"
"$cli" image "$work/dix.avi" -1 "$work/x.bmp" >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "numéro négatif"

bilan cli_video
