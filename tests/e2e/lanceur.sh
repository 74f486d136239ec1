#!/usr/bin/env bash
# The launcher on a real X display: its caption, its settings written at exit, and a start over
# a corrupted or read-only settings file. Run through scripts/with-xvfb.sh.
set -u
movanu="$1"
work=$(mktemp -d)
chmod 755 "$work"
trap 'rm -rf "$work"' EXIT
cp "$movanu" "$work/movanu"
ini="$work/movanu.INI"
. "$(dirname "$0")/compte.sh"

# Starts movanu (optionally as another user), waits for the launcher, then ends it as a session would.
run_launcher() {
  local -a prefix=("$@")
  "${prefix[@]}" "$work/movanu" >"$work/out.txt" 2>&1 &
  local pid=$!
  local wid
  if wid=$(timeout 30 xdotool search --sync --onlyvisible --name "^Lecture d'images pour Plotvexa" 2>/dev/null | head -1) && [ -n "$wid" ]; then
    ok
    # The title as the window manager shows it (_NET_WM_NAME), and the older WM_NAME, exactly.
    local net wm
    net=$(xprop -id "$wid" _NET_WM_NAME 2>/dev/null)
    wm=$(xprop -id "$wid" WM_NAME 2>/dev/null)
    [ "$net" = '_NET_WM_NAME(UTF8_STRING) = "Lecture d'"'"'images pour Plotvexa"' ] && ok || ko "titre _NET_WM_NAME : $net"
    [[ "$wm" == *'= "Lecture d'"'"'images pour Plotvexa"' ]] && ok || ko "titre WM_NAME : $wm"
  else
    ko "la fenêtre « Lecture d'images pour Plotvexa » n'est pas apparue"
    cat "$work/out.txt"
  fi
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] && ok || { ko "code de sortie $code"; cat "$work/out.txt"; }
}

# 1. Over a corrupted settings file: starts, and writes a clean "Repertoire" at exit.
head -c 3000 /dev/urandom >"$ini"
printf '\n[[[\x00garbage' >>"$ini"
run_launcher
grep -q '^\[Repertoire\]$' "$ini" && ok || ko "section Repertoire absente après un fichier corrompu"

# 2. Other sections and existing values survive the exit.
printf '[Wav]\nFech=11025\n[Repertoire]\nAvi=/videos\n' >"$ini"
run_launcher
grep -q '^Fech=11025$' "$ini" && ok || ko "la section Wav a été perdue"
grep -q '^Avi=/videos$' "$ini" && ok || ko "Avi=/videos a été perdu"
grep -q '^Wav=$' "$ini" && ok || ko "la clé Wav vide n'a pas été écrite"

# 3. A read-only settings file: the program starts and leaves the file alone.
printf '[Repertoire]\nAvi=/lecture/seule\n' >"$ini"
chmod 444 "$ini"
before=$(md5sum <"$ini")
if [ "$(id -u)" -eq 0 ]; then
  # root may write anything: run as an ordinary user so that read-only means something.
  chmod 755 "$work" "$work/movanu"
  run_launcher setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work" XDG_RUNTIME_DIR="$work"
else
  run_launcher
fi
[ "$(md5sum <"$ini")" = "$before" ] && ok || ko "le fichier en lecture seule a été modifié"

# 4. Without a display: one clear line and a non-zero status.
msg=$(env -u DISPLAY -u QT_QPA_PLATFORM -u WAYLAND_DISPLAY "$work/movanu" 2>&1)
code=$?
if [ "$code" -ne 0 ] && [ "$(printf '%s\n' "$msg" | wc -l)" -eq 1 ] && [[ "$msg" == *"aucun affichage"* ]]; then ok; else ko "sans affichage : '$msg' ($code)"; fi

# 5. A file no tool can open: a French line naming it and why, one per file.
rm -f "$ini"
"$work/movanu" "$work/absent.avi" >"$work/out.txt" 2>&1 &
pid=$!
timeout 30 xdotool search --sync --onlyvisible --name "^Lecture d'images pour Plotvexa$" >/dev/null 2>&1
sleep 0.5
kill -TERM "$pid" 2>/dev/null
wait "$pid"
grep -qF "movanu : « $work/absent.avi » : ce fichier n'existe pas." "$work/out.txt" && ok || { ko "message du fichier absent"; cat "$work/out.txt"; }

bilan lanceur_xvfb
