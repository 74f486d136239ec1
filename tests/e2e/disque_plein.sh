#!/usr/bin/env bash
# A full disk for every writer: a small tmpfs in a private mount namespace, an earlier file on it,
# the rest filled. Each writer must fail with a French reason and a non-zero status, and leave the
# earlier file whole. Standard output that cannot be written (/dev/full) fails likewise.
# Usage: disque_plein.sh BUILD_DIR
set -u
build="$1"
bin="$build/bin"
if [ -z "${DISQUE_PLEIN_ESPACE:-}" ]; then
  # root (CI) mounts in a namespace of its own; a user through a user namespace.
  if [ "$(id -u)" -eq 0 ]; then
    exec unshare -m --propagation private env DISQUE_PLEIN_ESPACE=1 "$0" "$@"
  else
    exec unshare -r -m --propagation private env DISQUE_PLEIN_ESPACE=1 "$0" "$@"
  fi
fi
work=$(mktemp -d)
plein=$(mktemp -d)
trap 'umount "$plein" 2>/dev/null; rm -rf "$work" "$plein"' EXIT
mount -t tmpfs -o size=512k tmpfs "$plein" || { echo "disque_plein: tmpfs impossible à monter"; exit 1; }
fails=0
pass=0
ok() { pass=$((pass + 1)); }
ko() { echo "FAIL: $*"; fails=$((fails + 1)); }
export LC_ALL=C.UTF-8 QT_QPA_PLATFORM=offscreen PULSE_SERVER=unix:/nonexistent/movanu-sans-son

ffmpeg -loglevel error -y -f lavfi -i "testsrc2=s=320x240:r=25:d=0.4" -c:v mpeg4 -pix_fmt yuv420p "$work/film.avi"
printf '[Fonte]\r\nTaille=9\r\n[Graphe]\r\nGrille=1\r\n' >"$plein/plotvexa.ini"
printf 'table précédente\n' >"$plein/ancien.txt"
"$bin/movanu-cli" image "$work/film.avi" 0 "$plein/image.bmp" || ko "première image"
"$bin/movanu-cli" chrono "$work/film.avi" "$plein/chrono.bmp" 2>/dev/null || ko "première chronophotographie"
cp "$plein/plotvexa.ini" "$plein/ancien.txt" "$plein/image.bmp" "$plein/chrono.bmp" "$work/"
dd if=/dev/zero of="$plein/remplissage" bs=4k 2>/dev/null
[ "$(df --output=avail "$plein" | tail -1)" -eq 0 ] && ok || ko "le disque n'est pas plein"

# movanu-cli: each writer refuses with the reason and status 3, the earlier file whole.
cas() { # name target command...
  local nom="$1" cible="$2"
  shift 2
  local err code
  err=$("$@" 2>&1 >/dev/null)
  code=$?
  if [ "$code" -ne 0 ] && [[ "$err" == *"disque plein"* ]] && cmp -s "$plein/$cible" "$work/$cible"; then ok; else ko "$nom ($code) '$err'"; fi
}
cas "image" image.bmp "$bin/movanu-cli" image "$work/film.avi" 5 "$plein/image.bmp"
cas "chrono" chrono.bmp "$bin/movanu-cli" chrono "$work/film.avi" "$plein/chrono.bmp"

# Orvanel, the core writer and the windows' exports, on the same disk.
MOVANU_DOSSIER_PLEIN="$plein" "$bin/orvanel_gui_tests" --gtest_filter='*DisquePlein*' >"$work/o.txt" 2>&1 \
  && grep -q "\[  PASSED  \] 1 test" "$work/o.txt" && ok || { ko "Orvanel"; cat "$work/o.txt"; }
cmp -s "$plein/plotvexa.ini" "$work/plotvexa.ini" && ok || ko "plotvexa.ini changé"
MOVANU_DOSSIER_PLEIN="$plein" "$bin/core_tests" --gtest_filter='FichierAtomique.DisquePlein' >"$work/c.txt" 2>&1 \
  && grep -q "\[  PASSED  \] 1 test" "$work/c.txt" && ok || { ko "écrivain de fichiers"; cat "$work/c.txt"; }
MOVANU_DOSSIER_PLEIN="$plein" "$bin/gui_tests" --gtest_filter='Exportation.*' >"$work/g.txt" 2>&1 \
  && grep -q "\[  PASSED  \] 1 test" "$work/g.txt" && ok || { ko "exports des fenêtres"; cat "$work/g.txt"; }
cmp -s "$plein/ancien.txt" "$work/ancien.txt" && ok || ko "ancien.txt changé"

# Standard output on a full device: never status 0.
sox -n -r 8000 -b 16 "$work/la.wav" synth 0.2 sine 440 2>/dev/null
for commande in "video-info $work/film.avi" "son-info $work/la.wav" "son-export $work/la.wav --texte" \
  "son-spectre $work/la.wav --texte" "nombre 3" "michelson $work/film.avi --point 10,10 --texte"; do
  # shellcheck disable=SC2086
  "$bin/movanu-cli" $commande >/dev/full 2>"$work/e.txt"
  code=$?
  if [ "$code" -ne 0 ] && grep -q "sortie standard" "$work/e.txt"; then ok; else ko "$commande > /dev/full ($code) $(cat "$work/e.txt")"; fi
done
echo "disque_plein: $pass passed, $fails failed"
[ "$fails" -eq 0 ]
