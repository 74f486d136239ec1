#!/usr/bin/env bash
# A 16-bit picture opened from the command line in the intensity window ("movanu --outil optique"):
# the window says it reads 16 bits, and what reaches plotvexa is the full-depth profile that
# movanu-cli computes for the same line, with the light's curve undone by a power 2.2 or not.
# Run through scripts/with-xvfb.sh: optique_profond.sh BINDIR
. "$(dirname "$0")/preparation.sh" "$1"

/usr/bin/python3 "$(dirname "$0")/fentes.py" images "$work"
/usr/bin/convert -size 1600x1000 -depth 16 -endian MSB rgb:"$work/lin16.raw" "$work/lin16.png"

"$work/movanu" --outil optique "$work/lin16.png" >"$work/out.txt" 2>&1 &
pid=$!
fenetre=$(attend "^Lecture d'images pour Plotvexa \[lin16.png\]$")
[ -n "$fenetre" ] && ok || { ko "l'image ne s'ouvre pas dans la fenêtre d'intensité"; cat "$work/out.txt"; bilan optique_profond; exit 1; }
tient_a_l_ecran "$fenetre" && ok || ko "la fenêtre dépasse de l'écran"
xdotool windowfocus --sync "$fenetre"
sleep 0.8
/usr/bin/import -window root "$work/ecran.png"
[ -n "${MOVANU_CAPTURE:-}" ] && cp "$work/ecran.png" "$MOVANU_CAPTURE"
# "1600x1000 (16 bits)" under the picture, read off the screen.
tesseract "$work/ecran.png" - 2>/dev/null | grep -q "1600x1000 (16 bits)" && ok || ko "la profondeur n'est pas dite"

# The window's default line and scale: origin (800, 500), direction (1280, 500), 1 cm from
# (320, 750) to (1280, 750).
attendu() {
  "$bindir/movanu-cli" profil "$work/lin16.png" --origine 800,500 --direction 1280,500 \
    --echelle 320,750,1280,750,0.01 --plotvexa --sep . "$@" >"$work/attendu.txt" 2>/dev/null
}
compare() {
  python3 - "$work/journal.txt" "$work/attendu.txt" <<'PY'
import sys
def lignes(chemin):
    t = open(chemin, encoding="utf-8", newline="").read().replace("\r\n", "\n").split("\n")
    return [l for l in t if l.count("\t") == 1 and l.split("\t")[0][:1] in "-0123456789"]
recu, attendu = lignes(sys.argv[1]), lignes(sys.argv[2])
assert len(recu) > 1500 and recu == attendu, (len(recu), len(attendu), recu[:3], attendu[:3])
faibles = [l for l in recu if 0 < float(l.split("\t")[1]) < 0.03 and float(l.split("\t")[1]) * 255 % 1 > 0.01]
assert len(faibles) > 100, len(faibles)  # faint light finer than 8 bits can say
PY
}
read -r px py < <(position_texte "$work/ecran.png" Plotvexa)
[ -n "${px:-}" ] && ok || { ko "bouton Plotvexa introuvable"; bilan optique_profond; exit 1; }
envoie() {
  : >"$work/journal.txt"
  xdotool mousemove "$px" "$py" click 1
  sleep 1
  xdotool key Return # page dialog
  for _ in $(seq 100); do [ -s "$work/journal.txt" ] && break; sleep 0.1; done
  sleep 0.5
}
envoie
attendu
compare && ok || { ko "le profil 16 bits reçu n'est pas celui de movanu-cli"; head -c 600 "$work/journal.txt"; }
xdotool windowraise "$fenetre" windowfocus --sync "$fenetre" # plotvexa came over it
sleep 0.5
# "Intensité linéaire" with a power 2.2: the box's lowest step is sRGB, each step up 0.1.
read -r lx ly < <(position_texte "$work/ecran.png" linéaire)
xdotool mousemove $((lx - 70)) "$ly" click 1 sleep 0.5
/usr/bin/import -window root "$work/coche.png"
read -r gx gy < <(position_texte "$work/coche.png" sRGB)
[ -n "${gx:-}" ] && ok || ko "boîte de la courbe introuvable"
xdotool mousemove "${gx:-0}" "${gy:-0}" click 1 sleep 0.3
xdotool key --delay 30 --repeat 21 Up
sleep 0.5
/usr/bin/import -window root "$work/gamma.png"
[ -n "${MOVANU_CAPTURE:-}" ] && cp "$work/gamma.png" "${MOVANU_CAPTURE%.png}-gamma.png"
envoie
attendu --gamma 2.2
compare && ok || { ko "le profil en gamma 2.2 reçu n'est pas celui de movanu-cli"; head -c 600 "$work/journal.txt"; }
bilan optique_profond
