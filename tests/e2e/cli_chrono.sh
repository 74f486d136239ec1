#!/usr/bin/env bash
# movanu-cli chrono and suivi on films made here: a dark ball crossing a light background, a still
# film, and a red disc moving at a known speed over a textured scene, hidden for five frames.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"

# 1. Frame 0 empty, then the ball at x = 30 + 28 (n - 1) in frames 1 to 10.
ffmpeg -loglevel error -y -f lavfi -i "color=c=white:s=320x240:r=25:d=0.44,format=gray,geq=lum='if(gt(N,0)*lte(hypot(X-(30+28*(N-1)),Y-120),9),20,230)'" \
  -c:v mjpeg -q:v 2 "$work/balle.avi"
"$cli" chrono "$work/balle.avi" "$work/balle.bmp" 2>"$work/err.txt" && ok || { ko "chrono"; cat "$work/err.txt"; }
grep -q "chrono : image 10 / 10" "$work/err.txt" && ok || ko "pas de progression : $(cat "$work/err.txt")"
python3 - "$work/balle.bmp" <<'PY' && ok || ko "la balle n'est pas à ses dix places"
import struct, sys
d = open(sys.argv[1], "rb").read()
w, h = struct.unpack("<ii", d[18:26])
pas = (w * 3 + 3) & ~3
def gris(x, y):
    return d[54 + (h - 1 - y) * pas + 3 * x]
for n in range(10):
    assert gris(30 + 28 * n, 120) < 80, n
    assert gris(30 + 28 * n + 14, 120) > 180, n  # between two places
assert gris(30, 60) > 180
PY

# 2. A still film gives its first frame.
ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=160x120:r=25:d=0.4" -vf "select=eq(n\,0),loop=10:1:0" -c:v ffv1 -pix_fmt bgr0 "$work/fixe.avi"
"$cli" chrono "$work/fixe.avi" "$work/fixe.bmp" 2>/dev/null && "$cli" image "$work/fixe.avi" 0 "$work/premiere.bmp" && cmp -s "$work/fixe.bmp" "$work/premiere.bmp" && ok || ko "un film immobile ne donne pas sa première image"

# 3. A red disc of radius 10 (edges smoothed) on a textured grey scene, at 25 frames a second,
# from x = 60 at V pixels a frame, on row 240; hidden in frames 40 to 44. Lossless.
disque() {
  local v="$1" sortie="$2"
  local cx="(60+$v*N)" cov="clip(10.5-hypot(X-(60+$v*N),Y-240),0,1)*not(between(N,40,44))"
  ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=640x480:r=25:d=4,format=rgb24,geq=r='(128+50*sin(X/7)*cos(Y/5))*(1-$cov)+220*$cov':g='(128+50*sin(X/7)*cos(Y/5))*(1-$cov)+30*$cov':b='(128+50*sin(X/7)*cos(Y/5))*(1-$cov)+30*$cov'" \
    -c:v ffv1 -pix_fmt bgr0 "$sortie"
  : "$cx"
}
verifie() { # FILE V FLAG TOLERANCE
  python3 - "$@" <<'PY'
import sys
fichier, v, option, tolerance = sys.argv[1], float(sys.argv[2]), sys.argv[3], float(sys.argv[4])
lignes = [l.split("\t") for l in open(fichier, encoding="utf-8").read().replace("\r\n", "\n").split("\n")[2:] if l]
t = [float(l[0]) for l in lignes]
x = [float(l[1]) for l in lignes]
# Hidden frames 40 to 44 (1.6 s to 1.76 s) add no rows; the disc is found again at frame 45.
assert not any(1.59 < ti < 1.77 for ti in t), t
assert any(abs(ti - 1.8) < 1e-6 for ti in t), t
assert len(t) == 100 - 5, len(t)
n = len(t)
mt, mx = sum(t) / n, sum(x) / n
pente = sum((a - mt) * (b - mx) for a, b in zip(t, x)) / sum((a - mt) ** 2 for a in t)
attendu = v * 25 * 0.01  # pixels a frame x frames a second x metres a pixel
erreur = abs(pente - attendu) / attendu
assert erreur < tolerance, (pente, attendu, erreur)
if option == "--sous-pixel":
    assert lignes[0][3] is not None and len(lignes[0]) == 4
print(f"vitesse {pente:.5f} m/s pour {attendu:.5f} : écart {100 * erreur:.3f} %")
PY
}
disque 3 "$work/entier.avi"
"$cli" suivi "$work/entier.avi" --image 0 --cible 60,240 --echelle 0,0,100,0,1 --texte >"$work/entier.txt" 2>"$work/err.txt" && ok || { ko "suivi"; cat "$work/err.txt"; }
verifie "$work/entier.txt" 3 "" 0.01 && ok || ko "vitesse entière hors de 1 %"
# A grey-30 ball over grey 50: too faint a change to follow. The run says from where it lost it,
# writes the rows it has, and does not pass for a success.
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=320x240:r=25:d=1.6,format=gray,geq=lum='if(lte(hypot(X-(40+5*N),Y-120),12),30,50)'" \
  -c:v ffv1 "$work/sombre.avi"
