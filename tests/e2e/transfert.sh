#!/usr/bin/env bash
# movanu-cli envoi and the stand-in plotvexa on a real X display and clipboard.
set -u
bindir="$1"
work=$(mktemp -d)
export XDG_CONFIG_HOME="$work/config" PLOTVEXA_JOURNAL="$work/journal.txt"
export PATH="$bindir:$PATH"
. "$(dirname "$0")/compte.sh"
stop_plotvexa() { "$(dirname "$0")/arrete-plotvexa.sh" TERM; }
trap 'stop_plotvexa; rm -rf "$work"' EXIT
stop_plotvexa

texte=$'/usr/bin/movanu\r\nAcquisition à partir de video\r\nchute\r\nt\tx\ty\r\ns\tm\tm\r\n0\t0,1\t0,2\r\n&1 FICHIER\r\n/v/chute.avi\r\n'
printf '%s' "$texte" >"$work/page.txt"
attendu() { printf '%s\n%s\n%s\n' "$1" "$(printf '%s' "$texte" | wc -c)" "$texte"; }

# 1. Plotvexa not running: started, receives CLIP|LOAD and the exact text; then CLIP|ADD. Its
# output captured by a script, the command returns while the Plotvexa it started keeps running.
timeout 30 bash -c 'sortie=$(movanu-cli envoi "$1") && printf "%s" "$sortie" >"$2"' _ "$work/page.txt" "$work/sortie.txt"
rc=$?
[ $rc -eq 0 ] && ok || ko "premier envoi refusé ou resté bloqué (statut $rc)"
[ -n "$("$(dirname "$0")/arrete-plotvexa.sh" --liste)" ] && ok || ko "plotvexa n'a pas été lancé ou ne tourne plus"
movanu-cli envoi --page "$work/page.txt" && ok || ko "second envoi refusé"
[ "$(cat "$work/journal.txt")" = "$(attendu 'CLIP|LOAD'; attendu 'CLIP|ADD')" ] && ok || { ko "journal inattendu"; cat -A "$work/journal.txt" | head; }

# 1b. Several senders at once (scripts, windows): every table arrives once, or its sender says it
# failed; none arrives twice. Twenty rounds of two, then of four.
for l in a b c d; do printf '%s' "${texte/chute/chute-$l}" >"$work/page-$l.txt"; done
for n in 2 4; do
  perdus=0
  for tour in $(seq 20); do
    rm -f "$work/journal.txt"
    pids=()
    lettres=(a b c d)
    for ((k = 0; k < n; k++)); do
      movanu-cli envoi --page "$work/page-${lettres[$k]}.txt" 2>/dev/null &
      pids+=($!)
    done
    for ((k = 0; k < n; k++)); do
      wait "${pids[$k]}"
      statut=$?
      recu=$(grep -c "^chute-${lettres[$k]}"$'\r'"\$" "$work/journal.txt" 2>/dev/null)
      if [ "$recu" -gt 1 ] || { [ "$statut" -eq 0 ] && [ "$recu" -ne 1 ]; }; then
        perdus=$((perdus + 1))
        echo "tour $tour, $n envois : page ${lettres[$k]} reçue $recu fois, statut $statut"
      fi
    done
  done
  [ "$perdus" -eq 0 ] && ok || ko "$n envois simultanés : $perdus table(s) perdue(s) ou doublée(s)"
done

# 2. A text the analysis program cannot read is refused.
printf 'rien de lisible\n' >"$work/mauvais.txt"
msg=$(movanu-cli envoi "$work/mauvais.txt" 2>&1)
[ $? -eq 3 ] && [ "$msg" = "CLIP|LOAD non exécuté" ] && ok || ko "texte illisible : '$msg'"

# 3. A stale semaphore left by a killed plotvexa does not prevent delivery.
"$(dirname "$0")/arrete-plotvexa.sh" KILL
[ -e "/dev/shm/sem.Plotvexa-$(id -u)" ] && ok || ko "le sémaphore n'est pas resté après kill -9"
rm -f "$work/journal.txt"
movanu-cli envoi "$work/page.txt" && ok || ko "envoi après un sémaphore périmé refusé"
[ "$(cat "$work/journal.txt" 2>/dev/null)" = "$(attendu 'CLIP|LOAD')" ] && ok || ko "journal après sémaphore périmé"
stop_plotvexa

