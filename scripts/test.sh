#!/usr/bin/env bash
# Installs what is missing, then builds and runs the whole test suite twice:
# a release build with GCC, and a build with AddressSanitizer and UBSan with Clang
# (scripts/build.sh picks the compiler), so both compilers check every run. Both suites
# always run; the exit code is non-zero if either failed. The output ends with
# the suites' CTest summary lines, a failed suite's last with the names of its failed tests.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

jobs="$(nproc)"
start=$SECONDS

bash scripts/deps.sh

# The window tests need an X server and CI has no display: run both suites on a private
# Xvfb (on a free display number it picks itself), stopped when the script exits. The
# window tests fail instead of skipping when it could not start.
xvfb_pid=""
stop_xvfb() {
  if [[ -n "$xvfb_pid" ]]; then
    kill "$xvfb_pid" 2>/dev/null || true
    wait "$xvfb_pid" 2>/dev/null || true
    xvfb_pid=""
  fi
}
trap stop_xvfb EXIT
display_file="$(mktemp)"
Xvfb -displayfd 3 -screen 0 1280x720x24 -nolisten tcp 3>"$display_file" >/dev/null 2>&1 &
xvfb_pid=$!
# Xvfb writes the display number once it accepts clients.
for _ in $(seq 100); do
  [[ -s "$display_file" ]] && break
  kill -0 "$xvfb_pid" 2>/dev/null || break
  sleep 0.1
done
if [[ -s "$display_file" ]]; then
  export DISPLAY=":$(tr -d '[:space:]' <"$display_file")"
  echo "==> test: X server (Xvfb) on $DISPLAY"
else
  echo "==> test: Xvfb did not start; the window tests will fail" >&2
  stop_xvfb
  unset DISPLAY
fi
rm -f "$display_file"
unset WAYLAND_DISPLAY
export BANNERET_REQUIRE_DISPLAY=1

passed=()   # summary lines of suites that passed
failed=()   # summary lines (or notes) of suites that failed

# Builds and tests one mode; extra arguments are VAR=value for ctest's environment.
run_suite() {
  local mode="$1"; shift
  local dir="build/$mode" t0=$SECONDS log summary status=0 targets=()
  # The sanitizer suite needs only what the tests run; the benchmarks build in release.
  [[ "$mode" == "asan" ]] && targets=(banneret banneret_tests)
  echo "==> test: $mode suite"
  if ! bash scripts/build.sh "$mode" "${targets[@]}"; then
    failed+=("==> $mode suite: BUILD FAILED after $((SECONDS - t0))s (see the build output above)")
    return
  fi
  local built=$((SECONDS - t0))
  echo "==> test: $mode suite built in ${built}s"
  log="$dir/ctest-output.log"
  # LeakSanitizer's tracer now and then crashes at the exit of a GL window test that passed
  # (the software driver's threads): under the sanitizers those run apart, with ASan and
  # UBSan but no leak check.
  local apart=()
  [[ "$mode" == "asan" ]] && apart=(-E Window)
  if ! { env "$@" ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" "${apart[@]}" &&
    if ((${#apart[@]})); then
      env "$@" ASAN_OPTIONS=halt_on_error=1:abort_on_error=1:detect_leaks=0 \
        ctest --test-dir "$dir" --output-on-failure --no-tests=error -j"$jobs" -R Window
    fi; } 2>&1 | tee "$log"; then
    status=1
  fi
  # One line per CTest pass (the sanitizer suite's window tests are a pass of their own).
  summary="$(grep -E '^[0-9]+% tests passed, [0-9]+ tests? failed out of [0-9]+' "$log" | paste -sd ';' - | sed 's/;/; /g' || true)"
  if ((status == 0)); then
    passed+=("==> $mode suite: passed in $((SECONDS - t0))s (build ${built}s, tests $((SECONDS - t0 - built))s)" "$summary")
  else
    failed+=("==> $mode suite: FAILED after $((SECONDS - t0))s (see the CTest output above)" "${summary:-CTest ran no tests or stopped early}")
    # The names too, so the last lines of a long log say which tests failed.
    local name
    while IFS= read -r name; do failed+=("  $mode: $name"); done < <(sed -n '/^The following tests FAILED:/,/^Errors while running CTest/p' "$log" | grep -E '^\s+[0-9]+ - ' | head -n 20 | sed -E 's/^\s+//')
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
