#!/usr/bin/env bash
# movanu-cli profil on pictures made with ImageMagick: fringes of known period, a white picture,
# the transfer text, and the errors.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"
export LC_ALL=C.UTF-8

# Vertical fringes (1 + cos(2 pi x / 25)) / 2, 400 x 100, as an 8-bit grey JPEG and BMP.
/usr/bin/convert -size 400x100 xc: -fx '(1+cos(2*pi*i/25))/2' -type TrueColor "$work/franges.bmp"
/usr/bin/convert "$work/franges.bmp" -quality 95 "$work/franges.jpg"
for f in franges.bmp franges.jpg; do
  "$cli" profil "$work/$f" --origine 200,50 --direction 300,50 --lissage 4 --pixel 2e-5 >"$work/p.txt" 2>"$work/err.txt" \
    && ok || { ko "profil $f"; cat "$work/err.txt"; }
  python3 - "$work/p.txt" <<'PY' && ok || ko "maxima de $f"
import sys
lignes = open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")
assert lignes[:3] == ["x\tI", "m\t", "Distance\tIntensité relative"], lignes[:3]
d, v = zip(*[(float(a), float(b)) for a, b in (l.split("\t") for l in lignes[3:] if l)])
m = [i for i in range(1, len(v) - 1) if v[i] > v[i - 1] and v[i] >= v[i + 1] and v[i] > 0.8]
ecarts = {round((d[b] - d[a]) / 2e-5) for a, b in zip(m, m[1:])}
assert len(m) >= 14 and ecarts == {25}, (len(m), ecarts)
assert abs(d[m[1]] - d[m[0]] - 5e-4) < 1e-12
PY
done

# A white picture: exactly 1 everywhere; the scale segment gives the metres per pixel.
/usr/bin/convert -size 120x40 xc:white -type TrueColor "$work/blanc.bmp"
"$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 90,20 --echelle 10,30,110,30,0.05 >"$work/b.txt" 2>/dev/null
[ "$(sed -n '4p;64p;123p' "$work/b.txt" | tr -d '\r' | tr '\n' ' ')" = "-0.03	1 0	1 0.0295	1 " ] && ok \
  || ko "blanc : $(sed -n '4p;64p;123p' "$work/b.txt" | tr -d '\r')"
# The transfer text for a new file, with a comma.
"$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 90,20 --pixel 1e-3 --plotvexa --sep , >"$work/t.txt" 2>/dev/null
python3 - "$work/t.txt" "$work/blanc.bmp" <<'PY' && ok || ko "texte de transfert"
import sys
l = open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")
assert l[1] == "" and l[3:5] == ["x\tI", "m\t"], l[:6]
assert "-0,06\t1" in l and "0,059\t1" in l
assert "&1 FICHIER" in l and l[l.index("&1 FICHIER") + 1] == sys.argv[2]
PY

# Errors: bad arguments 64, a missing or unreadable picture 3.
"$cli" profil "$work/blanc.bmp" --origine 60,20 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "sans --direction"
"$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 60,20 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "points confondus"
"$cli" profil "$work/blanc.bmp" --origine 6,2 --direction 9,2 --pixel 1 --echelle 1,1,2,2,1 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "pixel et echelle"
"$cli" profil "$work/absent.jpg" --origine 1,1 --direction 5,1 >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "fichier absent"
head -c 500 /dev/urandom >"$work/bruit.jpg"
msg=$("$cli" profil "$work/bruit.jpg" --origine 1,1 --direction 5,1 2>&1 >/dev/null); [ $? -eq 3 ] && [[ "$msg" == *"Impossible de lire l'image"* ]] && ok || ko "image illisible : $msg"

bilan cli_profil
