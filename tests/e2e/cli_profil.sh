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


# A photographed double-slit pattern (red laser, gamma 2.2, vignetting, noise, centre clipped at
# 1.64 times full scale) as a JPEG, and its linear 16-bit twins; truth from the light itself.
/usr/bin/python3 "$(dirname "$0")/fentes.py" images "$work"
/usr/bin/convert -size 1600x1000 -depth 16 -endian MSB rgb:"$work/lin16.raw" "$work/lin16.png"
/usr/bin/convert -size 1600x1000 -depth 16 -endian MSB gray:"$work/gris16.raw" "$work/gris16.png"
/usr/bin/convert -size 1600x1000 -depth 16 -endian MSB gray:"$work/gris16.raw" -compress none "$work/gris16.tif"
/usr/bin/python3 "$(dirname "$0")/fentes.py" verite "$work" 500 2 >"$work/vrai.txt"
# 16 bits a channel, grey or colour, PNG or TIFF: the profile as ImageJ gives it (mean of the
# band's rows of (R+G+B)/3) to 1e-4 of full scale, faint parts included; saturation exactly.
for f in lin16.png gris16.png gris16.tif; do
  "$cli" profil "$work/$f" --origine 800,500 --direction 900,500 --lissage 2 --pixel 1 >"$work/p16.txt" 2>"$work/e16.txt"
  /usr/bin/python3 - "$work/p16.txt" "$work/vrai.txt" "$f" "$work/e16.txt" <<'PY' && ok || ko "profil 16 bits de $f"
import sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[3:] if x]
vrai = [x.split() for x in open(sys.argv[2])]
col = 2 if sys.argv[3].startswith("lin") else 3
ecart = max(abs(float(i) - float(vrai[int(float(d)) + 800][col])) for d, i in l)
faibles = [float(i) for d, i in l if float(i) < 0.03]
assert len(l) > 1500 and ecart < 1e-4 and len(faibles) > 100, (len(l), ecart, len(faibles))
satures = sum(int(v[1]) for v in vrai)
err = open(sys.argv[4], encoding="utf-8").read()
assert f"{satures} point(s) saturé(s) : une couleur y atteint 65535" in err, (satures, err)
PY
done
# The JPEG: the clipped plateau comes back at 251-254, and is counted: within 7 % of the truly
# clipped samples on every row tried, 3 % over all (255 alone misses about 30 %).
somme=0; vraie=0; pire=0
for y in 200 420 500 640; do
  for m in 0 2 6; do
    n=$("$cli" profil "$work/franges.jpg" --origine 800,$y --direction 900,$y --lissage $m --pixel 1 2>&1 >/dev/null \
      | sed -n 's/^movanu-cli : \([0-9]*\) point(s) saturé(s) : une couleur y atteint 25[0-4] ou plus, le plateau.*/\1/p')
    t=$(/usr/bin/python3 "$(dirname "$0")/fentes.py" verite "$work" $y $m | awk '{s += $2} END {print s}')
    [ -n "$n" ] || n=0
    somme=$((somme + n)); vraie=$((vraie + t))
    e=$(( (n - t) * 1000 / t )); e=${e#-}; [ $e -gt $pire ] && pire=$e
  done
done
e=$(( (somme - vraie) * 1000 / vraie )); e=${e#-}
[ $pire -le 70 ] && [ $e -le 30 ] && ok || ko "saturés du JPEG : $somme pour $vraie (pire écart $pire ‰)"
# The curve undone: a power 2.2 gives the light back where it is not clipped; the sRGB curve less so.
for courbe in "--gamma 2.2" "--lineaire"; do
  "$cli" profil "$work/franges.jpg" --origine 800,500 --direction 900,500 --lissage 2 --pixel 1 $courbe >"$work/c.txt" 2>/dev/null
  /usr/bin/python3 - "$work/c.txt" "$work/vrai.txt" >"$work/ecart_${courbe#--}" <<'PY'
import sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[3:] if x]
vrai = [x.split() for x in open(sys.argv[2])]
e = [abs(float(i) - float(vrai[int(float(d)) + 800][2])) for d, i in l if float(vrai[int(float(d)) + 800][2]) < 0.3]
print(sum(e) / len(e))
PY
done
python3 -c "import sys; g, s = float(sys.argv[1]), float(sys.argv[2]); assert g < 0.002 and s > 2 * g, (g, s)" \
  "$(cat "$work/ecart_gamma 2.2")" "$(cat "$work/ecart_lineaire")" && ok || ko "gamma 2.2 : $(cat "$work/ecart_gamma 2.2") contre sRGB $(cat "$work/ecart_lineaire")"
for g in 0 0.1 6 nan; do
  "$cli" profil "$work/blanc.bmp" --origine 60,20 --direction 90,20 --gamma $g >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "--gamma $g accepté"
done

bilan cli_profil
