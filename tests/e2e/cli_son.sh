#!/usr/bin/env bash
# movanu-cli son-info and son-export on sounds made here with sox.
set -u
cli="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"

sox -V1 -q -n -r 11025 -c 1 -b 8 "$work/mono8.wav" synth 1 sine 440
sox -V1 -q -n -r 44100 -c 2 -b 16 "$work/stereo16.wav" synth 2 sine 440 sine 660
sox -V1 -q -n -r 44100 -c 1 -b 24 "$work/p24.wav" synth 0.1 sine 440
head -c 30 "$work/mono8.wav" >"$work/coupe.wav"

[ "$("$cli" son-info "$work/mono8.wav")" = $'fech=11025\nbits=8\nvoies=1\nechantillons=11025\ntronque=1\necretes=0' ] && ok || ko "mono8 : $("$cli" son-info "$work/mono8.wav")"
[ "$("$cli" son-info "$work/stereo16.wav" | sed -n 3,4p)" = $'voies=2\nechantillons=88200' ] && ok || ko "stereo16"

# Every coding a recorder or an editor writes, read with its rate, width, channels and length; a
# four-channel file is four tones, each channel read alone with --voie.
sox -V1 -q -n -r 44100 -c 1 -e floating-point -b 32 "$work/flottant.wav" synth 0.1 sine 440
sox -V1 -q -n -r 48000 -c 2 -e signed -b 32 "$work/entier32.wav" synth 0.25 sine 440 vol 0.5
sox -V1 -q -n -r 8000 -c 1 -e a-law "$work/loiA.wav" synth 0.5 sine 440
sox -V1 -q -n -r 8000 -c 1 -e u-law "$work/loiMu.wav" synth 0.5 sine 440
sox -V1 -q -n -r 48000 -c 4 -b 16 "$work/quatre.wav" synth 1 sine 200 sine 400 sine 600 sine 800 vol 0.5
# A tone at twice full scale in floating point, as an editor writes it: clipped once read.
sox -V1 -q -n -r 8000 -c 1 -e floating-point -b 32 "$work/ecrete.wav" synth 0.5 sine 100 gain 6 2>/dev/null
# A 1 kHz tone whose comment holds "data" at an odd offset, then a fact chunk, before its samples.
python3 - "$work/commentaire.wav" <<'PY'
import math, struct, sys
def morceau(i, c):
    return i + struct.pack('<I', len(c)) + c + (b'\0' if len(c) % 2 else b'')
fmt = struct.pack('<HHIIHH', 1, 1, 44100, 88200, 2, 16)
echantillons = b''.join(struct.pack('<h', round(16000 * math.sin(2 * math.pi * 1000 * i / 44100))) for i in range(44100))
info = morceau(b'LIST', b'INFO' + morceau(b'ICMT', b'xdata sans samples'))
corps = b'WAVE' + morceau(b'fmt ', fmt) + info + morceau(b'fact', struct.pack('<I', 44100)) + morceau(b'data', echantillons)
open(sys.argv[1], 'wb').write(b'RIFF' + struct.pack('<I', len(corps)) + corps)
PY
while read -r f attendu; do
  [ "$("$cli" son-info "$work/$f.wav" | paste -sd ' ')" = "$attendu" ] && ok || ko "son-info $f : $("$cli" son-info "$work/$f.wav" 2>&1 | tr '\n' ' ')"
done <<'TABLE'
p24 fech=44100 bits=24 voies=1 echantillons=4410 tronque=1 ecretes=0
flottant fech=44100 bits=32 voies=1 echantillons=4410 tronque=1 ecretes=0
entier32 fech=48000 bits=32 voies=2 echantillons=12000 tronque=1 ecretes=0
loiA fech=8000 bits=8 voies=1 echantillons=4000 tronque=1 ecretes=0
loiMu fech=8000 bits=8 voies=1 echantillons=4000 tronque=1 ecretes=0
quatre fech=48000 bits=16 voies=4 echantillons=48000 tronque=1 ecretes=0 voie=1
commentaire fech=44100 bits=16 voies=1 echantillons=44100 tronque=1 ecretes=0
TABLE
n=$("$cli" son-info "$work/ecrete.wav" | sed -n 's/^ecretes=//p')
[ "${n:-0}" -gt 1000 ] && ok || ko "ton écrêté : $n échantillons à pleine échelle"
for cas in "p24 440" "flottant 440" "entier32 440" "loiA 440" "loiMu 440" "commentaire 1000" \
  "quatre 200 --voie 1" "quatre 400 --voie 2" "quatre 600 --voie 3" "quatre 800 --voie 4"; do
  set -- $cas
  f=$1 attendu=$2
  shift 2
  v=$("$cli" son-periodes "$work/$f.wav" "$@" | sed -n 's/^frequence=//p')
  awk -v v="$v" -v a="$attendu" 'BEGIN { exit !(v != "" && v > a * 0.999 && v < a * 1.001) }' && ok || ko "son-periodes $cas : $v"
