#!/usr/bin/env bash
# One shard of a playtest per Slurm array task: task I of K plays shard I/K of the run.
#   sbatch --array=1-K scripts/slurm/playtest-shard.sbatch
# Settings from the environment (sbatch passes it on): BERROVA_BUILD (a build folder with
# tools/berrova-playtest, on a file system every node sees), OUT (the folder of shard files),
# MODEL (average), PLAYS (100), STAGES (1-2000), SEED (1). scripts/slurm/submit-playtest submits
# the shards and the report step after them.
#SBATCH --job-name=berrova-playtest
#SBATCH --cpus-per-task=8
#SBATCH --time=08:00:00
#SBATCH --output=berrova-playtest-%A_%a.log
set -euo pipefail
: "${BERROVA_BUILD:?set BERROVA_BUILD to the build folder}"
: "${OUT:?set OUT to the folder of shard files}"
: "${SLURM_ARRAY_TASK_ID:?submit as an array job: sbatch --array=1-K}"
model="${MODEL:-average}"
shards="${SLURM_ARRAY_TASK_COUNT:-${SLURM_ARRAY_TASK_MAX:-1}}"
mkdir -p "$OUT"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# A shard is written whole or not at all: a task that is stopped part-way leaves no file that
# looks finished. Plays that went wrong (status 1) are in the shard and named by the report.
status=0
"$BERROVA_BUILD/tools/berrova-playtest" run --stages "${STAGES:-1-2000}" --plays "${PLAYS:-100}" \
  --model "$model" --seed "${SEED:-1}" --jobs "${SLURM_CPUS_PER_TASK:-1}" \
  --shard "$SLURM_ARRAY_TASK_ID/$shards" --out "$OUT/$model-$SLURM_ARRAY_TASK_ID.jsonl.part" --quiet || status=$?
[ "$status" -le 1 ] || exit "$status"
mv "$OUT/$model-$SLURM_ARRAY_TASK_ID.jsonl.part" "$OUT/$model-$SLURM_ARRAY_TASK_ID.jsonl"
