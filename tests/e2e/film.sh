#!/usr/bin/env bash
# The second video window on a 1366 x 768 X display, driven with xdotool: the launcher's "MPG"
# button opens it; then "movanu --mpg" opens a phone-like MP4 (H.264 with B-frames, 30 frames a
# second, 90° rotation in its metadata) that plays once at half speed; "Mesures", a click on the
# ball in five frames, "Plotvexa": plotvexa receives five rows one frame apart from t = 0.
# Run through scripts/with-xvfb.sh: film.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# 1. The launcher's button.
"$work/movanu" >"$work/out.txt" 2>&1 &
pid=$!
lanceur=$(attend "^Lecture d'images pour Plotvexa$")
[ -n "$lanceur" ] && ok || { ko "pas de lanceur"; cat "$work/out.txt"; bilan film; exit 1; }
xdotool windowfocus --sync "$lanceur"
xdotool key Tab Tab Tab Tab Tab space # from "Lecture d'intensité lumineuse" to "MPG"
fenetre=$(attend "^Lecture de fichier AVI pour Plotvexa$")
[ -n "$fenetre" ] && ok || ko "le bouton MPG n'ouvre pas la fenêtre"
kill -TERM "$pid"
wait "$pid"

# 2. A film from the command line. Coded landscape 320 x 240, shown portrait 240 x 320: the dark
# ball falls 10 pixels a frame in the upright picture, from (120, 39), inside a magenta border.
film_telephone "$work/telephone.mp4" 1.5

"$work/movanu" --mpg "$work/telephone.mp4" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture de fichier video pour Plotvexa \[telephone.mp4\]$")
[ -n "$fenetre" ] && ok || { ko "le film ne s'ouvre pas"; cat "$work/out.txt"; bilan film; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
# 45 frames at half speed: 3 s of play, then back to the first frame.
sleep 4
xdotool windowfocus --sync "$fenetre"
sleep 0.5
# The picture: the first magenta-ish pixel (the film is lossy) and the height of its left side.
read -r x0 y0 hauteur < <(cadre_flou "$work/ecran.png")
[ -n "${y0:-}" ] && ok || { ko "image introuvable"; bilan film; exit 1; }
[ "$hauteur" -ge 310 ] && [ "$hauteur" -le 330 ] && ok || ko "l'image n'est pas debout : $hauteur pixels de haut"
xdotool key alt+m
sleep 0.5
for n in 0 1 2 3 4; do
  xdotool mousemove $((x0 + 120)) $((y0 + 39 + 10 * n)) sleep 0.3 click 1 sleep 0.6
done
[ -n "${MOVANU_CAPTURE:-}" ] && /usr/bin/import -window root "$MOVANU_CAPTURE"
xdotool key alt+p
sleep 1
xdotool key Return # page dialog
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
python3 - "$work/journal.txt" <<'PY' && ok || { ko "plotvexa n'a pas reçu les cinq points"; cat "$work/journal.txt"; }
import sys
t = open(sys.argv[1], encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
i = next(k for k, l in enumerate(t) if l.startswith("t\t"))
lignes = []
for l in t[i + 2:]:
    if l.startswith("&") or not l:
        break
    lignes.append([float(v.replace(",", ".")) for v in l.split("\t")])
assert len(lignes) == 5, lignes
assert abs(lignes[0][0]) < 1e-9, lignes  # "Mesures" pressed on the first row's frame
for a, b in zip(lignes, lignes[1:]):
    assert abs((b[0] - a[0]) - 1 / 30) < 2e-3, (a, b)
dy = [b[2] - a[2] for a, b in zip(lignes, lignes[1:])]
assert all(abs(d - dy[0]) < 1e-9 + abs(dy[0]) * 0.01 for d in dy) and dy[0] != 0, dy
assert all(abs(b[1] - a[1]) < 1e-9 for a, b in zip(lignes, lignes[1:])), lignes
PY
bilan film
