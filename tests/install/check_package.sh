#!/usr/bin/env bash
# Builds the Debian package from the build tree into a throw-away folder and holds it to
# Debian's policy: lintian must report no error and no warning (the overrides the package
# ships say why each is there), and the package must carry its copyright, changelog and
# manual page.
# Usage: check_package.sh <build dir>
set -euo pipefail

build="$(readlink -f "$1")"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

command -v lintian >/dev/null || fail "lintian is not installed: run scripts/setup.sh"
(cd "$work" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work" >"$work/cpack.log" 2>&1) \
  || fail "cpack: $(tail -20 "$work/cpack.log")"
deb="$(ls "$work"/typeloom_*.deb)"

contents="$(dpkg-deb -c "$deb")"
for f in ./usr/share/doc/typeloom/copyright ./usr/share/doc/typeloom/changelog.gz \
    ./usr/share/man/man1/typeloom.1.gz ./usr/share/doc/typeloom/NOTICES.md \
    ./usr/share/doc/typeloom/OFL-1.1.txt; do
  grep -q " $f\$" <<<"$contents" || fail "the package lacks $f"
done

# Tags of lower severity (info, pedantic) are reported but do not fail.
out="$(lintian --allow-root --fail-on error,warning --tag-display-limit 0 "$deb" 2>&1)" \
  || fail "lintian: $out"
if grep -Eq '^[EW]: ' <<<"$out"; then fail "lintian reports: $out"; fi
echo "lintian: no error or warning${out:+; it notes:}"
[ -z "$out" ] || echo "$out"
