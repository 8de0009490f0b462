#!/usr/bin/env bash
# Checks the installed program end to end: the desktop entry and the AppStream metainfo
# pass their validators without a warning, `cmake --install` into a throw-away DESTDIR
# lays out the expected tree, the installed program finds its own library and answers
# --version and --help without a display, and, started offscreen with an empty data
# folder, it paints its first frame from the installed content, read from its image.
# Usage: check_install.sh <build dir> <source dir>
set -euo pipefail

build="$1"
source="$2"
app_id=io.typeloom.Typeloom

work="$(mktemp -d)"
pid=""
cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; wait "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT

fail() { echo "FAIL: $*" >&2; exit 1; }

# Validators: any warning (or pedantic hint for the desktop file) fails.
out="$(desktop-file-validate "$source/packaging/$app_id.desktop" 2>&1)" \
  || fail "desktop-file-validate: $out"
[ -z "$out" ] || fail "desktop-file-validate reports: $out"
out="$(appstreamcli validate --no-net --pedantic "$source/packaging/$app_id.metainfo.xml" 2>&1)" \
  || fail "appstreamcli validate: $out"
if grep -Eq '^[EW]: ' <<<"$out"; then fail "appstreamcli validate reports: $out"; fi

# The installed tree.
DESTDIR="$work/root" cmake --install "$build" --prefix /usr >/dev/null
root="$work/root/usr"
# The private libraries sit in the multiarch folder where the build has one.
privlib=lib/typeloom
arch="$(gcc -print-multiarch 2>/dev/null || true)"
if [ -n "$arch" ]; then privlib="lib/$arch/typeloom"; fi
for f in bin/typeloom $privlib/libtypeloom_app.so $privlib/libtypeloom_sound.so \
    share/typeloom/assets/data/catalog.json share/typeloom/assets/data/pinyin.json \
    share/typeloom/assets/data/game_textbooks.json share/typeloom/assets/data/content.image \
    share/typeloom/assets/fonts/TypeloomSans-Regular.otf \
    share/typeloom/assets/fonts/TypeloomSansExtra-Bold.otf \
    share/typeloom/assets/fonts/LICENSE-fonts.txt \
    share/typeloom/assets/fonts/TypeloomMono-Regular.ttf \
    share/typeloom/assets/sounds/click.wav \
    share/typeloom/assets/sounds/error.wav share/typeloom/assets/images/app_logo.png \
    share/applications/$app_id.desktop share/metainfo/$app_id.metainfo.xml; do
  [ -f "$root/$f" ] || fail "not installed: $f"
done
for size in 16 24 32 48 64 128 256; do
  icon="$root/share/icons/hicolor/${size}x$size/apps/$app_id.png"
  [ -f "$icon" ] || fail "icon missing: ${size}x$size"
  file "$icon" | grep -q "$size x $size" || fail "icon of the wrong size: $(file "$icon")"
done
if [ -e "$root/bin/data" ]; then fail "build-tree assets installed beside the program"; fi

# The installed program loads the installed library, never the build tree's.
lib="$(ldd "$root/bin/typeloom" | awk '/libtypeloom_app/ {print $3}')"
[ "$(readlink -f "$lib")" = "$(readlink -f "$root/$privlib/libtypeloom_app.so")" ] \
  || fail "libtypeloom_app resolves to '$lib'"

# --version and --help answer without a display.
version="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/bin/typeloom" --version)"
[ "$version" = "键织 (Typeloom) 1.1.9" ] || fail "--version printed '$version'"
help="$(env -u DISPLAY -u WAYLAND_DISPLAY QT_QPA_PLATFORM= "$root/bin/typeloom" --help)"
grep -q '用法：typeloom' <<<"$help" || fail "--help printed '$help'"
grep -q -- '--version' <<<"$help" || fail "--help does not list --version"

# A first start, offscreen, with an empty data folder, as the menu entry starts it.
exec_line="$(sed -n 's/^Exec=//p' "$root/share/applications/$app_id.desktop")"
[ "$exec_line" = typeloom ] || fail "unexpected Exec line '$exec_line'"
mkdir "$work/data"
log="$work/typeloom.log"
env XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  QT_LOGGING_RULES="typeloom.host.info=true" PATH="$root/bin:$PATH" \
  "$exec_line" >"$log" 2>&1 &
pid=$!
for _ in $(seq 600); do
  if grep -q 'first frame painted' "$log"; then break; fi
  kill -0 "$pid" 2>/dev/null || fail "the installed program ended before its first frame: $(cat "$log")"
  sleep 0.1
done
grep -q 'first frame painted' "$log" || fail "no first frame within 60 s: $(cat "$log")"
expected="$(readlink -f "$root/share/typeloom/assets/data")"
grep -q "content from $expected " "$log" || fail "content not taken from the installed tree: $(cat "$log")"
# The install keeps the files' times, so the image made from them still stands in for them.
grep -q "content from .* (image)\$" "$log" || fail "the installed content image was not used: $(cat "$log")"
# The content thread starts before the application object: were it to use Qt first, Qt
# would take it for the main thread, and the window could stop taking input.
! grep -q 'not created in the main() thread' "$log" || fail "Qt took another thread for the main one: $(cat "$log")"
[ -d "$work/data/Typeloom" ] || fail "the data folder was not created under XDG_DATA_HOME"
echo "installed tree, validators and first start: ok"
