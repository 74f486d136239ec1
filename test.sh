#!/usr/bin/env bash
# Installs what is missing, builds everything, and runs every test: the programs' tests, then the
# core tests and the fuzzers again under address and undefined-behaviour sanitizers, then the tests
# of the threaded code under the thread sanitizer.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
jobs=$(nproc)

echo "== Construction"
cmake --preset default >/dev/null
cmake --build --preset default -j "$jobs"
echo "== Tests"
ctest --preset default -j "$jobs"

echo "== Tests du noyau sous sanitizers, et fuzzers"
cmake --preset sanitize >/dev/null
cmake --build --preset sanitize -j "$jobs"
ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest --preset sanitize -j "$jobs"

echo "== Code à fils d'exécution sous ThreadSanitizer"
cmake --preset tsan >/dev/null
cmake --build --preset tsan -j "$jobs"
ctest --preset tsan -j "$jobs"
