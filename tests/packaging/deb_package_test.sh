#!/usr/bin/env bash
# The Debian package as a user gets it: made by cpack from this build, installed by dpkg into a
# scratch root (its own package database, its maintainer scripts run in a chroot holding only a
# shell and ldconfig; the libraries it depends on are the host's), and run from there: tornel-cli --help and a drilling program, and the
# window program started and ended by SIGTERM with its settings saved. Also what the package
# holds and needs, and its menu entry through desktop-file-validate when installed.
# Usage: deb_package_test.sh BUILD_DIR SCRATCH_DIR HAS_WINDOW(0|1) HAS_MAN_PAGE(0|1) EXAMPLE.drl TARGET...
set -uo pipefail
build=$1 scratch=$2 has_window=$3 has_man=$4 example=$5
shift 5
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/tornel_process.sh"

for tool in cpack dpkg-deb dpkg-shlibdeps; do
    command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed (apt install dpkg-dev cmake)"; exit 77; }
done
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

rm -rf "$scratch"
mkdir -p "$scratch"
# The package holds these; building them is a no-op in a built tree.
cmake --build "$build" --target "$@" >"$scratch/build.log" 2>&1 || { cat "$scratch/build.log"; exit 1; }
if ! (cd "$scratch" && cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >cpack.log 2>&1); then
    cat "$scratch/cpack.log"
    exit 1
fi
deb=$(ls "$scratch"/out/tornel_*.deb 2>/dev/null | head -n 1)
[ -n "$deb" ] || { cat "$scratch/cpack.log"; echo "FAIL: cpack made no tornel_*.deb"; exit 1; }

[ "$(dpkg-deb -f "$deb" Package)" = tornel ] || fail "the package is not named tornel"
depends=$(dpkg-deb -f "$deb" Depends)
echo "Depends: $depends"
# Package names without their version: shlibdeps writes "libqt6widgets6 (>= 6.2.0), ...".
depended=$(tr ',' '\n' <<<"$depends" | sed 's/^ *//; s/[ (].*//')
needed=(libc6 libstdc++6)
if [ "$has_window" = 1 ]; then needed+=(libqt6widgets6 libqt6openglwidgets6 libqscintilla2-qt6); fi
if ldd "$build/src/cli/tornel-cli" | grep -q polyclipping; then needed+=(libpolyclipping); fi
for package in "${needed[@]}"; do
    grep -q "^$package" <<<"$depended" || fail "Depends lacks $package"
done

root="$scratch/root"
# Installing runs the maintainer scripts chrooted, which needs root; anyone else unpacks it.
install_into_scratch_root() {
    mkdir -p "$root"/var/lib/dpkg/{info,updates,triggers} "$root/etc"
    touch "$root/var/lib/dpkg/status"
    local file
    for file in /bin/sh /sbin/ldconfig $(ldd /bin/sh | grep -o '/[^ ]*'); do
        mkdir -p "$root$(dirname "$file")"
        cp -L "$file" "$root$file"
    done
    dpkg --root="$root" --force-depends --log=/dev/null -i "$deb" >"$scratch/dpkg.log" 2>&1 ||
        { cat "$scratch/dpkg.log"; fail "dpkg did not install the package"; }
    dpkg --root="$root" -s tornel 2>/dev/null | grep -qx 'Status: install ok installed' ||
        fail "dpkg does not have tornel installed in the scratch root"
}
if [ "$(id -u)" = 0 ] && command -v dpkg >/dev/null; then
    install_into_scratch_root
else
    echo "not root: the package is unpacked with dpkg-deb -x, its maintainer scripts not run"
    dpkg-deb -x "$deb" "$root"
fi
files=(usr/bin/tornel-cli usr/share/bash-completion/completions/tornel-cli usr/share/doc/tornel/README.md)
if [ "$has_window" = 1 ]; then
    files+=(usr/bin/tornel usr/share/applications/tornel.desktop usr/share/icons/hicolor/64x64/apps/tornel.png
            usr/share/tornel/Lang/English.lng usr/share/tornel/Lang/Russian.lng usr/share/tornel/Lang/help/English.html)
fi
if [ "$has_man" = 1 ]; then files+=(usr/share/man/man1/tornel-cli.1); fi
for file in "${files[@]}"; do
    [ -s "$root/$file" ] || fail "the package lacks /$file"
done

"$root/usr/bin/tornel-cli" --help >"$scratch/help.txt" || fail "the installed tornel-cli --help failed"
grep -q '^Subcommands:' "$scratch/help.txt" || fail "the installed tornel-cli --help lists no subcommands"
"$root/usr/bin/tornel-cli" drill "$example" -o "$scratch/board.tap" || fail "the installed tornel-cli made no program"
grep -q '^M30' "$scratch/board.tap" || fail "the installed tornel-cli's program has no end"
# A picture other than BMP goes through the picture reader installed in the library folder, not
# beside the program.
[ -z "$(find "$root/usr/lib" -name libtornel_picture_reader.so 2>/dev/null)" ] &&
    fail "the package lacks the picture reader under /usr/lib"
[ -e "$root/usr/bin/libtornel_picture_reader.so" ] && fail "the picture reader stands in /usr/bin"
picture="$(dirname "$(dirname "$example")")/tests/data/picture/kinds.png"
"$root/usr/bin/tornel-cli" stl "$picture" -o "$scratch/relief.stl" ||
    fail "the installed tornel-cli read no PNG picture"

if [ "$has_man" = 1 ]; then
    grep -q '^\.TH TORNEL-CLI "1"' "$root/usr/share/man/man1/tornel-cli.1" || fail "the man page has no title line"
    grep -q 'pltdrl2dxf' "$root/usr/share/man/man1/tornel-cli.1" || fail "the man page lacks the subcommands"
fi

if [ "$has_window" = 1 ]; then
    desktop="$root/usr/share/applications/tornel.desktop"
    grep -qx 'Exec=tornel' "$desktop" || fail "the menu entry does not start tornel"
    grep -qx 'Icon=tornel' "$desktop" || fail "the menu entry names no icon"
    if command -v desktop-file-validate >/dev/null; then
        desktop-file-validate "$desktop" || fail "desktop-file-validate refuses the menu entry"
    else
        echo "desktop-file-validate is not installed (apt install desktop-file-utils): menu entry not validated"
    fi
    # Started from the scratch root as the menu would start it, the settings go to the user's
    # configuration folder (bin is the user's own here, so beside it) and SIGTERM ends it.
    QT_QPA_PLATFORM=offscreen HOME="$scratch/home" XDG_CONFIG_HOME="$scratch/home/.config" \
        "$root/usr/bin/tornel" 2>"$scratch/tornel.stderr" &
    stop_tornel_with $! TERM
    status=$?
    [ "$status" -eq 0 ] || fail "the installed tornel ended with status $status: $(cat "$scratch/tornel.stderr")"
    ini=$(find "$root/usr/bin" "$scratch/home" -name prog.ini 2>/dev/null | head -n 1)
    [ -n "$ini" ] && grep -q 'Kind=mach3' "$ini" || fail "the installed tornel saved no settings"
fi

if [ "$failures" -ne 0 ]; then exit 1; fi
echo "$(basename "$deb") installs into a scratch root and runs from there"
