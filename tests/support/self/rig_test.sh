#!/usr/bin/env bash
# The runner seen from outside.   rig_test.sh CASE ARCH FIXTURE_FOLDER
set -uo pipefail
case=$1 arch=$2 bin=$3
here=$(dirname "$(realpath "$0")")
runs=$(mktemp -d)
trap 'rm -rf "$runs"' EXIT

run() { "$here/../run-test" --arch "$arch" --runs "$runs" "$@"; }
fail() { echo "FAIL: $*" >&2; exit 1; }
pixel() { identify -format "%[pixel:p{$2}]" "$1"; }  # pixel FILE X,Y
size() { identify -format %wx%h "$1"; }

case $case in
  watchdog)
    # A program that never ends is stopped, fails, and leaves a screenshot of its window.
    output=$(run --timeout 5 "$bin/hanging_program.exe" 2>&1)
    status=$?
    echo "$output"
    ((status == 124)) || fail "exit code $status, not the watchdog's 124"
    picture=$(sed -n 's/^run-test: screenshot: //p' <<<"$output")
    [[ -f $picture ]] || fail "no screenshot at '$picture'"
    [[ $(size "$picture") == 1280x1024 ]] || fail "the screenshot is $(size "$picture")"
    [[ $(pixel "$picture" 250,200) == "srgb(200,0,0)" ]] ||
      fail "the hanging window is not in the screenshot: $(pixel "$picture" 250,200)"
    ;;
  exit_code)
    # The exit code comes through; a failed run keeps its folder, which held only its own files.
    output=$(run "$bin/child_program.exe" 3 "two words" 2>&1)
    status=$?
    echo "$output"
    ((status == 3)) || fail "exit code $status, not 3"
    folder=$(sed -n 's/.*files kept in //p' <<<"$output")
    [[ -d $folder ]] || fail "the failed run's folder was not kept"
    [[ $(ls -A "$folder") == child.txt ]] || fail "the folder holds: $(ls -A "$folder")"
    [[ $(cat "$folder/child.txt") == $'3\ntwo words' ]] || fail "child.txt: $(cat "$folder/child.txt")"
    # A run that passes leaves nothing behind; a console program needs no display.
    rm -rf "$folder"
    run --no-display "$bin/child_program.exe" 0 || fail "exit code $?, not 0"
    [[ -z $(ls -A "$runs") ]] || fail "a passed run left $(ls -A "$runs")"
    ;;
  screenshot)
    # A screenshot waits for the window and shows it.
    output=$(run --shot "$runs/shot.png" "$bin/themed_window.exe" 2>&1) || fail "$output"
    echo "$output"
    [[ $output == *"screenshot: $runs/shot.png"* ]] || fail "the runner did not say where"
    [[ $(size "$runs/shot.png") == 1280x1024 ]] || fail "the screenshot is $(size "$runs/shot.png")"
    inside=$(pixel "$runs/shot.png" 70,300) outside=$(pixel "$runs/shot.png" 1000,900)
    [[ $inside != "$outside" ]] || fail "no window in the screenshot ($inside everywhere)"
    ;;
  test_report)
    # A test program reports its skips and failures and goes on to the end, in both widths.
    output=$(run --no-display "$bin/reporting_tests.exe" 2>&1)
    status=$?
    echo "$output"
    ((status == 1)) || fail "exit code $status, not GoogleTest's 1 for a failure"
    for line in "reporting_tests.cpp:5: Skipped" "the reason for skipping" \
        "reporting_tests.cpp:7: Failure" "the failure's own words" "[       OK ] Reporting.Passes" \
        "[----------] 3 tests from Reporting (" "[  FAILED  ] Reporting.Fails"; do
      grep -qF -- "$line" <<<"$output" || fail "the report lacks '$line'"
    done
    ;;
  *) fail "unknown case $case" ;;
esac
echo "rig.$case passed"