done
msg=$("$cli" son-info "$work/quatre.wav" --voie 5 2>&1); [ $? -eq 3 ] && [[ "$msg" == *"Voie 5 absente : le fichier a 4 voies"* ]] && ok || ko "voie 5 : $msg"
"$cli" son-info "$work/quatre.wav" --voie 0 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "voie 0 acceptée"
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

# son-periodes on what real recordings hold: each with the frequency found (within 0.1 %) or the
# reason there is none (status 1).
sox -V1 -q -n -r 44100 -b 16 "$work/ton.wav" synth 1 sine 440 vol 0.5
sox -V1 -q -n -r 44100 -b 16 "$work/bruit.wav" synth 1 whitenoise vol 0.05
sox -V1 -q -m "$work/ton.wav" "$work/bruit.wav" "$work/bruite.wav"
sox -V1 -q -n -r 44100 -b 16 "$work/continu.wav" synth 1 sine 440 vol 0.1 dcshift 0.3
sox -V1 -q -n -r 44100 -b 16 "$work/h3.wav" synth 1 sine 1320 vol 0.4
sox -V1 -q -m "$work/ton.wav" "$work/h3.wav" "$work/harmonique.wav"
sox -V1 -q -n -r 44100 -b 16 "$work/claque.wav" synth 0.05 whitenoise vol 0.9
sox -V1 -q -n -r 44100 -b 16 "$work/calme.wav" synth 1 sine 440 vol 0.01
sox -V1 -q "$work/claque.wav" "$work/calme.wav" "$work/claque_calme.wav"
sox -V1 -q -n -r 44100 -b 16 "$work/blanc.wav" synth 1 whitenoise vol 0.5
frequence() { "$cli" son-periodes "$@" | sed -n 's/^frequence=//p'; }
for f in bruite continu harmonique; do
  v=$(frequence "$work/$f.wav")
  awk -v v="$v" 'BEGIN { exit !(v != "" && v > 439.56 && v < 440.44) }' && ok || ko "$f : $v"
done
v=$(frequence "$work/claque_calme.wav" --debut 4410)
awk -v v="$v" 'BEGIN { exit !(v != "" && v > 439.56 && v < 440.44) }' && ok || ko "ton faible après le claquement : $v"
msg=$("$cli" son-periodes "$work/blanc.wav"); st=$?
[ $st -eq 1 ] && [[ "$msg" == "Signal non périodique"* ]] && ok || ko "blanc : $st $msg"
# The clap and the tone after it, selected together: the tone's periods, the cursors after the clap.
out=$("$cli" son-periodes "$work/claque_calme.wav")
v=$(printf '%s\n' "$out" | sed -n 's/^frequence=//p'); d=$(printf '%s\n' "$out" | sed -n 's/^debut=//p')
awk -v v="$v" -v d="$d" 'BEGIN { exit !(v > 439.56 && v < 440.44 && d >= 2205) }' && ok || ko "claquement puis ton : $out"
# The cursors stay inside the selection.
out=$("$cli" son-periodes "$work/ton.wav" --debut 1000 --fin 9000)
d=$(printf '%s' "$out" | sed -n 's/^debut=//p'); f=$(printf '%s' "$out" | sed -n 's/^fin=//p')
[ "$d" -ge 1000 ] && [ "$f" -le 9000 ] && [ "$d" -lt 1201 ] && [ "$f" -gt 8799 ] && ok || ko "curseurs : $out"

# son-spectre: the two peaks of a 440 + 660 Hz sound within 0.1 %, the text table, the transfer.
sox -V1 -q -n -r 44100 -b 16 "$work/f660.wav" synth 1 sine 660 vol 0.5
sox -V1 -q -m "$work/ton.wav" "$work/f660.wav" "$work/accord.wav"
pics=$("$cli" son-spectre "$work/accord.wav" --pics)
printf '%s\n' "$pics" | awk '{ f[NR] = $1 } END { exit !(NR == 2 && ((f[1] > 439.56 && f[1] < 440.44 && f[2] > 659.34 && f[2] < 660.66) || (f[2] > 439.56 && f[2] < 440.44 && f[1] > 659.34 && f[1] < 660.66))) }' && ok || ko "pics : $pics"
[ "$("$cli" son-spectre "$work/accord.wav" --texte --fmax 100 | head -n 2 | tr -d '\r')" = $'f\tA\nHz\t' ] && ok || ko "spectre en texte"
out=$("$cli" son-spectre "$work/accord.wav" --fmax 1000 --sep .)
printf '%s' "$out" | grep -q $'^Spectre\r$' && printf '%s' "$out" | grep -q $'^&1 FICHIER\r$' && ok || ko "transfert du spectre"
"$cli" son-spectre "$work/accord.wav" --fmax -3 >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "fréquence max négative"

bilan cli_son
