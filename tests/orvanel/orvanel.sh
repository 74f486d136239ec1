#!/usr/bin/env bash
# Orvanel on a real display: it finds Plotvexa as Movanu does, or asks for its folder; beside it,
# its window shows.
set -u
orvanel="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../e2e/compte.sh"

mkdir "$work/seul" "$work/plotvexa" "$work/ailleurs" "$work/home"
printf '#!/bin/sh\n' >"$work/ailleurs/plotvexa"
chmod +x "$work/ailleurs/plotvexa"
# Plotvexa found nowhere (as a packaged Orvanel run by a user who has no Movanu settings): the user
# is asked for Plotvexa's folder, and its window opens.
cp "$orvanel" "$work/seul/orvanel"
env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" PATH=/usr/bin:/bin "$work/seul/orvanel" >"$work/seul.txt" 2>&1 &
pid=$!
if id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Où se trouve Plotvexa \?$' 2>/dev/null | head -n 1) && [ -n "$id" ]; then
  ok
  sleep 0.5
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  xdotool type --delay 20 "$work/ailleurs"
  xdotool key Return
  if opt=$(timeout 20 xdotool search --sync --onlyvisible --name '^Options de Plotvexa \(09/2005\)$' 2>/dev/null | head -n 1) && [ -n "$opt" ]; then
    ok
  else
    ko "la fenêtre d'options n'est pas apparue après le choix du dossier"
    cat "$work/seul.txt"
  fi
else
  ko "le choix du dossier de Plotvexa n'est pas apparu"
  cat "$work/seul.txt"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

# Cancelling that choice ends Orvanel with its reason.
env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" PATH=/usr/bin:/bin "$work/seul/orvanel" >"$work/seul.txt" 2>&1 &
pid=$!
if id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Où se trouve Plotvexa \?$' 2>/dev/null | head -n 1) && [ -n "$id" ]; then
  sleep 0.5
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  xdotool key Escape
fi
timeout 20 tail --pid="$pid" -f /dev/null
wait "$pid"
code=$?
[ "$code" -ne 0 ] && grep -q "Plotvexa est introuvable" "$work/seul.txt" && ok || ko "choix annulé : code $code, $(cat "$work/seul.txt")"

# Plotvexa on the search path: found without a question.
env HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" PATH="$work/ailleurs:/usr/bin:/bin" "$work/seul/orvanel" >"$work/seul.txt" 2>&1 &
pid=$!
if timeout 20 xdotool search --sync --onlyvisible --name '^Options de Plotvexa \(09/2005\)$' >/dev/null 2>&1; then ok; else ko "Plotvexa sur le PATH non trouvé"; fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null

cp "$orvanel" "$work/plotvexa/orvanel"
cp -r "$(dirname "$orvanel")/help" "$work/plotvexa/help" # its help beside it, as in a build tree
printf '#!/bin/sh\n' >"$work/plotvexa/plotvexa"
chmod +x "$work/plotvexa/plotvexa"
"$work/plotvexa/orvanel" >"$work/avec.txt" 2>&1 &
pid=$!
if id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Options de Plotvexa \(09/2005\)$' 2>/dev/null | head -n 1) && [ -n "$id" ]; then
  ok
  # F1: Orvanel's help in its own window, with no browser.
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  sleep 0.3
  xdotool key F1
  if aide=$(timeout 20 xdotool search --sync --onlyvisible --name "^Aide d'Orvanel$" 2>/dev/null | head -n 1) && [ -n "$aide" ]; then
    ok
  else
    ko "F1 n'ouvre pas l'aide d'Orvanel"
  fi
else
  ko "la fenêtre d'options n'est pas apparue"
  cat "$work/avec.txt"
fi
kill -TERM "$pid"
wait "$pid" 2>/dev/null
[ ! -e "$work/plotvexa/plotvexa.ini" ] && ok || ko "un fichier a été écrit sans Configure"

bilan orvanel_xvfb
