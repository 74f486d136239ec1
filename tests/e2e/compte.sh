# Sourced by the end-to-end scripts: counts checks and prints the closing line.
pass=0
fails=0
ok() { pass=$((pass + 1)); }
ko() { echo "FAIL: $*"; fails=$((fails + 1)); }
# Prints "NAME: N passed, N failed" and returns the status of the whole script.
bilan() {
  echo "$1: $pass passed, $fails failed"
  [ "$fails" -eq 0 ]
}
