#!/usr/bin/env bash
# Our profile side by side with ImageJ's "Plot Profile" (Debian package imagej, macro mode on a
# private Xvfb): a 4000 x 3000 picture of noisy fringes, horizontal and vertical lines, averaged over
# 1, 7 and 101 lines (ImageJ's line width 2m + 1). ImageJ gives grey levels (r + g + b) / 3, rounded
# for wide lines; ours the relative intensity: they must agree within that rounding.
# Usage: bench/imagej-profil.sh [BUILD_DIR]   (needs: apt-get install imagej)
set -euo pipefail
cd "$(dirname "$0")/.."
build="${1:-build}"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
command -v imagej >/dev/null || { echo "imagej n'est pas installé (apt-get install imagej)" >&2; exit 2; }
/usr/bin/convert -size 4000x3000 xc: -fx '(1+cos(2*pi*i/37))/2*(0.3+0.6*j/h)' -attenuate 0.3 +noise Gaussian \
  -type TrueColor "$work/franges.bmp"
cas=("1000,1500 3000,1500 0" "1000,1500 3000,1500 3" "1000,1500 3000,1500 50" "2000,500 2000,2500 3")
macro="$work/profils.ijm"
echo "open(\"$work/franges.bmp\");" >"$macro"
n=0
for c in "${cas[@]}"; do
  read -r o d m <<<"$c"
  # The width applies to the selection made after it.
  echo "run(\"Line Width...\", \"line=$((2 * m + 1))\"); makeLine(${o%,*}, ${o#*,}, ${d%,*}, ${d#*,});" \
    "p = getProfile(); s = \"\"; for (i = 0; i < p.length; i++) s = s + p[i] + \"\\n\";" \
    "File.saveString(s, \"$work/ij$n.txt\");" >>"$macro"
  "$build/bin/movanu-cli" profil "$work/franges.bmp" --origine "$o" --direction "$d" --lissage "$m" --pixel 1 \
    >"$work/movanu$n.txt" 2>/dev/null
  n=$((n + 1))
done
echo 'run("Quit");' >>"$macro"
scripts/with-xvfb.sh timeout 300 java -Xmx2g -jar /usr/share/java/ij.jar -batch "$macro" >/dev/null 2>&1 || true
n=0
statut=0
for c in "${cas[@]}"; do
  python3 - "$work/ij$n.txt" "$work/movanu$n.txt" "$c" <<'PY' || statut=1
import sys
ij = [float(v) for v in open(sys.argv[1]).read().split()]
ours = {}
for ligne in open(sys.argv[2], encoding="utf-8", newline="").read().split("\r\n")[3:]:
    if ligne:
        d, v = ligne.split("\t")
        ours[round(float(d))] = float(v) * 255
# ImageJ's line runs from the origin to the direction point: our indices 0 .. len - 1.
ecart = max(abs(ours[i] - ij[i]) for i in range(len(ij)))
print(f"{sys.argv[3]:<28} {len(ij)} points, écart maximal {ecart:.3f} niveau de gris")
sys.exit(0 if ecart <= 0.5 + 1e-9 else 1)
PY
  n=$((n + 1))
done
exit $statut
