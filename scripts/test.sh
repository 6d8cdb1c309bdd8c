#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# a release build, and a build with AddressSanitizer and UBSan. Both suites
# always run; the exit code is non-zero if either failed. The output ends with
# the suites' CTest summary lines, a failed suite's last.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="$(nproc)"
start=$SECONDS

bash scripts/deps.sh

passed=()   # summary lines of suites that passed
failed=()   # summary lines (or notes) of suites that failed

# Builds and tests one mode; extra arguments are VAR=value for ctest's environment.
run_suite() {
  local mode="$1"; shift
  local dir="build/$mode" t0=$SECONDS log summary status=0
  echo "==> test: $mode suite"
  if ! bash scripts/build.sh "$mode"; then
    failed+=("==> $mode suite: BUILD FAILED after $((SECONDS - t0))s (see the build output above)")
    return
  fi
  log="$dir/ctest-output.log"
  if ! env "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" 2>&1 | tee "$log"; then
    status=1
  fi
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | tail -n 1 || true)"
  if ((status == 0)); then
    passed+=("==> $mode suite: passed in $((SECONDS - t0))s" "$summary")
  else
    failed+=("==> $mode suite: FAILED after $((SECONDS - t0))s (see the CTest output above)" "${summary:-CTest ran no tests or stopped early}")
  fi
}

run_suite release
run_suite asan \
  ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=1 \
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1

echo
echo "==> test: done in $((SECONDS - start))s"
for line in "${passed[@]}" "${failed[@]}"; do
  echo "$line"
done
((${#failed[@]} == 0))