# 4. A wrong path: the registry file names a program that does not exist.
mkdir -p "$XDG_CONFIG_HOME/movanu"
printf '[Software\\Plotvexa]\nPath=/chemin/inexistant/plotvexa\n' >"$XDG_CONFIG_HOME/movanu/registre.ini"
msg=$(movanu-cli envoi "$work/page.txt" 2>&1)
[ $? -eq 3 ] && [ "$msg" = "Impossible de lancer Plotvexa" ] && ok || ko "mauvais chemin : '$msg'"

# 5. Stopping our plotvexa leaves another one of the same user alone (another test, or the user's own).
autre_run=$(mktemp -d)
chmod 700 "$autre_run"
env -u MOVANU_ESSAI XDG_RUNTIME_DIR="$autre_run" PLOTVEXA_JOURNAL=/dev/null "$bindir/plotvexa" >/dev/null 2>&1 &
autre=$!
sleep 1
rm -f "$XDG_CONFIG_HOME/movanu/registre.ini"
movanu-cli envoi "$work/page.txt" >/dev/null 2>&1 && ok || ko "envoi à côté d'un autre plotvexa"
[ -n "$("$(dirname "$0")/arrete-plotvexa.sh" --liste)" ] && ok || ko "notre plotvexa n'a pas été lancé"
stop_plotvexa
kill -0 "$autre" 2>/dev/null && ok || ko "l'arrêt des plotvexa du test a touché un autre plotvexa"
kill -TERM "$autre" 2>/dev/null
wait "$autre" 2>/dev/null
rm -rf "$autre_run"

# 7. Another user's socket is never our Plotvexa (as root, which can be another user too): a
# world-writable XDG_RUNTIME_DIR where a stranger listens is passed over for our private folder;
# the stranger's socket moved into our own folder is refused by its peer's uid. The stranger
# (nobody) answers "accepted" to anything and notes what it got.
if [ "$(id -u)" -eq 0 ]; then
  partage=$(mktemp -d)
  chmod 1777 "$partage"
  setpriv --reuid=65534 --regid=65534 --clear-groups python3 -c '
import os, socket, sys
s = socket.socket(socket.AF_UNIX)
s.bind(sys.argv[1]); os.chmod(sys.argv[1], 0o777); s.listen(5)
while True:
    c, _ = s.accept()
    with open(sys.argv[2], "ab") as j:
        j.write(c.recv(65536) + b"\n")
    c.send(b"\x01"); c.close()
' "$partage/Plotvexa.ServeurDDE" "$partage/etranger.txt" &
  etranger=$!
  for _ in $(seq 50); do [ -S "$partage/Plotvexa.ServeurDDE" ] && break; sleep 0.1; done
  rm -f "$work/journal.txt"
  XDG_RUNTIME_DIR="$partage" movanu-cli envoi "$work/page.txt" >/dev/null 2>&1 && ok || ko "envoi à côté d'un dossier partagé"
  [ ! -s "$partage/etranger.txt" ] && ok || ko "la commande est allée à l'autre utilisateur (dossier partagé)"
  [ "$(cat "$work/journal.txt" 2>/dev/null)" = "$(attendu 'CLIP|LOAD')" ] && ok || ko "notre plotvexa n'a pas reçu la page"
  stop_plotvexa
  prive=$(mktemp -d)
  mv "$partage/Plotvexa.ServeurDDE" "$prive/"
  printf '[Software\\Plotvexa]\nPath=/chemin/inexistant/plotvexa\n' >"$XDG_CONFIG_HOME/movanu/registre.ini"
  msg=$(XDG_RUNTIME_DIR="$prive" movanu-cli envoi "$work/page.txt" 2>&1)
  [ $? -ne 0 ] && ok || ko "socket d'un autre utilisateur accepté : '$msg'"
  [ ! -s "$partage/etranger.txt" ] && ok || ko "la commande est allée à l'autre utilisateur (socket déplacé)"
  rm -f "$XDG_CONFIG_HOME/movanu/registre.ini"
  kill "$etranger" 2>/dev/null
  wait "$etranger" 2>/dev/null
  rm -rf "$partage" "$prive"
fi

# 6. Bad arguments and a missing file.
movanu-cli envoi >/dev/null 2>&1; [ $? -eq 64 ] && ok || ko "envoi sans fichier"
movanu-cli envoi "$work/absent.txt" >/dev/null 2>&1; [ $? -eq 3 ] && ok || ko "fichier absent"

bilan transfert
