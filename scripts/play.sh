#!/usr/bin/env bash
# Usage: scripts/play.sh [game args...]
# Installs what is missing, builds the game and starts it at the main menu.
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"

bash "$root/scripts/deps.sh"
bash "$root/scripts/build.sh" release banneret
# Not run from the repo root so that relative paths in the arguments keep
# meaning what the caller meant.
exec "$root/build/release/banneret" "$@"
