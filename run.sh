#!/usr/bin/env bash
# Installs what is missing, builds, and starts Movanu.
set -euo pipefail
cd "$(dirname "$0")"
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ] && [ -z "${QT_QPA_PLATFORM:-}" ]; then
  echo "run.sh : aucun affichage disponible (DISPLAY n'est pas défini) ; Movanu est construit dans build/bin/." >&2
  exit 1
fi
exec build/bin/movanu "$@"
