#!/usr/bin/env bash
# Installs the build into a temporary prefix, runs the installed game headless on its own assets,
# and validates the desktop entry and the AppStream file.
set -u
build=$1
work=$(mktemp -d /tmp/velmora-install-XXXXXX)
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" 2>&1 || { cat "$work/install.log"; fail "install"; }
p=$work/prefix
for f in bin/velmora share/applications/velmora.desktop share/metainfo/velmora.metainfo.xml share/man/man6/velmora.6 \
         share/icons/hicolor/64x64/apps/velmora.png share/icons/hicolor/128x128/apps/velmora.png \
         share/icons/hicolor/256x256/apps/velmora.png share/velmora/Main_bg.png share/velmora/fonts; do
  [ -e "$p/$f" ] || fail "$f not installed"
done
[ -e "$p/share/velmora/CMakeFiles" ] && fail "build files installed with the assets"
desktop-file-validate "$p/share/applications/velmora.desktop" || fail "desktop entry"
appstreamcli validate --no-net "$p/share/metainfo/velmora.metainfo.xml" || fail "metainfo"
"$p/bin/velmora" --version | grep -q '^velmora [0-9]' || fail "--version"
printf 'wait 3\nscene\nmissing\n' | HOME=$work/home "$p/bin/velmora" --headless --data-dir "$work/data" --script - \
  >"$work/out" 2>"$work/err" || fail "installed run exited $?"
grep -q "assets from $p/share/velmora" "$work/err" || { cat "$work/err"; fail "the installed game did not use its own assets"; }
grep -q '"pictures": \[\], "sounds": \[\]' "$work/out" || { cat "$work/out"; fail "assets missing in the installed run"; }
grep -q '"scene": "Main_Screen"' "$work/out" || { cat "$work/out"; fail "the installed game did not reach the title"; }
echo "installed into $p and ran on its own assets"
