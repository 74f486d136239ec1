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
disque 2.37 "$work/fin.avi"
"$cli" suivi "$work/fin.avi" --image 0 --cible 60,240 --echelle 0,0,100,0,1 --texte --sous-pixel >"$work/fin.txt" 2>/dev/null && ok || ko "suivi --sous-pixel"
head -n 2 "$work/fin.txt" | tr -d '\r' | tr '\t' ' ' | grep -qx "t x y sigma" && ok || ko "pas de colonne sigma : $(head -n 1 "$work/fin.txt")"
verifie "$work/fin.txt" 2.37 --sous-pixel 0.002 && ok || ko "vitesse au sous-pixel hors de 0,2 %"

# The transfer text for Plotvexa, and bad arguments.
"$cli" suivi "$work/entier.avi" --image 0 --cible 60,240 2>/dev/null | grep -q "FICHIER" && ok || ko "texte de transfert"
"$cli" suivi "$work/entier.avi" --image 0 --cible 900,240 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "cible hors de l'image acceptée"
"$cli" chrono "$work/entier.avi" "$work/x.bmp" --debut 5000 >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "début au-delà de la fin accepté"
bilan cli_chrono
