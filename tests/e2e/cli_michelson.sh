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
bilan cli_michelson
