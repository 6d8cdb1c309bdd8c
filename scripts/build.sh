#!/usr/bin/env bash
# Usage: scripts/build.sh [release|asan] [target...]
# Configures build/<mode> with CMake and Ninja and builds the given targets
# (all of them when none are given) on every core.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

mode=release
if (($# > 0)); then
  case "$1" in
    release | asan) mode="$1"; shift ;;
    -h | --help)
      echo "usage: scripts/build.sh [release|asan] [target...]"
      exit 0 ;;
    -*)
      echo "build: unknown option '$1'; usage: scripts/build.sh [release|asan] [target...]" >&2
      exit 2 ;;
  esac
fi

# The release suite builds with GCC and the sanitizer suite with Clang, so every run checks
# both compilers.
case "$mode" in
  release) compiler=g++; flags=(-DCMAKE_BUILD_TYPE=Release) ;;
  # -O1 and line tables only: the sanitizers' reports keep file and line, and the build
  # takes half the time and less memory than -O2 -g.
  asan) compiler=clang++; flags=(-DCMAKE_BUILD_TYPE=RelWithDebInfo "-DCMAKE_CXX_FLAGS_RELWITHDEBINFO=-O1 -g1 -DNDEBUG"
               -DBANNERET_SANITIZE=ON) ;;
esac

compiler_path="$(command -v "$compiler" || true)"
if [[ -z "$compiler_path" ]]; then
  echo "build: $compiler not found; the $mode suite builds with it (scripts/deps.sh installs it)" >&2
  exit 1
fi
flags+=("-DCMAKE_CXX_COMPILER=$compiler_path")

dir="build/$mode"
cache="$dir/CMakeCache.txt"
# A folder configured with another generator, compiler or from another checkout cannot
# be reconfigured in place; start it over.
if [[ -f "$cache" ]] &&
  ! { grep -qx 'CMAKE_GENERATOR:INTERNAL=Ninja' "$cache" &&
    grep -qx "CMAKE_HOME_DIRECTORY:INTERNAL=$PWD" "$cache" &&
    [[ "$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$cache")" == "$compiler_path" ]]; }; then
  echo "==> build: $dir was configured elsewhere, without Ninja or with another compiler; starting it over"
  rm -rf "$dir"
fi

echo "==> build: configuring $dir with $compiler"
cmake -S . -B "$dir" -G Ninja "${flags[@]}"

targets=()
if (($# > 0)); then
  targets=(--target "$@")
fi
echo "==> build: building ${*:-all targets} in $dir"
# All cores, but no more compile jobs than memory allows: the larger game and test files
# take up to ~1.8 GB per compiler at -O3 and ~2.2 GB in the sanitizer build.
# BANNERET_BUILD_JOBS caps the jobs further (to measure a smaller CI machine).
jobs="$(nproc)"
if [[ "${BANNERET_BUILD_JOBS:-}" =~ ^[1-9][0-9]*$ ]] && ((BANNERET_BUILD_JOBS < jobs)); then
  jobs=$BANNERET_BUILD_JOBS
fi
per_job_mb=2000
[[ "$mode" == "asan" ]] && per_job_mb=2300
avail_mb="$(awk '/MemAvailable/ {print int($2 / 1024)}' /proc/meminfo 2>/dev/null || echo 0)"
if ((avail_mb > 0)); then
  fit=$((avail_mb / per_job_mb))
  ((fit < 1)) && fit=1
  ((fit < jobs)) && jobs=$fit
fi
cmake --build "$dir" -j "$jobs" "${targets[@]}"
