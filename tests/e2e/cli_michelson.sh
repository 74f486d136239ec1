#!/usr/bin/env bash
# movanu-cli michelson on films made with ffmpeg: two halves whose levels follow a sine and a
# cosine of the frame number (two points in quadrature, 1/25 of a fringe a frame), read at the
# film's own frame times; and the errors.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"
export LC_ALL=C.UTF-8

ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=320x240:r=25:d=2,format=rgb24,geq=r='if(lt(X,160),128+90*sin(2*PI*N/25),128+90*cos(2*PI*N/25))':g='if(lt(X,160),128+90*sin(2*PI*N/25),128+90*cos(2*PI*N/25))':b='if(lt(X,160),128+90*sin(2*PI*N/25),128+90*cos(2*PI*N/25))'" \
  -c:v libx264 -qp 0 -pix_fmt yuv444p "$work/anneaux.mp4"

"$cli" michelson "$work/anneaux.mp4" --point 80,120 --point 240,120 --compter --texte >"$work/t.txt" 2>"$work/err.txt" \
  && ok || { ko "michelson"; cat "$work/err.txt"; }
python3 - "$work/t.txt" <<'PY' && ok || ko "colonnes, temps et franges"
import math, sys
l = [x for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n") if x]
assert l[0] == "t\tNa\tLaser\tFranges" and l[1] == "s\t\t\t", l[:2]
rows = [[float(v) for v in x.split("\t")] for x in l[2:]]
assert len(rows) == 50, len(rows)
# Each frame once, at its own time.
assert all(abs(r[0] - 0.04 * k) < 1e-6 for k, r in enumerate(rows)), [r[0] for r in rows[:3]]
# The 3 x 3 reading of the film's level (video levels, 16 for black).
def attendu(v):
    y = 16 + v * 219 / 255
    return (9 * y - 144) / 2115
for k, r in enumerate(rows):
    assert abs(r[1] - attendu(128 + 90 * math.sin(2 * math.pi * k / 25))) < 0.02, (k, r)
    assert abs(r[2] - attendu(128 + 90 * math.cos(2 * math.pi * k / 25))) < 0.02, (k, r)
# 49 frames of 1/25 of a fringe each.
assert abs(abs(rows[-1][3]) - 49 / 25) < 0.05, rows[-1]
PY
"$cli" michelson "$work/anneaux.mp4" --point 80,120 >"$work/p.txt" 2>/dev/null
grep -q $'^t\tNa\r$' "$work/p.txt" && ! grep -q "Laser" "$work/p.txt" && ok || ko "un seul point : pas de colonne laser"

# Two points on the same phase: the count says nothing, and the user is told what to do.
msg=$("$cli" michelson "$work/anneaux.mp4" --point 80,120 --point 100,120 --compter 2>&1 >/dev/null)
[[ "$msg" == *"Points trop loin de la quadrature (déphasage 0°)"* ]] && ok || ko "points en phase : $msg"

"$cli" michelson "$work/anneaux.mp4" --point 0,120 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "point au bord"
"$cli" michelson "$work/anneaux.mp4" --point 80,120 --compter >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "compter sans deux points"
"$cli" michelson "$work/absent.mp4" --point 80,120 >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "film absent"
# A mirror that speeds up after two seconds until it moves too fast for the frame rate (the step
# grows by 0.02 fringe a frame, passing 0.4 fringe at frame 69): the count holds up to there, says
# from when it cannot follow, status 1, and its column is left empty from there while the
# intensities all go out.
phase='(if(lt(N,50),0.04*N,2+0.04*(N-50)+0.01*(N-50)*(N-50)))'
niveau="if(lt(X,160),128+90*sin(2*PI*$phase),128+90*cos(2*PI*$phase))"
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=320x240:r=25:d=3.2,format=rgb24,geq=r='$niveau':g='$niveau':b='$niveau'" \
  -c:v libx264 -qp 0 -pix_fmt yuv444p "$work/rapide.mp4"
"$cli" michelson "$work/rapide.mp4" --point 80,120 --point 240,120 --compter --texte >"$work/r.txt" 2>"$work/err.txt"
st=$?
[ $st -eq 1 ] && grep -q "comptage impossible à partir de t = 2.76 s" "$work/err.txt" && ok || ko "passage trop rapide : statut $st, $(cat "$work/err.txt")"
python3 - "$work/r.txt" <<'PY' && ok || ko "colonne des franges après le passage trop rapide"
import sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[2:] if x]
assert len(l) == 80, len(l)
assert all(r[3] != "" for r in l[:69]) and all(r[3] == "" and r[1] != "" for r in l[69:]), [r[3] for r in l[64:72]]
assert abs(abs(float(l[68][3])) - 5.96) < 0.05, l[68]
PY

# Rings as a webcam films them (MJPEG 640 x 480, 30 images/s): the gain drifting 30 %, noise,
# a 7 Hz vibration of 0.1 fringe, points 60 degrees apart, 12.5 fringes forward then 4.25 back.
# The count follows the true phase within 0.05 fringe on every frame.
/usr/bin/python3 "$(dirname "$0")/michelson_webcam.py" derive "$work/derive.avi" "$work/derive.txt"
"$cli" michelson "$work/derive.avi" --point 470,240 --point 320,78 --compter --texte >"$work/d.txt" 2>"$work/err.txt" \
  && ok || { ko "film de webcam : statut $?"; cat "$work/err.txt"; }
python3 - "$work/d.txt" "$work/derive.txt" <<'PY' && ok || ko "compte sur le film de webcam"
import sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[2:] if x]
vrai = [[float(v) for v in x.split()] for x in open(sys.argv[2])]
assert len(l) == len(vrai) == 510, (len(l), len(vrai))
compte = [float(r[3]) for r in l]
sens = 1 if compte[330] > 0 else -1  # the sign depends on which point leads
ecarts = [abs(sens * c - v[1]) for c, v in zip(compte, vrai)]
assert max(ecarts) < 0.05, (max(ecarts), ecarts.index(max(ecarts)))
assert abs(sens * compte[-1] - vrai[-1][1]) < 0.05 and abs(vrai[-1][1] - 8.25) < 0.11, (compte[-1], vrai[-1])
PY
# The same rings at 15 images/s with a passage too fast to follow: from the first frame whose step
# reaches 0.4 fringe (t = 1.667 s) the count is not given, status 1.
/usr/bin/python3 "$(dirname "$0")/michelson_webcam.py" rapide "$work/rapide.avi" "$work/rapide.txt"
"$cli" michelson "$work/rapide.avi" --point 470,240 --point 320,78 --compter --texte >"$work/r2.txt" 2>"$work/err.txt"
st=$?
[ $st -eq 1 ] && grep -q "comptage impossible à partir de t = 1.6666" "$work/err.txt" && ok \
  || ko "passage trop rapide à 15 images/s : statut $st, $(cat "$work/err.txt")"
python3 - "$work/r2.txt" <<'PY' && ok || ko "colonne des franges du passage trop rapide"
import sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")[2:] if x]
assert len(l) == 75 and all(r[3] != "" for r in l[:25]) and all(r[3] == "" for r in l[25:]), [r[3] for r in l[20:30]]
PY
bilan cli_michelson
