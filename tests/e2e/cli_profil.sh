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
# Numbers that cannot be: a French message and status 64.
while IFS='|' read -r cas args; do
  msg=$(eval "\"\$cli\" profil \"\$work/blanc.bmp\" $args" 2>&1 >/dev/null); st=$?
  [ $st -eq 64 ] && [[ "$msg" == "movanu-cli : "* ]] && ok || ko "$cas : $st $msg"
done <<'CAS'
pixel nan|--origine 60,20 --direction 90,20 --pixel nan
pixel infini|--origine 60,20 --direction 90,20 --pixel inf
pixel nul|--origine 60,20 --direction 90,20 --pixel 0
pixel négatif|--origine 60,20 --direction 90,20 --pixel -1e-5
longueur négative|--origine 60,20 --direction 90,20 --echelle 10,30,110,30,-0.05
coordonnée démesurée|--origine 1e300,20 --direction 90,20
coordonnée infinie|--origine 60,inf --direction 90,20
lissage démesuré|--origine 60,20 --direction 90,20 --lissage 1e9
CAS
# A length with its unit, as typed in the window; and the scale used when none is given.
a=$("$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 90,20 --echelle "10,30,110,30,50 mm" 2>/dev/null)
b=$("$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 90,20 --echelle 10,30,110,30,0.05 2>/dev/null)
[ -n "$a" ] && [ "$a" = "$b" ] && ok || ko "longueur avec son unité"
msg=$("$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 90,20 2>&1 >/dev/null)
[[ "$msg" == *"échelle par défaut"* ]] && ok || ko "échelle par défaut non dite : $msg"
# A band past the picture's edge: the lines inside are averaged (1 on white), and it is said.
"$cli" profil "$work/blanc.bmp" --origine 60,1 --direction 90,1 --lissage 3 --pixel 1e-3 >"$work/bord.txt" 2>"$work/bord.err"
python3 - "$work/bord.txt" <<'PY' && ok || ko "bande au bord"
import sys
l = [x for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[3:] if x]
assert len(l) > 100 and all(x.split("\t")[1] == "1" for x in l), l[:3]
PY
grep -q "moyenne sur 5 ligne(s)" "$work/bord.err" && ok || ko "bande au bord non dite : $(cat "$work/bord.err")"
# A line wholly outside the picture: no table at all, status 1.
"$cli" profil "$work/blanc.bmp" --origine 500,500 --direction 600,500 >"$work/vide.txt" 2>/dev/null; st=$?
[ $st -eq 1 ] && [ ! -s "$work/vide.txt" ] && ok || ko "ligne hors de l'image : $st $(head -c 80 "$work/vide.txt")"

head -c 500 /dev/urandom >"$work/bruit.jpg"
msg=$("$cli" profil "$work/bruit.jpg" --origine 1,1 --direction 5,1 2>&1 >/dev/null); [ $? -eq 3 ] && [[ "$msg" == *"Impossible de lire l'image"* ]] && ok || ko "image illisible : $msg"
# A cut PNG: our French line alone, not the image library's English words before it.
convert -size 200x100 gradient: "$work/entier.png"
head -c 600 "$work/entier.png" >"$work/coupe.png"
msg=$("$cli" profil "$work/coupe.png" --origine 1,1 --direction 5,1 2>&1 >/dev/null); st=$?
[ $st -eq 3 ] && [ "$(printf '%s\n' "$msg" | wc -l)" -eq 1 ] && [[ "$msg" == "movanu-cli : "* ]] && [[ "$msg" != *libpng* ]] && ok || ko "PNG coupé : $st '$msg'"

bilan cli_profil
