#!/usr/bin/env bash
# Pitch on recordings as a class makes them (tests/e2e/sons_reels.py, truth known exactly):
# son-periodes within 0.1 % on a sung vowel, a whole decaying string and a fork in noise; son-hauteur
# following a vibrato (depth and rate within 2 %) and a glide (its law within 0.5 %), and saying
# when there is no pitch at all.
# Use: cli_hauteur.sh MOVANU_CLI
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"
sons="$(dirname "$0")/sons_reels.py"
"$sons" fabrique "$work" || { ko "fixtures"; bilan cli_hauteur; exit 1; }
proche() { awk -v v="$1" -v a="$2" -v e="$3" 'BEGIN { exit !(v != "" && v >= a * (1 - e) && v <= a * (1 + e)) }'; }

for cas in "voyelle 120" "corde 110" "diapason 440"; do
  set -- $cas
  out=$("$cli" son-periodes "$work/$1.wav")
  v=$(printf '%s\n' "$out" | sed -n 's/^frequence=//p')
  proche "$v" "$2" 0.001 && ok || ko "son-periodes $1 : $out"
done

"$cli" son-hauteur "$work/voyelle.wav" --texte >"$work/voyelle.txt" && ok || ko "son-hauteur voyelle"
read -r moyenne profondeur cadence < <("$sons" vibrato "$work/voyelle.txt")
proche "$moyenne" 120 0.001 && proche "$profondeur" 2.4 0.02 && proche "$cadence" 5.5 0.02 && ok \
  || ko "vibrato : moyenne $moyenne, profondeur $profondeur Hz, cadence $cadence Hz"
"$cli" son-hauteur "$work/glissando.wav" --texte --pas 20 >"$work/glissando.txt" && ok || ko "son-hauteur glissando"
read -r pente origine < <("$sons" droite "$work/glissando.txt")
proche "$pente" 300 0.005 && proche "$origine" 200 0.005 && ok || ko "glissando : f = $origine + $pente t"
# One row per 20 ms over the 2 s glide, less the half frames at both ends.
lignes=$(($(wc -l <"$work/glissando.txt") - 2))
[ "$lignes" -ge 95 ] && [ "$lignes" -le 100 ] && ok || ko "glissando : $lignes lignes"

# For Plotvexa: a "Hauteur" page of t (s) and f (Hz), naming the sound's file.
out=$("$cli" son-hauteur "$work/corde.wav" --fin 44100 --sep .)
printf '%s' "$out" | grep -q $'^Hauteur\r$' && printf '%s' "$out" | grep -q $'^&1 FICHIER\r$' && ok || ko "transfert de la hauteur"
# Noise and silence have no pitch: status 1 and the reason.
sox -V1 -q -n -r 44100 -b 16 "$work/bruit.wav" synth 1 whitenoise vol 0.5
sox -V1 -q -n -r 44100 -b 16 "$work/silence.wav" trim 0 1
for f in bruit silence; do
  msg=$("$cli" son-hauteur "$work/$f.wav" 2>&1 >/dev/null); st=$?
  [ $st -eq 1 ] && [[ "$msg" == *"aucune hauteur"* ]] && ok || ko "$f : $st $msg"
done
"$cli" son-hauteur "$work/corde.wav" --pas 0 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "--pas 0 accepté"
bilan cli_hauteur
