#!/usr/bin/env bash
# Orvanel on a real display: away from Plotvexa it says so and ends; beside it, its window shows.
set -u
orvanel="$1"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
. "$(dirname "$0")/../e2e/compte.sh"

mkdir "$work/seul" "$work/plotvexa"
cp "$orvanel" "$work/seul/orvanel"
"$work/seul/orvanel" >"$work/seul.txt" 2>&1 &
pid=$!
if id=$(timeout 20 xdotool search --sync --onlyvisible --name '^Orvanel$' 2>/dev/null | head -n 1); then
  ok
  xdotool windowfocus --sync "$id" key Return 2>/dev/null || kill -TERM "$pid"
else
  ko "le message n'est pas apparu"
  kill -TERM "$pid"
fi
wait "$pid"
code=$?
[ "$code" -ne 0 ] && grep -q "Placer Orvanel dans le répertoire de Plotvexa" "$work/seul.txt" && ok || ko "sans plotvexa : code $code, $(cat "$work/seul.txt")"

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
