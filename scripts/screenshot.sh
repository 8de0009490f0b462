#!/usr/bin/env bash
# Starts Typeloom under a virtual X display and saves a screenshot.
#
#   scripts/screenshot.sh [-o out.png] [-b build-dir] [-a system|light|dark]
#                         [-s default|cute] [-g WIDTHxHEIGHT] [-d data-folder] [-H]
#                         [-w seconds] [-x "xdotool args"]...
#
# The app runs on a throw-away data folder, so the user's own data is never touched:
# -d copies a prepared data folder into it, -H fills it with a realistic history
# (scripts/make_history.py: eight weeks of records, articles, writing entries, a word
# list and a mistake notebook),
# and -a and -s then write the appearance and skin into its settings.json. -g sets the
# screen size (default 1400x820) and fits the window to it. Each -x runs
# `xdotool <args>` after start-up (for example -x "mousemove 100 200 click 1" or
# -x "key Escape"), with a short pause after each. Needs xvfb (Xvfb), xdotool,
# imagemagick (import) and python3; scripts/setup.sh installs them.
set -euo pipefail
cd "$(dirname "$0")/.."

out="screenshots/typeloom.png"
build="build"
appearance=""
skin=""
wait_seconds=3
geometry="1400x820"
seed=""
history=0
actions=()
while getopts "o:b:a:s:g:d:Hw:x:" opt; do
  case "$opt" in
    o) out="$OPTARG" ;;
    b) build="$OPTARG" ;;
    a) appearance="$OPTARG" ;;
    s) skin="$OPTARG" ;;
    g) geometry="$OPTARG" ;;
    d) seed="$OPTARG" ;;
    H) history=1 ;;
    w) wait_seconds="$OPTARG" ;;
    x) actions+=("$OPTARG") ;;
    *) sed -n '2,17p' "$0"; exit 2 ;;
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
if [ -n "$seed" ]; then
  cp -r "$seed"/. "$data_home/Typeloom/"
fi
if [ "$history" = 1 ]; then
  python3 scripts/make_history.py "$data_home/Typeloom"
fi
if [ -n "$appearance$skin" ]; then
  python3 - "$data_home/Typeloom/settings.json" "$appearance" "$skin" <<'PY'
import json, os, sys
path, appearance, skin = sys.argv[1:4]
settings = json.load(open(path, encoding="utf-8")) if os.path.exists(path) else {}
if appearance:
    settings["appearanceMode"] = appearance
if skin:
    settings["skinId"] = skin
json.dump(settings, open(path, "w", encoding="utf-8"), ensure_ascii=False, indent=2)
PY
fi

# A display number nobody uses.
display=99
while [ -e "/tmp/.X11-unix/X$display" ] || [ -e "/tmp/.X$display-lock" ]; do
  display=$((display + 1))
done

Xvfb ":$display" -screen 0 "${geometry}x24" -nolisten tcp >/dev/null 2>&1 &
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
# Fit the window to the screen (the window keeps its own minimum size).
window="$(xdotool search --pid "$app_pid" --onlyvisible 2>/dev/null | head -1 || true)"
if [ -n "$window" ]; then
  xdotool windowmove "$window" 0 0 windowsize "$window" "${geometry%x*}" "${geometry#*x}"
  sleep 0.8
fi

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
