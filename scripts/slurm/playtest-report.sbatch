#!/usr/bin/env bash
# The report step after the shards: merges every shard file in OUT into OUT/report.
#   sbatch --dependency=afterok:JOB scripts/slurm/playtest-report.sbatch
#SBATCH --job-name=berrova-playtest-report
#SBATCH --cpus-per-task=1
#SBATCH --time=00:30:00
#SBATCH --output=berrova-playtest-report-%j.log
set -euo pipefail
: "${BERROVA_BUILD:?set BERROVA_BUILD to the build folder}"
: "${OUT:?set OUT to the folder of shard files}"
shopt -s nullglob
shards=("$OUT"/*.jsonl)
[ ${#shards[@]} -gt 0 ] || { echo "no shard files in $OUT" >&2; exit 1; }
"$BERROVA_BUILD/tools/berrova-playtest" report "${shards[@]}" --out "$OUT/report"
