#!/usr/bin/env bash
# Both video windows on a PAL 4:3 MPEG-2 film (720 x 576 stored, pixels 16:15 wide, B-frames): a red
# ball on a circle of radius 200 square pixels over a textured scene, inside a magenta border.
# The first window tracks it with "Mesures automatiques" and "Sous-pixel"; the second is pointed
# by hand, frame after frame. In both, the radii measured across and up agree within 0.5 %, and the
# tracked positions lie within 0.2 pixel RMS of the truth.
# Run through scripts/with-xvfb.sh: pal.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

cx='(384+200*cos(2*PI*N/25))' cy='(288-200*sin(2*PI*N/25))'
cov="clip(14.5-hypot(X-$cx,Y-$cy),0,1)" bord='lt(X,4)+lt(Y,4)+gt(X,763)+gt(Y,571)' tex='(110+40*sin(X/7)*cos(Y/5))'
ffmpeg -loglevel error -y -f lavfi -i "color=c=gray:s=768x576:r=25:d=1,format=rgb24,geq=r='if($bord,255,$tex*(1-$cov)+230*$cov)':g='if($bord,0,$tex*(1-$cov)+30*$cov)':b='if($bord,255,$tex*(1-$cov)+30*$cov)'" \
  -vf "scale=720:576,setsar=16/15" -c:v mpeg2video -q:v 2 -bf 2 -g 12 -aspect 4:3 -pix_fmt yuv420p "$work/pal.mpg"

# Rows as plotvexa receives them: "t x y [sigma]" in metres, with the default scale (192 pixels a
# metre on a 768-pixel picture) and origin (the centre). MODE: suivi (every frame, sub-pixel) or main.
verifie() { # MODE
  xdotool windowfocus --sync "$fenetre"
  envoie_plotvexa
  python3 - "$work/lignes.txt" "$1" <<'PY'
import math, sys
texte = open(sys.argv[1]).read().split("\n")
entete = texte[0].split("\t")
lignes = [[float(v) for v in l.split("\t")] for l in texte[1:] if l]
assert len(lignes) == 25, len(lignes)
th = [2 * math.pi * round(l[0] * 25) / 25 for l in lignes]
x = [l[1] * 192 for l in lignes]
y = [l[2] * 192 for l in lignes]
mx, my = sum(x) / 25, sum(y) / 25
rx = sum((a - mx) * math.cos(u) for a, u in zip(x, th)) / sum(math.cos(u) ** 2 for u in th)
ry = sum((a - my) * math.sin(u) for a, u in zip(y, th)) / sum(math.sin(u) ** 2 for u in th)
print(f"{sys.argv[2]} : rayons {rx:.3f} et {ry:.3f} pixels")
assert abs(ry - rx) / rx < 0.005 and abs(rx - 200) < 2, (rx, ry)
if sys.argv[2] == "suivi":
    assert entete[-1] == "sigma", entete
    e2 = sum((a - 200 * math.cos(u)) ** 2 + (b - 200 * math.sin(u)) ** 2 for a, b, u in zip(x, y, th)) / 25
    print(f"écart RMS {math.sqrt(e2):.3f} pixel")
    assert math.sqrt(e2) <= 0.2, math.sqrt(e2)
PY
}

# 1. The first window: automatic tracking with "Sous-pixel" ticked.
"$work/movanu" "$work/pal.mpg" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[pal.mpg\]$")
[ -n "$fenetre" ] && ok || { ko "la vidéo ne s'ouvre pas"; cat "$work/out.txt"; bilan pal; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 1
read -r x0 y0 hauteur < <(cadre_flou "$work/ecran.png")
[ -n "${y0:-}" ] || { ko "image introuvable"; bilan pal; exit 1; }
mapfile -t cases < <(cases_vides "$work/ecran.png" "$y0" | tail -n 2)
[ "${#cases[@]}" -eq 2 ] && ok || { ko "cases « Mesures automatiques » et « Sous-pixel » introuvables"; bilan pal; exit 1; }
for c in "${cases[@]}"; do
  read -r bx by <<<"$c"
  xdotool mousemove "$bx" "$by" sleep 0.2 click 1 sleep 0.2
done
xdotool key alt+m
message=$(attend "^Movanu$")
[ -n "$message" ] && ok || ko "pas de demande de cible"
xdotool key Return
sleep 0.5
xdotool mousemove $((x0 + 584)) $((y0 + 288)) sleep 0.3 click 1
sleep 5
verifie suivi && ok || ko "première fenêtre : rayons ou positions du suivi"
kill -TERM "$pid"
wait "$pid"

# 2. The second window, pointed by hand on each frame once the film has played and come back to
# its first frame (the ball at (584, 288)).
"$work/movanu" --mpg "$work/pal.mpg" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[pal.mpg\]$")
[ -n "$fenetre" ] && ok || { ko "le film ne s'ouvre pas"; cat "$work/out.txt"; bilan pal; exit 1; }
xdotool windowfocus --sync "$fenetre"
for _ in $(seq 40); do
  sleep 0.5
  read -r x0 y0 _ < <(cadre_flou "$work/ecran.png")
  [ -n "${y0:-}" ] && [ "$(/usr/bin/convert "$work/ecran.png" -format "%[fx:int(255*p{$((x0 + 590)),$((y0 + 294))}.g)]" info:)" -lt 80 ] && break
done
xdotool key alt+m
sleep 0.5
for n in $(seq 0 24); do
  read -r px py < <(python3 -c "import math; n = $n; print(round(384 + 200 * math.cos(2 * math.pi * n / 25)), round(288 - 200 * math.sin(2 * math.pi * n / 25)))")
  xdotool mousemove $((x0 + px)) $((y0 + py)) sleep 0.2 click 1 sleep 0.4
done
verifie main && ok || ko "seconde fenêtre : rayons différents en x et en y"
bilan pal