"$cli" suivi "$work/sombre.avi" --image 0 --cible 40,120 --echelle 0,0,100,0,1 --texte >"$work/sombre.txt" 2>"$work/err.txt"
statut=$?
[ $statut -eq 1 ] && grep -q "cible perdue à partir de l'image 1 (t = 0.04 s)" "$work/err.txt" && ok || ko "cible perdue passée pour un succès (statut $statut) : $(cat "$work/err.txt")"
[ "$(tail -n +3 "$work/sombre.txt" | grep -c .)" -ge 1 ] && ok || ko "les lignes trouvées avant la perte ne sont pas écrites"
disque 2.37 "$work/fin.avi"
"$cli" suivi "$work/fin.avi" --image 0 --cible 60,240 --echelle 0,0,100,0,1 --texte --sous-pixel >"$work/fin.txt" 2>/dev/null && ok || ko "suivi --sous-pixel"
head -n 2 "$work/fin.txt" | tr -d '\r' | tr '\t' ' ' | grep -qx "t x y sigma" && ok || ko "pas de colonne sigma : $(head -n 1 "$work/fin.txt")"
verifie "$work/fin.txt" 2.37 --sous-pixel 0.002 && ok || ko "vitesse au sous-pixel hors de 0,2 %"

# The transfer text for Plotvexa, and bad arguments.
"$cli" suivi "$work/entier.avi" --image 0 --cible 60,240 2>/dev/null | grep -q "FICHIER" && ok || ko "texte de transfert"
"$cli" suivi "$work/entier.avi" --image 0 --cible 900,240 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "cible hors de l'image acceptée"
# Numbers checked before any decoding: a French message and status 64.
for args in "--echelle 0,0,3e9,5,1" "--echelle 0,0,100,0,nan" "--echelle 0,0,100,0,-1" "--echelle 0,0,inf,0,1" "--image 5000"; do
  # shellcheck disable=SC2086
  "$cli" suivi "$work/entier.avi" --cible 60,240 $(case "$args" in --image*) ;; *) echo --image 0 ;; esac) $args >/dev/null 2>"$work/err.txt"
  [ $? -eq 64 ] && grep -q "movanu-cli" "$work/err.txt" && ok || ko "suivi $args : $(cat "$work/err.txt")"
done
"$cli" chrono "$work/entier.avi" "$work/x.bmp" --debut 5000 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "début au-delà de la fin accepté"
# The output is checked before the film is read; no English from the libraries.
"$cli" chrono "$work/entier.avi" "$work/absent/x.bmp" >/dev/null 2>"$work/err.txt"; [ $? -eq 3 ] && grep -q "impossible d'écrire" "$work/err.txt" && ! grep -q "image 1 /" "$work/err.txt" && ok || ko "sortie impossible : $(cat "$work/err.txt")"
printf 'pas une vidéo' >"$work/faux.avi"
"$cli" suivi "$work/faux.avi" --image 0 --cible 1,1 >/dev/null 2>"$work/err.txt"; [ $? -eq 3 ] && ! grep -q "FFMS2" "$work/err.txt" && ok || ko "texte de la bibliothèque : $(cat "$work/err.txt")"

# 4. PAL 4:3 MPEG-2 (720 x 576 stored, pixels 16:15 wide) of a ball on a circle of radius 200 square
# pixels: shown 768 x 576, and the radii measured across and up agree within 0.5 %.
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=768x576:r=25:d=1,format=rgb24,geq=r='if(lte(hypot(X-(384+200*cos(2*PI*N/25)),Y-(288-200*sin(2*PI*N/25))),14),230,110)':g='if(lte(hypot(X-(384+200*cos(2*PI*N/25)),Y-(288-200*sin(2*PI*N/25))),14),30,110)':b='if(lte(hypot(X-(384+200*cos(2*PI*N/25)),Y-(288-200*sin(2*PI*N/25))),14),30,110)'" \
  -vf "scale=720:576,setsar=16/15" -c:v mpeg2video -q:v 2 -bf 2 -g 12 -aspect 4:3 -pix_fmt yuv420p "$work/pal.mpg"
