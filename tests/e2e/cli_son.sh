#!/usr/bin/env bash
# movanu-cli son-info and son-export on sounds made here with sox.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"

sox -q -n -r 11025 -c 1 -b 8 "$work/mono8.wav" synth 1 sine 440
sox -q -n -r 44100 -c 2 -b 16 "$work/stereo16.wav" synth 2 sine 440 sine 660
sox -q -n -r 44100 -c 1 -b 24 "$work/p24.wav" synth 0.1 sine 440
head -c 30 "$work/mono8.wav" >"$work/coupe.wav"

[ "$("$cli" son-info "$work/mono8.wav")" = $'fech=11025\nbits=8\nvoies=1\nechantillons=11025\ntronque=1' ] && ok || ko "mono8 : $("$cli" son-info "$work/mono8.wav")"
[ "$("$cli" son-info "$work/stereo16.wav" | sed -n 3,4p)" = $'voies=2\nechantillons=88200' ] && ok || ko "stereo16"
msg=$("$cli" son-info "$work/p24.wav" 2>&1); [ $? -eq 3 ] && [[ "$msg" == *"Format du fichier WAV non reconnu"* ]] && ok || ko "24 bits : $msg"
msg=$("$cli" son-info "$work/coupe.wav" 2>&1); [ $? -eq 3 ] && [[ "$msg" == *"Format incorrect"* ]] && ok || ko "coupé : $msg"
"$cli" son-info "$work/absent.wav" >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "absent"

# Default selection of 88200 frames: the centred 32768, step 1 at 44100 Hz, 32768 rows.
out=$("$cli" son-export "$work/stereo16.wav" --stereo --sep .)
[ "$(printf '%s' "$out" | sed -n 2p | tr -d '\r')" = "Acquisition à fech=44100 Hz" ] && ok || ko "titre"
[ "$(printf '%s' "$out" | grep -c $'^[0-9.E-]*\t-\\?[0-9]*\t-\\?[0-9]*\r$')" -eq 32768 ] && ok || ko "nombre de lignes"
printf '%s' "$out" | grep -q $'^&1 ANALOG\r$' && ok || ko "ANALOG"
printf '%s' "$out" | grep -q $'^&1 FICHIER\r$' && ok || ko "FICHIER"
[ "$("$cli" son-export "$work/stereo16.wav" --debut 0 --fin 40000 | sed -n 2p | tr -d "\r")" = "Acquisition à fech=22050 Hz" ] && ok || ko "pas de 2"
[ "$("$cli" son-export "$work/mono8.wav" --texte --debut 0 --fin 2 | head -n 2 | tr -d '\r')" = $'t\tson\ns\t' ] && ok || ko "fichier texte"
[ "$("$cli" son-export "$work/mono8.wav" --texte --debut 0 --fin 9 | wc -l)" -eq 12 ] && ok || ko "lignes du fichier texte"
"$cli" son-export "$work/mono8.wav" --debut 50 --fin 10 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "sélection inversée"

bilan cli_son
