#!/usr/bin/env bash
# An installed Movanu whose bin folder nobody may write into: it starts (help and translations from
# share/movanu), a default directory chosen in the real folder dialog survives a restart (settings
# in ~/.config/movanu), and movanu-cli finds the plotvexa installed beside it.
# Run through scripts/with-xvfb.sh: installe.sh BUILD_DIR
set -u
build="$1"
work=$(mktemp -d)
chmod 755 "$work"
trap 'chmod -R u+w "$work"; rm -rf "$work"' EXIT
. "$(dirname "$0")/compte.sh"

prefix="$work/usr"
cmake --install "$build" --prefix "$prefix" >/dev/null || { ko "cmake --install a échoué"; bilan installe; exit 1; }
for f in bin/movanu bin/movanu-cli bin/plotvexa share/movanu/translat.txt share/movanu/language.txt \
  share/movanu/help/movanu/index.html share/applications/movanu.desktop; do
  [ -e "$prefix/$f" ] && ok || ko "absent de l'installation : $f"
done
# Settings left beside the program by an administrator are read first, then kept per user.
printf '[Repertoire]\nWav=/partage/sons\n' >"$prefix/bin/movanu.INI"
chmod 644 "$prefix/bin/movanu.INI"
partage=$(md5sum <"$prefix/bin/movanu.INI")
chmod -R a-w "$prefix/bin"

# An ordinary user: root could write into the read-only folder anyway.
home="$work/home"
runtime="$work/runtime"
mkdir -p "$home" "$runtime" "$work/videos"
chmod 700 "$runtime"
as_user=()
if [ "$(id -u)" -eq 0 ]; then
  chown 65534:65534 "$home" "$runtime"
  as_user=(setpriv --reuid=65534 --regid=65534 --clear-groups)
fi
user_env=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$home" XDG_RUNTIME_DIR="$runtime" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8)
settings="$home/.config/movanu/movanu.INI"

start_movanu() {
  "${as_user[@]}" "${user_env[@]}" "$prefix/bin/movanu" >"$work/out.txt" 2>&1 &
  pid=$!
  wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Lecture d'images pour Plotvexa$" 2>/dev/null | head -1)
  if [ -n "$wid" ]; then ok; else ko "le lanceur installé n'est pas apparu"; cat "$work/out.txt"; fi
}
stop_movanu() {
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] && ok || { ko "code de sortie $code"; cat "$work/out.txt"; }
}

# 1. Choose the AVI default directory: reach its folder button from the keyboard, type the folder in the dialog.
start_movanu
sleep 0.5
xdotool windowactivate --sync "$wid" >/dev/null 2>&1
# Backwards from the first tool button, whatever tools exist: Quitter, à propos, language, Plotvexa, WAV, AVI.
xdotool windowfocus --sync "$wid" key shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab shift+Tab space
if timeout 15 xdotool search --sync --onlyvisible --name "." >/dev/null 2>&1; then :; fi
sleep 1.5
xdotool type --delay 20 "$work/videos"
xdotool key Return
sleep 1
stop_movanu
grep -qxF "Avi=$work/videos" "$settings" 2>/dev/null && ok || { ko "Avi absent de $settings"; cat "$settings" 2>/dev/null; }
grep -qxF "Wav=/partage/sons" "$settings" && ok || ko "les réglages posés à côté du programme n'ont pas été lus"
[ "$(md5sum <"$prefix/bin/movanu.INI")" = "$partage" ] && ok || ko "les réglages de bin ont été modifiés"
grep -q "traductions" "$work/out.txt" && ko "traductions introuvables : $(cat "$work/out.txt")" || ok

# 2. Started again, it finds the directory (it would write an empty one back otherwise).
start_movanu
sleep 0.5
stop_movanu
grep -qxF "Avi=$work/videos" "$settings" && ok || ko "le répertoire AVI n'a pas été retrouvé"

# 3. movanu-cli finds the plotvexa installed beside it, with nothing set by hand.
printf '/usr/bin/movanu\r\nAcquisition\r\nessai\r\nt\tx\r\ns\tm\r\n0\t1\r\n1\t2\r\n' >"$work/page.txt"
chmod 644 "$work/page.txt"
journal="$work/journal.txt"
touch "$journal"
chmod 666 "$journal"
if "${as_user[@]}" "${user_env[@]}" PATH=/usr/bin:/bin PLOTVEXA_JOURNAL="$journal" "$prefix/bin/movanu-cli" envoi "$work/page.txt" 2>"$work/cli.txt"; then
  ok
else
  ko "envoi depuis l'installation : $(cat "$work/cli.txt")"
fi
grep -qx "CLIP|LOAD" "$journal" && ok || ko "plotvexa n'a rien reçu"
"$(dirname "$0")/arrete-plotvexa.sh" TERM

# 4. Run as root, the installed programs write nothing into their own folders (the bin folder is
# writable to root): settings and working files go under root's home, as for any user.
if [ "$(id -u)" -eq 0 ]; then
  chmod -R u+w "$prefix/bin"
  touch "$work/marque"
  sleep 1
  racine_home="$work/root"
  mkdir -p "$racine_home"
  as_user=()
  user_env=(env -u XDG_CONFIG_HOME -u XDG_DATA_HOME HOME="$racine_home" XDG_RUNTIME_DIR="$runtime" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8)
  start_movanu
  sleep 0.5
  stop_movanu
  nouveaux=$(find "$prefix" -newer "$work/marque" 2>/dev/null)
  [ -z "$nouveaux" ] && ok || ko "écrit dans l'installation en root : $nouveaux"
  [ -f "$racine_home/.config/movanu/movanu.INI" ] && ok || ko "réglages de root absents de son dossier"
fi

bilan installe
