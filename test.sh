#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the programs' tests, then the
# core tests and the fuzzers again under address and undefined-behaviour sanitizers, then the tests
# of the threaded code under the thread sanitizer.
#
#   ./test.sh            every stage (what CI runs)
#   ./test.sh rapide     the normal build and its tests only
#   ./test.sh sanitizers the address and undefined-behaviour stage only
#   ./test.sh tsan       the thread-sanitizer stage only
set -euo pipefail
cd "$(dirname "$0")"
etape="${1:-tout}"
case "$etape" in
  tout | rapide | sanitizers | tsan) ;;
  *)
    echo "test.sh : étape inconnue « $etape » (rapide, sanitizers ou tsan ; rien pour tout)" >&2
    exit 64
    ;;
esac
scripts/setup.sh
jobs=$(nproc)

if [ "$etape" = tout ] || [ "$etape" = rapide ]; then
  echo "== Construction"
  cmake --preset default >/dev/null
  cmake --build --preset default -j "$jobs"
  echo "== Tests"
  ctest --preset default -j "$jobs"
fi

if [ "$etape" = tout ] || [ "$etape" = sanitizers ]; then
  echo "== Tests du noyau sous sanitizers, et fuzzers"
  cmake --preset sanitize >/dev/null
  cmake --build --preset sanitize -j "$jobs"
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$jobs"
fi

if [ "$etape" = tout ] || [ "$etape" = tsan ]; then
  echo "== Code à fils d'exécution sous ThreadSanitizer"
  cmake --preset tsan >/dev/null
  cmake --build --preset tsan -j "$jobs"
  ctest --preset tsan -j "$jobs"
fi
