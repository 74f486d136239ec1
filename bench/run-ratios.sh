#!/usr/bin/env bash
# Runs a benchmark binary and prints each measurement as a ratio against its reference
# (pairs given as ours=reference). Example:
#   bench/run-ratios.sh build/bin/bench_nombres FormatNombreMillion=ReferenceToChars LitNombreMillion=ReferenceFromChars
set -euo pipefail
bin="$1"
shift
json=$(mktemp)
trap 'rm -f "$json"' EXIT
"$bin" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true --benchmark_format=json >"$json"
for pair in "$@"; do
  ours="${pair%%=*}"
  ref="${pair##*=}"
  python3 - "$json" "$ours" "$ref" <<'PY'
import json, sys
data = json.load(open(sys.argv[1]))
med = {b["run_name"].split("/")[0]: b["real_time"] for b in data["benchmarks"] if b.get("aggregate_name") == "median"}
ours, ref = sys.argv[2], sys.argv[3]
print(f"{ours}: {med[ours] / med[ref]:.2f} x {ref}")
PY
done
