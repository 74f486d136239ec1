#!/usr/bin/env bash
# The video window on a 1366 x 768 X display, driven with xdotool: a phone-like MP4 (H.264 with
# B-frames, 30 frames a second, filmed in portrait: 90° rotation in its metadata) opened from the
# command line; "Mesures", a click on the ball in five frames, "Plotvexa": the table shows five
# rows and plotvexa receives them.
# Run through scripts/with-xvfb.sh: video_telephone.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# Coded landscape 320 x 240, shown portrait 240 x 320 as ffmpeg shows it: coded (X, Y) is upright
# (Y, 319 - X). A dark ball moving 10 coded pixels left a frame falls 10 pixels a frame in the
# upright picture, from (120, 39); a magenta border shows where the picture lies.
film_telephone "$work/telephone.mp4" 2

"$work/movanu" "$work/telephone.mp4" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[telephone.mp4\]$")
[ -n "$fenetre" ] && ok || { ko "la vidéo ne s'ouvre pas"; cat "$work/out.txt"; bilan video_telephone; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 1
# The picture: the first magenta-ish pixel (the film is lossy) and the height of its left side.
read -r x0 y0 hauteur < <(cadre_flou "$work/ecran.png")
[ -n "${y0:-}" ] && ok || { ko "image introuvable"; bilan video_telephone; exit 1; }
[ "$hauteur" -ge 310 ] && [ "$hauteur" -le 330 ] && ok || ko "l'image n'est pas debout : $hauteur pixels de haut"
xdotool key alt+m
sleep 0.5
# The ball at (120, 39 + 10 n) of the upright picture in frame n.
for n in 0 1 2 3 4; do
  xdotool mousemove $((x0 + 120)) $((y0 + 39 + 10 * n)) sleep 0.3 click 1 sleep 0.6
done
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
xdotool key alt+p
sleep 1
xdotool key Return # page dialog
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
python3 - "$work/journal.txt" <<'PY' && ok || ko "plotvexa n'a pas reçu les cinq points"
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\t"))
lignes = []
for l in t[i + 2:]:
    if l.startswith("&") or not l:
        break
    lignes.append([float(v.replace(",", ".")) for v in l.split("\t")])
assert len(lignes) == 5, lignes
# One frame (1/30 s) apart; the ball falls the same distance each frame.
for a, b in zip(lignes, lignes[1:]):
    assert abs((b[0] - a[0]) - 1 / 30) < 2e-3, (a, b)
dy = [b[2] - a[2] for a, b in zip(lignes, lignes[1:])]
assert all(abs(d - dy[0]) < 1e-9 + abs(dy[0]) * 0.01 for d in dy) and dy[0] != 0, dy
dx = [b[1] - a[1] for a, b in zip(lignes, lignes[1:])]
assert all(abs(d) < 1e-9 for d in dx), dx
PY
bilan video_telephone
