#!/usr/bin/env bash
# The first video window on a 1366 x 768 screen with a portrait phone film (1080 x 1920, taller than
# the screen): it opens fitted to the window; at 1/2 (Ctrl++ from the fit) and again at 1, five
# clicks on the ball reach plotvexa with the frame pixels clicked.
# Run through scripts/with-xvfb.sh: zoom.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# A dark ball of radius 20 at (300 + 20 n, 200 + 20 n) in frame n, inside a magenta border 16 pixels wide.
bord='lt(X,16)+lt(Y,16)+gt(X,1063)+gt(Y,1903)' balle='lte(hypot(X-(300+20*N),Y-(200+20*N)),20)'
ffmpeg -loglevel error -y -f lavfi -i "color=c=white:s=1080x1920:r=30:d=0.2,format=rgb24,geq=r='if($bord,255,if($balle,20,235))':g='if($bord,0,if($balle,20,235))':b='if($bord,255,if($balle,20,235))'" \
  -c:v libx264 -bf 2 -pix_fmt yuv420p "$work/portrait.mp4"

essai() { # NAME STEPS: Ctrl++ presses from the fit; REDUCTION: source pixels per view pixel then
  local nom="$1" pas="$2" r="$3"
  "$work/movanu" "$work/portrait.mp4" >"$work/out.txt" 2>&1 &
  pid=$!
  fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[portrait.mp4\]$")
  [ -n "$fenetre" ] || { ko "$nom : la vidéo ne s'ouvre pas"; cat "$work/out.txt"; return; }
  xdotool windowfocus --sync "$fenetre"
  sleep 1
  read -r _ _ hauteur < <(cadre_flou "$work/ecran.png")
  [ "${hauteur:-0}" -le 768 ] && [ "${hauteur:-0}" -ge 400 ] && ok || ko "$nom : le film n'est pas ajusté à la fenêtre (${hauteur:-?} pixels de haut)"
  for _ in $(seq "$pas"); do xdotool key ctrl+plus; sleep 0.3; done
  sleep 0.5
  read -r x0 y0 hauteur < <(cadre_flou "$work/ecran.png")
  [ -n "${y0:-}" ] || { ko "$nom : image introuvable"; return; }
  xdotool key alt+m
  sleep 0.5
  for n in 0 1 2 3 4; do
    xdotool mousemove $((x0 + (300 + 20 * n) / r)) $((y0 + (200 + 20 * n) / r)) sleep 0.3 click 1 sleep 0.5
  done
  envoie_plotvexa
  # The default scale: 270 pixels a metre (a quarter of the width), origin at the centre (540, 960).
  python3 - "$work/lignes.txt" <<'PY' && ok || { ko "$nom : plotvexa n'a pas reçu les pixels cliqués"; cat "$work/journal.txt"; }
lignes = [[float(v) for v in l.split("\t")] for l in open(__import__("sys").argv[1]).read().split("\n")[1:] if l]
assert len(lignes) == 5, lignes
for n, l in enumerate(lignes):
    x, y = 540 + l[1] * 270, 960 - l[2] * 270
    # Sent to the millimetre (0.27 pixel): each row is the pixel clicked, not a neighbour.
    assert abs(x - (300 + 20 * n)) < 0.3 and abs(y - (200 + 20 * n)) < 0.3, (n, x, y)
PY
  kill -TERM "$pid"
  wait "$pid"
}

# The fit is 1/4 (1/3 would be 640 pixels high); two steps give 1/2, three give 1.
essai "1/2" 2 2
essai "1" 3 1
bilan zoom
