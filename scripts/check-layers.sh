#!/usr/bin/env bash
# Layer rules: core includes no Qt and nothing above it; platform nothing of gui; gui only the
# public headers of platform (never a file under an "internal" folder), which include none either;
# Orvanel nothing of Movanu.
set -u
root="${1:-$(cd "$(dirname "$0")/.." && pwd)}"
cd "$root" || exit 2
fail=0
report() { echo "layer rule broken: $1"; echo "$2"; fail=1; }

hits=$(grep -rnE '^\s*#\s*include\s*[<"](Q[A-Za-z]+|Qt[A-Za-z]*/)' src/core 2>/dev/null)
[ -n "$hits" ] && report "src/core includes Qt" "$hits"
hits=$(grep -rnE '^\s*#\s*include\s*[<"](platform|gui|apps)/' src/core 2>/dev/null)
[ -n "$hits" ] && report "src/core includes an upper layer" "$hits"
hits=$(grep -rnE '^\s*#\s*include\s*[<"](gui|apps)/' src/platform 2>/dev/null)
[ -n "$hits" ] && report "src/platform includes gui or apps" "$hits"
hits=$(grep -rnE '^\s*#\s*include\s*[<"][^>"]*internal/' src/gui src/apps 2>/dev/null)
[ -n "$hits" ] && report "gui or apps reach into an adapter's internals" "$hits"
hits=$(find src/platform -name '*.h' -not -path '*/internal/*' -exec grep -nHE '^\s*#\s*include\s*[<"][^>"]*internal/' {} + 2>/dev/null)
[ -n "$hits" ] && report "a public platform header includes an adapter's internals" "$hits"
hits=$(grep -rnE '^\s*#\s*include\s*[<"]apps/' src/gui 2>/dev/null)
[ -n "$hits" ] && report "src/gui includes a program" "$hits"
if [ -d src/orvanel ]; then
  hits=$(grep -rnE '^\s*#\s*include\s*[<"](core|common|shell|transfer|video|image|optics|sound|michelson|platform|gui)/' src/orvanel 2>/dev/null)
  [ -n "$hits" ] && report "Orvanel includes Movanu code" "$hits"
fi
if [ $fail -eq 0 ]; then
  echo "layer rules: ok"
fi
exit $fail
