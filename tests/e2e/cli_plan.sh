#!/usr/bin/env bash
# movanu-cli suivi --plan on a ball rolling away from the camera at 0.15 m/s across a board filmed
# at 25 degrees from its normal (plan_incline.py): measured in the board's plane from its four
# corners, the speed is the true one within 0.5 % over each quarter of the path; a single scale
# along the board's edge errs by more than 10 % from one end to the other. --axes turns the axes
# along an inclined plane: a disc going up a 30-degree slope at 1 m/s reads x = t, y = 0. And the
# errors.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"
export LC_ALL=C.UTF-8

eval "$(/usr/bin/python3 "$(dirname "$0")/plan_incline.py" "$work")"
vitesses() { # TEXT FILE: the speed over each quarter of the path, from straight-line fits
  python3 - "$1" <<'PY'
import math, sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")]
rows = [[float(v) for v in r[:3]] for r in l if len(r) >= 3 and r[0][:1].isdigit()]
def pente(a, b, k):
    t = [r[0] for r in rows[a:b]]
    v = [r[k] for r in rows[a:b]]
    mt, mv = sum(t) / len(t), sum(v) / len(v)
    return sum((x - mt) * (y - mv) for x, y in zip(t, v)) / sum((x - mt) ** 2 for x in t)
n = len(rows)
print(n, *("%.5f" % math.hypot(pente(k * n // 4, (k + 1) * n // 4, 1), pente(k * n // 4, (k + 1) * n // 4, 2)) for k in range(4)))
PY
}
"$cli" suivi "$work/plan.mp4" --image 0 --cible "$CIBLE" --plan "$PLAN,1,0.5" --origine "$ORIGINE" --sous-pixel --texte \
  >"$work/plan.txt" 2>"$work/err.txt" && ok || { ko "suivi --plan"; cat "$work/err.txt"; }
read -r n a b c d < <(vitesses "$work/plan.txt")
python3 -c "import sys; v = [$a, $b, $c, $d]; sys.exit(0 if $n == 80 and all(abs(x / 0.15 - 1) < 0.005 for x in v) else 1)" \
  && ok || ko "vitesses dans le plan : $n lignes, $a $b $c $d pour 0.15 m/s"
echo "dans le plan : $a $b $c $d m/s"
"$cli" suivi "$work/plan.mp4" --image 0 --cible "$CIBLE" --echelle "$ECHELLE" --origine "$ORIGINE" --sous-pixel --texte \
  >"$work/echelle.txt" 2>/dev/null
read -r n a b c d < <(vitesses "$work/echelle.txt")
python3 -c "import sys; sys.exit(0 if abs($a - $d) / 0.15 > 0.1 else 1)" && ok || ko "une seule échelle semble juste : $a $b $c $d"
echo "une seule échelle : $a $b $c $d m/s"
# Axes along a 30-degree slope (1 m = 100 pixels, 4 pixels a frame at 25 images/s).
disque='if(lte(hypot(X-(60+4*N*cos(PI/6)),Y-(200-4*N*sin(PI/6))),6),240,60)'
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=320x240:r=25:d=2,format=rgb24,geq=r='$disque':g='$disque':b='$disque'" \
  -c:v libx264 -qp 0 -pix_fmt yuv444p "$work/pente.mp4"
"$cli" suivi "$work/pente.mp4" --image 0 --cible 60,200 --origine 60,200 --echelle 0,0,100,0,1 --axes 30 --sous-pixel --texte \
  >"$work/pente.txt" 2>/dev/null && ok || ko "suivi --axes 30"
python3 - "$work/pente.txt" <<'PY' && ok || ko "axes le long de la pente"
import sys
l = [x.split("\t") for x in open(sys.argv[1], encoding="utf-8", newline="").read().split("\r\n")]
rows = [[float(v) for v in r[:3]] for r in l if len(r) >= 3 and r[0][:1].isdigit()]
assert len(rows) == 50 and all(abs(y) < 0.002 for _, _, y in rows) and all(abs(x - t) < 0.003 for t, x, _ in rows), rows[-1]
PY
# Errors: a French message and status 64.
while IFS='|' read -r cas args; do
  msg=$(eval "\"\$cli\" suivi \"\$work/plan.mp4\" --image 0 --cible \"\$CIBLE\" $args" 2>&1 >/dev/null); st=$?
  [ $st -eq 64 ] && [[ "$msg" == "movanu-cli : "* ]] && ok || ko "$cas : $st $msg"
done <<CAS
plan et échelle|--plan "$PLAN,1,0.5" --echelle "$ECHELLE"
plan et axe|--plan "$PLAN,1,0.5" --axe bd
trois coins alignés|--plan 0,0,10,10,20,20,0,30,1,0.5
largeur nulle|--plan "$PLAN,0,0.5"
neuf nombres|--plan "$PLAN,1"
angle démesuré|--axes 400
CAS
bilan cli_plan
