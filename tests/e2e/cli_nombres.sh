#!/usr/bin/env bash
# movanu-cli against the worked examples of the number routines, exit codes included.
set -u
cli="$1"
fails=0
pass=0
check() {  # expected-output expected-status command...
  local want="$1" status="$2"
  shift 2
  local got code
  got=$("$@" 2>/dev/null)
  code=$?
  if [ "$got" != "$want" ] || [ "$code" -ne "$status" ]; then
    echo "FAIL: $* -> '$got' ($code), attendu '$want' ($status)"
    fails=$((fails + 1))
  else
    pass=$((pass + 1))
  fi
}
export LC_ALL=C.UTF-8
check $'3,14159\n100\n123457\n999999\n1E06\n1,23457E06\n0,0001\n1E-05\n1,234E-05\n-0,5' 0 \
  "$cli" nombre --sep , 3.14159265 100 123456.7 999999 1000000 1234567 0.0001 0.00001 0.00001234 -0.5
check "3.14159" 0 "$cli" nombre 3.14159265
check "12.346 ms" 0 "$cli" unite 0.0123456 s
check "999.00 m" 0 "$cli" unite 999 m
check "0.9995 km" 0 "$cli" unite 999.5 m
check "998.99 µs" 0 "$cli" unite 0.00099899 s
check "-12.300 µs" 0 "$cli" unite -0.0000123 s
check "" 0 "$cli" unite 1e27 m
check "0" 0 "$cli" unite 1e-20 m
check "250.00 1" 0 "$cli" mantisse 0.25
check "20.000 2" 0 "$cli" mantisse 2e-5
check "1 0" 0 "$cli" mantisse 0
check "0.012500000000000001" 0 "$cli" lit --sep , "12,5 ms"
check "0.012500000000000001" 0 "$cli" lit --sep , "12.5 ms"
check "5" 0 "$cli" lit --sep , "5 m"
check "0.0050000000000000001" 0 "$cli" lit --sep , "5m"
check "4e+18" 0 "$cli" lit --sep , "4E"
check "1000" 0 "$cli" lit --sep , "1 000"
check "3.0000000000000001e-06" 0 "$cli" lit --sep , "3 µs"
check "" 2 "$cli" lit --sep , "2 Ym"
check "" 2 "$cli" lit --sep . "1,5,2"
# An unreadable number or unit code, infinity or NaN: a conversion error, never a number.
check "" 2 "$cli" lit-unite --sep , "illisible" 1
check "" 2 "$cli" lit-unite abc 0
check "" 2 "$cli" lit-unite "3 mm" 1
check "" 2 "$cli" lit-unite 3 9
check "" 2 "$cli" lit-unite 3 -1
check "" 2 "$cli" lit-unite 1 x
check "" 2 "$cli" unite nan m
check "" 2 "$cli" unite inf s
check "" 2 "$cli" mantisse inf
check "" 2 "$cli" nombre nan
check "" 2 "$cli" nombre 1 abc
check "3" 0 "$cli" lit-unite 3 0
check "0.00025000000000000001" 0 "$cli" lit-unite 250 2
check "393.33 ms" 0 "$cli" unite 0.393335 s
# The help asked for: on standard output, status 0; a mistake keeps status 64 and writes only to stderr.
help=$("$cli" --help 2>/dev/null); code=$?
if [ "$code" -eq 0 ] && [[ "$help" == *"Usage : movanu-cli"* ]] && [[ "$help" == *"nombre"* ]]; then pass=$((pass + 1)); else echo "FAIL: --help ($code)"; fails=$((fails + 1)); fi
check "" 64 "$cli"
check "" 64 "$cli" inconnue
check "" 64 "$cli" unite 1
check "" 64 "$cli" lit --sep ,, 1
check "" 64 "$cli" --inconnue
# GNU conventions: --version and --help of the program and of each subcommand on standard output
# with status 0; after a mistake, one line and where to read more, not the whole usage.
v=$("$cli" --version 2>/dev/null); code=$?
if [ "$code" -eq 0 ] && [[ "$v" =~ ^movanu-cli\ [0-9]+\.[0-9]+$ ]]; then pass=$((pass + 1)); else echo "FAIL: --version '$v' ($code)"; fails=$((fails + 1)); fi
for sous in $("$cli" --help | sed -n 's/^  \([a-z-]*\) .*/\1/p'); do
  h=$("$cli" "$sous" --help 2>/dev/null); code=$?
  if [ "$code" -eq 0 ] && [[ "$h" == "Usage : movanu-cli $sous"* ]]; then pass=$((pass + 1)); else echo "FAIL: $sous --help ($code) '$h'"; fails=$((fails + 1)); fi
done
for cas in "inconnue" "nombre" "unite 1" "lit --sep ,, 1"; do
  # shellcheck disable=SC2086
  err=$("$cli" $cas 2>&1 >/dev/null)
  sous=${cas%% *}
  [ "$sous" = inconnue ] && attendu="Essayez « movanu-cli --help »" || attendu="Essayez « movanu-cli $sous --help »"
  if [ "$(printf '%s\n' "$err" | wc -l)" -eq 2 ] && [ "$(printf '%s\n' "$err" | tail -1)" = "$attendu" ]; then
    pass=$((pass + 1))
  else
    echo "FAIL: $cas -> '$err'"; fails=$((fails + 1))
  fi
done
# Standard output that cannot be written: a failure, never status 0.
for cas in "nombre 3" "--version" "lit 5" "nombre --help"; do
  # shellcheck disable=SC2086
  "$cli" $cas >/dev/full 2>/dev/null; code=$?
  if [ "$code" -ne 0 ]; then pass=$((pass + 1)); else echo "FAIL: $cas > /dev/full gives 0"; fails=$((fails + 1)); fi
done
# The French message of a conversion error goes to standard error.
msg=$("$cli" lit "abc" 2>&1 >/dev/null)
case "$msg" in *"n'est pas une valeur numérique correcte"*) pass=$((pass + 1)) ;; *) echo "FAIL: message '$msg'"; fails=$((fails + 1)) ;; esac
echo "cli_nombres: $pass passed, $fails failed"
[ "$fails" -eq 0 ]
