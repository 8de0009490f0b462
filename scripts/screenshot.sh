#!/usr/bin/env bash
# Starts Typeloom under a virtual X display and saves a screenshot.
#
#   scripts/screenshot.sh [-o out.png] [-b build-dir] [-a system|light|dark]
#                         [-s default|cute] [-w seconds] [-x "xdotool args"]...
#
# -a and -s write a settings.json into a throw-away data folder, so the user's own
# data is never touched. Each -x runs `xdotool <args>` after start-up (for example
# -x "mousemove 100 200 click 1"), with a short pause after each. Needs xvfb (Xvfb),
# xdotool and imagemagick (import); scripts/setup.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

out="screenshots/typeloom.png"
build="build"
appearance=""
skin=""
wait_seconds=3
actions=()
while getopts "o:b:a:s:w:x:" opt; do
  case "$opt" in
    o) out="$OPTARG" ;;
    b) build="$OPTARG" ;;
    a) appearance="$OPTARG" ;;
    s) skin="$OPTARG" ;;
    w) wait_seconds="$OPTARG" ;;
    x) actions+=("$OPTARG") ;;
    *) sed -n '2,11p' "$0"; exit 2 ;;
  esac
done

app="$build/bin/typeloom"
if [ ! -x "$app" ]; then
  echo "screenshot.sh: $app not built (make build)" >&2
  exit 1
fi
mkdir -p "$(dirname "$out")"

data_home="$(mktemp -d)"
mkdir -p "$data_home/Typeloom"
if [ -n "$appearance$skin" ]; then
  printf '{\n  "appearanceMode": "%s",\n  "skinId": "%s"\n}\n' \
    "${appearance:-system}" "${skin:-default}" > "$data_home/Typeloom/settings.json"
fi

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done

Xvfb ":$display" -screen 0 1400x820x24 -nolisten tcp >/dev/null 2>&1 &
xvfb_pid=$!
app_pid=""
cleanup() {
  if [ -n "$app_pid" ]; then kill "$app_pid" 2>/dev/null || true; wait "$app_pid" 2>/dev/null || true; fi
  kill "$xvfb_pid" 2>/dev/null || true
  wait "$xvfb_pid" 2>/dev/null || true
  rm -rf "$data_home"
}
trap cleanup EXIT

for _ in $(seq 50); do
  [ -e "/tmp/.X11-unix/X$display" ] && break
  sleep 0.1
done

export DISPLAY=":$display"
XDG_DATA_HOME="$data_home" QT_QPA_PLATFORM=xcb "$app" >"$data_home/app.log" 2>&1 &
app_pid=$!
sleep "$wait_seconds"

for action in "${actions[@]}"; do
  # shellcheck disable=SC2086
  xdotool $action
  sleep 0.6
done

if ! kill -0 "$app_pid" 2>/dev/null; then
  echo "screenshot.sh: the app exited early; its output:" >&2
  cat "$data_home/app.log" >&2
  exit 1
fi
import -window root "$out"
echo "$out"