"$cli" video-info "$work/pal.mpg" | grep -qx "taille=768x576" && "$cli" video-info "$work/pal.mpg" | grep -qx "taille-stockee=720x576" \
  && "$cli" video-info "$work/pal.mpg" | grep -qx "pixel=16:15" && ok || ko "PAL : $("$cli" video-info "$work/pal.mpg")"
rayons() { # FILE: radii across and up from the known angles 2 pi n / 25
  python3 - "$1" <<'PY'
import math, sys
L = [l.split("\t") for l in open(sys.argv[1], encoding="utf-8").read().replace("\r\n", "\n").split("\n")[2:] if l]
x = [float(l[1].replace(",", ".")) for l in L]
y = [float(l[2].replace(",", ".")) for l in L]
assert len(x) == 25, len(x)
th = [2 * math.pi * k / 25 for k in range(25)]
mx, my = sum(x) / 25, sum(y) / 25
rx = sum((a - mx) * math.cos(t) for a, t in zip(x, th)) / sum(math.cos(t) ** 2 for t in th)
ry = sum((a - my) * math.sin(t) for a, t in zip(y, th)) / sum(math.sin(t) ** 2 for t in th)
assert abs(ry - rx) / rx < 0.005 and abs(rx - 2) < 0.02, (rx, ry)
print(f"rayons {rx:.4f} et {ry:.4f} m")
PY
}
for option in "" --sous-pixel; do
  "$cli" suivi "$work/pal.mpg" --image 0 --cible 584,288 --echelle 0,0,100,0,1 --origine 384,288 --texte $option >"$work/pal.txt" 2>/dev/null \
    && rayons "$work/pal.txt" && ok || ko "PAL : rayons différents en x et en y ($option)"
done

# 5. Sub-pixel tracking beside a still disc of the target's colour, 3 pixels from the path (H.264):
# every position within 0.3 pixel of the truth, and sigma an honest uncertainty (the errors' RMS
# within the sigmas' RMS, none beyond three sigmas).
cov="clip(10.5-hypot(X-(60+3.3*N),Y-150),0,1)"; dis="clip(10.5-hypot(X-160,Y-126),0,1)"; c="max($cov,$dis)"
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=320x300:r=25:d=2,format=rgb24,geq=r='(128+50*sin(X/7)*cos(Y/5))*(1-$c)+220*$c':g='(128+50*sin(X/7)*cos(Y/5))*(1-$c)+30*$c':b='(128+50*sin(X/7)*cos(Y/5))*(1-$c)+30*$c'" \
  -c:v libx264 -crf 18 -pix_fmt yuv420p "$work/voisin.mp4"
"$cli" suivi "$work/voisin.mp4" --image 0 --cible 60,150 --echelle 0,0,1,0,1 --origine 0,0 --axe bd --texte --sous-pixel >"$work/voisin.txt" 2>/dev/null \
  && python3 - "$work/voisin.txt" <<'PY' && ok || ko "sous-pixel tiré par le disque immobile"
import sys
L = [l.split("\t") for l in open(sys.argv[1], encoding="utf-8").read().replace("\r\n", "\n").split("\n")[2:] if l]
assert len(L) == 50, len(L)
pire = 0
e2 = s2 = 0
for l in L:
    n = round(float(l[0].replace(",", ".")) * 25)
    ex = float(l[1].replace(",", ".")) - (60 + 3.3 * n)
    ey = float(l[2].replace(",", ".")) - 150
    e = (ex * ex + ey * ey) ** 0.5
    s = float(l[3].replace(",", "."))
    pire = max(pire, e)
    e2, s2 = e2 + e * e, s2 + s * s
    assert e <= 0.3, (n, ex, ey)
    assert e <= 3 * s, (n, e, s)
assert e2 <= s2, (e2, s2)
print(f"pire écart {pire:.3f} pixel, RMS {(e2 / len(L)) ** 0.5:.3f} pour sigma {(s2 / len(L)) ** 0.5:.3f}")
PY
bilan cli_chrono
