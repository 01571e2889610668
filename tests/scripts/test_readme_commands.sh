#!/usr/bin/env bash
# README's commands as a newcomer types them, in their cheapest form: a shell with nothing of
# ours set and no display.
#   test_readme_commands.sh run|screenshots|memcheck SOURCE_DIR BUILD_DIR
set -euo pipefail
command=$1
root=$2
build=$3
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
clean=(env -i "PATH=$PATH" "HOME=$work" "LANG=C.UTF-8" "KAVSAR_BUILD_DIR=$build")
log=$work/output.log

fail() {
  echo "test_readme_commands: $command: $1" >&2
  echo "---- its output:" >&2
  cat "$log" >&2
  exit 1
}

case $command in
  run)
    # The demo server starts, the program paints its sign-in page and ends (under xvfb-run:
    # there is no display).
    status=0
    timeout 240 "${clean[@]}" KAVSAR_EXIT_AFTER_FIRST_FRAME=1 bash "$root/scripts/run" >"$log" 2>&1 || status=$?
    ((status == 0)) || fail "exit status $status"
    grep -qE '^demo server: http://127\.0\.0\.1:[0-9]+/api/' "$log" || fail "the demo server did not listen"
    grep -q 'starting kavsar under xvfb-run' "$log" || fail "it did not start under xvfb-run"
    grep -qE '^first-frame .* pages=([A-Za-z]+,)*loginView(,|$)' "$log" || fail "the sign-in page was not painted"
    ;;
  screenshots)
    status=0
    timeout 240 "${clean[@]}" KAVSAR_SCREENSHOTS_FIRST_ONLY=1 bash "$root/scripts/screenshots" "$work/pictures" \
      >"$log" 2>&1 || status=$?
    ((status == 0)) || fail "exit status $status"
    for picture in sign_in home; do
      [[ -s $work/pictures/$picture.png ]] || fail "no $picture.png"
    done
    # A folder inside the repository is refused, with a word and a status of 2.
    status=0
    "${clean[@]}" bash "$root/scripts/screenshots" "$root/build/pictures" >"$log" 2>&1 || status=$?
    ((status == 2)) || fail "a folder inside the repository gave status $status"
    ;;
  memcheck)
    # One small test under valgrind, in the build that is there: the walks take a good while.
    status=0
    timeout 600 "${clean[@]}" bash "$root/scripts/memcheck" test_deployment_config >"$log" 2>&1 || status=$?
    ((status == 0)) || fail "exit status $status"
    grep -q '^memcheck: 0 error(s) in our code' "$log" || fail "no report read"
    status=0
    "${clean[@]}" bash "$root/scripts/memcheck" no_such_test >"$log" 2>&1 || status=$?
    ((status == 2)) || fail "an unknown test gave status $status"
    ;;
  *)
    echo "test_readme_commands: unknown command $command" >&2
    exit 2
    ;;
esac
