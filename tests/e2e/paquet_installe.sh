#!/usr/bin/env bash
# The Debian package installed for real with dpkg, in a private mount namespace whose /usr, /etc and
# /var are overlays (the machine itself stays as it is): Movanu started by root and by an ordinary
# user, Orvanel used by root to set every user's Plotvexa options, then the package removed. Nothing
# of ours may stay under /usr, and Orvanel's only file is the machine-wide /etc/plotvexa.ini.
# Root only (status 77, skipped, otherwise). Run through scripts/with-xvfb.sh: paquet_installe.sh BUILD_DIR
set -u
build="$1"
if [ "$(id -u)" -ne 0 ]; then
  echo "paquet_installe : ignoré (il faut être root pour monter /usr dans un espace privé)"
  exit 77
fi
if [ -z "${MOVANU_ESPACE_PRIVE:-}" ]; then
  exec env MOVANU_ESPACE_PRIVE=1 unshare -m --propagation private "$0" "$@"
fi
. "$(dirname "$0")/compte.sh"

work=$(mktemp -d)
chmod 755 "$work"
# Every overlay's changes land in a tmpfs of this namespace: they vanish with it.
couches="$work/couches"
mkdir "$couches"
mount -t tmpfs none "$couches" || { ko "tmpfs impossible"; bilan paquet_installe; exit 1; }
for d in usr etc var; do
  mkdir -p "$couches/$d" "$couches/$d.travail"
  mount -t overlay overlay -o "lowerdir=/$d,upperdir=$couches/$d,workdir=$couches/$d.travail" "/$d" \
    || { ko "overlay sur /$d impossible"; bilan paquet_installe; exit 1; }
done

deb=$(ls "$build"/movanu_*_amd64.deb 2>/dev/null | head -1)
if [ -z "$deb" ]; then
  cmake --build "$build" --target package >"$work/cpack.txt" 2>&1 || { ko "le paquet ne se construit pas"; cat "$work/cpack.txt"; }
  deb=$(ls "$build"/movanu_*_amd64.deb 2>/dev/null | head -1)
fi
[ -n "$deb" ] || { ko "pas de .deb"; bilan paquet_installe; exit 1; }
cp "$deb" "$work/movanu.deb" # a paquet_debian run may rebuild it meanwhile
dpkg -i --no-triggers "$work/movanu.deb" >"$work/dpkg.txt" 2>&1 && ok || { ko "dpkg -i"; cat "$work/dpkg.txt"; }
# Plotvexa installed in a system folder, as a school would (not ours: taken away before the check).
install -m 755 "$build/bin/plotvexa" /usr/local/bin/plotvexa

runtime="$work/runtime"
mkdir -m 700 "$runtime"
start_movanu() { # USER_PREFIX... : the installed launcher, stopped once its window shows
  "$@" /usr/bin/movanu >"$work/out.txt" 2>&1 &
  local pid=$!
  if timeout 30 xdotool search --sync --onlyvisible --name "^Lecture d'images pour Plotvexa$" >/dev/null 2>&1; then
    ok
  else
    ko "le lanceur installé n'est pas apparu"
    cat "$work/out.txt"
  fi
  sleep 0.5
  kill -TERM "$pid" 2>/dev/null
  wait "$pid"
  local code=$?
  [ "$code" -eq 0 ] && ok || { ko "movanu : code de sortie $code"; cat "$work/out.txt"; }
}

# 1. Root, whose every folder is writable: its settings go to its own home.
mkdir "$work/root"
start_movanu env -u XDG_CONFIG_HOME HOME="$work/root" XDG_RUNTIME_DIR="$runtime" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
[ -f "$work/root/.config/movanu/movanu.INI" ] && ok || ko "réglages de root absents de son dossier"

# 2. An ordinary user.
mkdir "$work/eleve" "$work/eleve-runtime"
chmod 700 "$work/eleve-runtime"
chown 65534:65534 "$work/eleve" "$work/eleve-runtime"
start_movanu setpriv --reuid=65534 --regid=65534 --clear-groups \
  env -u XDG_CONFIG_HOME HOME="$work/eleve" XDG_RUNTIME_DIR="$work/eleve-runtime" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8
[ -f "$work/eleve/.config/movanu/movanu.INI" ] && ok || ko "réglages de l'élève absents de son dossier"
setpriv --reuid=65534 --regid=65534 --clear-groups env HOME="$work/eleve" /usr/bin/movanu-cli nombre 12.5 >"$work/cli.txt" 2>&1 \
  && ok || ko "movanu-cli installé : $(cat "$work/cli.txt")"

# 3. Orvanel from the package, as root: it finds Plotvexa on the search path and, with "Configure",
# writes every user's options into /etc.
env HOME="$work/root" XDG_RUNTIME_DIR="$runtime" LANG=fr_FR.UTF-8 LC_ALL=fr_FR.UTF-8 /usr/bin/orvanel >"$work/orvanel.txt" 2>&1 &
pid=$!
if id=$(timeout 30 xdotool search --sync --onlyvisible --name '^Options de Plotvexa \(09/2005\)$' 2>/dev/null | head -n 1) && [ -n "$id" ]; then
  ok
  sleep 0.5
  xdotool windowactivate --sync "$id" 2>/dev/null || xdotool windowfocus --sync "$id"
  xdotool key alt+c
  timeout 20 tail --pid="$pid" -f /dev/null
else
  ko "Orvanel installé n'ouvre pas sa fenêtre"
  cat "$work/orvanel.txt"
fi
kill -TERM "$pid" 2>/dev/null
wait "$pid" 2>/dev/null
grep -q '^\[Plotvexa\]' /etc/plotvexa.ini 2>/dev/null && ok || { ko "Configure n'a pas écrit /etc/plotvexa.ini"; cat "$work/orvanel.txt"; }

# 4. Removed: nothing of ours under /usr (no file, no link, no deletion mark), and in /etc only
# the file Orvanel was asked to write.
rm -f /usr/local/bin/plotvexa
dpkg -r --no-triggers movanu >"$work/dpkg.txt" 2>&1 && ok || { ko "dpkg -r"; cat "$work/dpkg.txt"; }
reste=$(find "$couches/usr" ! -type d)
[ -z "$reste" ] && ok || ko "reste sous /usr après dpkg -r : $reste"
reste=$(cd "$couches/etc" && find . ! -type d)
[ "$reste" = "./plotvexa.ini" ] && ok || ko "écrit sous /etc : $reste"

bilan paquet_installe
code=$?
cd /
for d in usr etc var; do umount -l "/$d"; done
umount -l "$couches"
rm -rf "$work"
exit $code
