#!/usr/bin/env bash
# The intensity window on a 1366 x 768 X display, driven as a user would with xdotool: open a
# picture through the launcher and the file dialog, drag both handles, change the averaging, and
# send: plotvexa receives the profile that movanu-cli computes for the same line.
# Run through scripts/with-xvfb.sh: optique.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

# Fringes of period 20 whose contrast grows downwards (so averaging changes the values).
image_cadree "$work/franges.bmp" 300 150 "20 + 200 * (1 + math.cos(2 * math.pi * x / 20)) / 2 * y / h"

"$work/movanu" >"$work/out.txt" 2>&1 &
pid=$!
lanceur=$(attend "^Lecture d'images pour Plotvexa$")
[ -n "$lanceur" ] && ok || { ko "pas de lanceur"; cat "$work/out.txt"; bilan optique; exit 1; }
xdotool windowfocus --sync "$lanceur"
xdotool key space # "Lecture d'intensité lumineuse" has the focus
fenetre=$(attend "^Lecture d'intensité lumineuse pour Plotvexa$")
[ -n "$fenetre" ] && ok || { ko "la fenêtre d'intensité ne s'ouvre pas"; bilan optique; exit 1; }
xdotool windowfocus --sync "$fenetre"
sleep 0.5
xdotool key space # "Charger"
sleep 1.5
xdotool type --delay 20 "$work/franges.bmp"
xdotool key Return
fenetre=$(attend "^Lecture d'images pour Plotvexa \[franges.bmp\]$")
[ -n "$fenetre" ] && ok || { ko "l'image ne s'est pas chargée"; /usr/bin/import -window root "$work/ecran.png"; bilan optique; exit 1; }
sleep 0.5

# The window fits the screen.
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"

# Where the picture is, and its magnification.
read -r x0 y0 largeur < <(trouve_cadre "$work/ecran.png")
zoom=$(python3 -c "print(${largeur:-0} / 300)")
[ -n "${largeur:-}" ] && ok || { ko "image introuvable à l'écran"; bilan optique; exit 1; }
ecran() { python3 -c "print(round($x0 + $1 * $zoom), round($y0 + $2 * $zoom))"; }
glisse() { # from picture point (x1, y1) to (x2, y2)
  read -r a b < <(ecran "$1" "$2")
  read -r c d < <(ecran "$3" "$4")
  xdotool mousemove "$a" "$b" sleep 0.2 mousedown 1 sleep 0.2 mousemove $(( (a + c) / 2 )) $(( (b + d) / 2 )) sleep 0.2 \
    mousemove "$c" "$d" sleep 0.2 mouseup 1 sleep 0.3
}
# Default handles: origin (150, 75), direction (240, 75). The origin carries the direction along.
glisse 150 75 100 110
glisse 190 110 260 112

# Averaging: six tabs from "Charger" (over "Connexion") reach "Lissage".
xdotool key Tab Tab Tab Tab Tab Tab ctrl+a 3 Tab
sleep 0.5
# Back to "Plotvexa", send, and accept the page dialog.
xdotool key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space # from the scale box
sleep 1
xdotool key Return
for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
sleep 0.5
/usr/bin/import -window root "$work/apres.png"
[ -s "$work/journal.txt" ] && ok || { ko "plotvexa n'a rien reçu"; cat "$work/out.txt"; }

"$bindir/movanu-cli" profil "$work/franges.bmp" --origine 100,110 --direction 260,112 --lissage 3 \
  --echelle 60,112,240,112,0.01 --plotvexa --sep . >"$work/attendu.txt" 2>/dev/null
python3 - "$work/journal.txt" "$work/attendu.txt" <<'PY' && ok || ko "le profil reçu n'est pas celui de la ligne tracée"
import sys
def lignes(chemin):
    t = open(chemin, encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
    return [l for l in t if l.count("\t") == 1 and l.split("\t")[0][:1] in "-0123456789"]
recu, attendu = lignes(sys.argv[1]), lignes(sys.argv[2])
assert len(recu) > 100 and recu == attendu, (len(recu), len(attendu), recu[:3], attendu[:3])
PY
grep -q "^CLIP|LOAD$" "$work/journal.txt" && ok || ko "commande CLIP|LOAD absente"
grep -qF "$work/franges.bmp" "$work/journal.txt" && ok || ko "le bloc FICHIER ne nomme pas l'image"
[ -n "${MOVANU_CAPTURE:-}" ] && cp "$work/apres.png" "$MOVANU_CAPTURE"
bilan optique
