#!/usr/bin/env bash
# Gets what the build needs, then configures and builds into build/ (BUILD_DIR; BUILD_TYPE,
# RelWithDebInfo by default; CMAKE_ARGS go to cmake): the targets named, or everything (the game,
# its data folder, the tests and the benchmarks).
# Where dpkg-query and apt-get are (Debian and its kin) it installs the Debian packages, only those
# missing, that building and running the game need, those of the tests and of the benchmarks unless
# CMAKE_ARGS switches them off, and with --suite the programs that only running the test suite
# needs (scripts/test.sh passes it; scripts/play.sh does not). Elsewhere it installs nothing: it
# checks the libraries by their pkg-config names, pkg-config, a C and a C++ compiler, make or
# ninja, CMake and the two fonts (at Debian's paths under DEBIAN_FONT_DIR,
# /usr/share/fonts/truetype, or else through fontconfig, whose path goes to cmake), and names
# everything missing in one message with status 1.
# Usage: scripts/setup.sh [--suite] [target...]
set -euo pipefail
cd "$(dirname "$0")/.."

SUITE=""
if [ "${1:-}" = --suite ]; then
    SUITE=1
    shift
fi

# Building the game (libx11-dev: the platform layer asks the X server itself for full screen;
# libxext-dev: the shape of the windows over the game, for a screen locker's cover, read all at
# once through libx11-xcb-dev and libxcb-shape0-dev; libxi-dev: the player's input seen on the whole
# server, for a locker that covers nothing; libxrandr-dev: for the monitors it names).
BUILD_PACKAGES=(
    cmake g++ make pkg-config
    libsdl2-dev libepoxy-dev libgl-dev libx11-dev libxext-dev libxrandr-dev
    libx11-xcb-dev libxcb-shape0-dev libxi-dev
    libpng-dev zlib1g-dev libjpeg-dev libfreetype-dev
    libopenal-dev libvorbis-dev libcairo2-dev
    fonts-dejavu-core fonts-cabinsketch
)
# Running it: Mesa's drivers, and libdecor's plugin for window decorations on Wayland (without
# one, no title bar).
RUN_PACKAGES=(libgl1-mesa-dri libdecor-0-plugin-1-cairo)
# Building the tests and the benchmarks, each only while it is built (the desktop runs read the X
# screen saver's state through libXss).
TEST_PACKAGES=(libgtest-dev libgmock-dev libxss-dev)
BENCH_PACKAGES=(libbenchmark-dev)
# Only running the suite (--suite).
SUITE_PACKAGES=(
    # The suite's displays (the tests', the frames tour's and the benchmarks', each started by
    # tests/support/private_display.sh or display_pool.sh).
    xvfb
    # The install tests' validators; xprop and xmessage; the X core fonts SDL's message box draws
    # with (without them it shows none, and the runs that end the game under it are skipped).
    desktop-file-utils appstream x11-utils xfonts-base
    # fc-match, for the test of this script's checks without apt-get.
    fontconfig
    # The desktops the suite runs the game under: weston (natively and through XWayland), the i3
    # window manager, KWin nested (in a D-Bus session of its own: dbus-daemon has
    # dbus-run-session; Breeze draws its title bars), the cage kiosk and Mir's miral-shell (with
    # Mir's X11 platform), driven with real pointer and key events.
    weston xwayland i3-wm kwin-wayland kwin-style-breeze dbus-daemon cage mir-demos mir-platform-graphics-x
    xdotool
    # openbox and xfwm4, whose own commands (a minimise, xfwm4's Alt+F11) the game follows; xfwm4
    # reads its settings through xfconf's daemon on a session bus, named here so that apt takes
    # dbus-user-session for it and never dbus-x11. xrandr changes the screen's size under the game,
    # xset the X screen saver's timeout.
    openbox xfwm4 dbus-user-session x11-xserver-utils
    # metacity, whose full screen (a pager's request, its own key) it offers only to a window that
    # may grow, and whose work area changes as a dock comes and goes; it reads its settings (the
    # key's binding) through GSettings' keyfile backend from the run's own folder.
    metacity
    # Screen lockers over a level: i3lock takes the X keyboard by a grab and moves no focus the
    # game is told of; sway's swaylock takes the keyboard focus away from the game on Wayland;
    # xsecurelock leaves a rim of the screen to its obscurer and puts its own window where the
    # window tree does not list it; xtrlock holds the keyboard and the pointer and covers nothing.
    # xautolock starts a locker after the X server's idle time, which the game leaves the player's.
    i3lock sway swaylock xsecurelock xtrlock xautolock
    # jq reads the compile commands CMake writes, for CI's check that every file compiles alone
    # (scripts/files_alone.sh).
    jq
)

# The libraries as cmake/Dependencies.cmake and tools/assetgen ask pkg-config for them (libjpeg is
# found by CMake's FindJPEG), each with the project that provides it.
MODULES=(
    "sdl2:SDL2" "epoxy:libepoxy" "libpng:libpng" "freetype2:FreeType" "openal:OpenAL Soft"
    "vorbisfile:libvorbis" "vorbisenc:libvorbis" "vorbis:libvorbis" "ogg:libogg" "zlib:zlib"
    "libjpeg:libjpeg-turbo" "cairo:cairo" "x11:libX11" "xext:libXext" "xrandr:libXrandr"
    "x11-xcb:libX11" "xcb:libxcb" "xcb-shape:libxcb" "xi:libXi"
)
# Asked for only while the tests (GoogleTest; its CMake package names gmock too) or the benchmarks
# (Google Benchmark) are built.
TEST_MODULES=("gtest:GoogleTest" "gmock:GoogleTest" "xscrnsaver:libXScrnSaver")
BENCH_MODULES=("benchmark:Google Benchmark")

# True when CMAKE_ARGS switches the option off.
option_off() {
    local off="[[:space:]]-D[[:space:]]*$1(:BOOL)?=(OFF|0|NO|FALSE|N)[[:space:]]"
    local words=" ${CMAKE_ARGS:-} "
    shopt -s nocasematch
    local status=1
    [[ $words =~ $off ]] && status=0
    shopt -u nocasematch
    return $status
}

# Finds a font: Debian's file where it is, else what fontconfig gives for the pattern, provided it
# is that family with that weight, slant and width (fontconfig answers every pattern with some
# font). Prints the path, or nothing.
# find_font <Debian file> <family> <fontconfig pattern> <weight slant width>
find_font() {
    local debian=$1 family=$2 pattern=$3 wanted=$4
    if [ -f "$debian" ]; then
        echo "$debian"
        return
    fi
    command -v fc-match >/dev/null || return 0
    local names weight slant width file
    IFS='|' read -r names weight slant width file < <(
        fc-match -f '%{family}|%{weight}|%{slant}|%{width}|%{file}\n' "$pattern" 2>/dev/null || true) || return 0
    [ "$weight $slant $width" = "$wanted" ] && [ -f "$file" ] || return 0
    # fontconfig ignores case and spaces in family names (CabinSketch-Bold.ttf says "CabinSketch").
    local want=${family// /} name
    IFS=, read -ra names <<<"$names"
    for name in "${names[@]}"; do
        name=${name// /}
        if [ "${name,,}" = "${want,,}" ]; then
            echo "$file"
            return
        fi
    done
}

# One font of the build, unless CMAKE_ARGS gives its cache variable: its -D argument goes to
# FONT_ARGS, or its description to the caller's missing list (and font_missing is set).
# want_font <cache variable> <Debian file> <family> <fontconfig pattern> <weight slant width> <description>
want_font() {
    case ${CMAKE_ARGS:-} in
        *"$1"*) return ;;
    esac
    local found
    found=$(find_font "$2" "$3" "$4" "$5")
    if [ -n "$found" ]; then
        FONT_ARGS+=("-D$1=$found")
    else
        font_missing=1
        missing+=("$6")
    fi
}

# Checks everything the build needs without asking a package manager; fills FONT_ARGS, or names
# what is missing and exits 1.
check_build_needs() {
    local missing=()
    command -v cmake >/dev/null || missing+=("cmake (CMake 3.25 or later)")
    if [ -n "${CC:-}" ]; then
        command -v "${CC%% *}" >/dev/null || missing+=("the C compiler CC names ($CC)")
    elif ! command -v cc >/dev/null && ! command -v gcc >/dev/null && ! command -v clang >/dev/null; then
        missing+=("a C compiler (gcc or clang)")
    fi
    if [ -n "${CXX:-}" ]; then
        command -v "${CXX%% *}" >/dev/null || missing+=("the C++ compiler CXX names ($CXX)")
    elif ! command -v c++ >/dev/null && ! command -v g++ >/dev/null && ! command -v clang++ >/dev/null; then
        missing+=("a C++20 compiler (g++ or clang++)")
    fi
    command -v make >/dev/null || command -v ninja >/dev/null || missing+=("make (or ninja)")

    local modules=("${MODULES[@]}")
    option_off SLEETWHISTLE_TESTS || modules+=("${TEST_MODULES[@]}")
    option_off SLEETWHISTLE_BENCH || modules+=("${BENCH_MODULES[@]}")
    local entry absent=()
    if command -v pkg-config >/dev/null; then
        for entry in "${modules[@]}"; do
            pkg-config --exists "${entry%%:*}" || absent+=("${entry%%:*} (${entry#*:})")
        done
        if [ ${#absent[@]} -gt 0 ]; then
            missing+=("the development files of these libraries, by pkg-config name:")
            missing+=("${absent[@]/#/  }")
        fi
    else
        local names=()
        for entry in "${modules[@]}"; do
            names+=("${entry%%:*}")
        done
        missing+=("pkg-config (or pkgconf), to check the libraries ${names[*]}")
    fi

    local fonts=${DEBIAN_FONT_DIR:-/usr/share/fonts/truetype} font_missing=""
    FONT_ARGS=()
    want_font SLEETWHISTLE_CARD_FONT "$fonts/cabinsketch/CabinSketch-Bold.ttf" "Cabin Sketch" "Cabin Sketch:bold" \
        "200 0 100" "the font Cabin Sketch Bold (CabinSketch-Bold.ttf, from Google Fonts; Debian's fonts-cabinsketch)"
    want_font SLEETWHISTLE_FALLBACK_FONT "$fonts/dejavu/DejaVuSans.ttf" "DejaVu Sans" "DejaVu Sans" "80 0 100" \
        "the font DejaVu Sans (DejaVuSans.ttf; Fedora's dejavu-sans-fonts, Arch's ttf-dejavu, openSUSE's dejavu-fonts)"
    if [ -n "$font_missing" ] && ! command -v fc-match >/dev/null; then
        missing+=("fc-match (fontconfig), to find the fonts elsewhere than Debian's paths")
    fi

    if [ ${#missing[@]} -gt 0 ]; then
        {
            echo "Cannot build: there is no apt-get here to install what the build needs, and this is missing:"
            printf '  %s\n' "${missing[@]}"
            echo "Install them with your distribution's package manager (Fedora and openSUSE keep a library's"
            echo "development files in its -devel package), then run this again."
        } >&2
        exit 1
    fi
}

FONT_ARGS=()
if command -v dpkg-query >/dev/null && command -v apt-get >/dev/null; then
    packages=("${BUILD_PACKAGES[@]}" "${RUN_PACKAGES[@]}")
    option_off SLEETWHISTLE_TESTS || packages+=("${TEST_PACKAGES[@]}")
    option_off SLEETWHISTLE_BENCH || packages+=("${BENCH_PACKAGES[@]}")
    [ -z "$SUITE" ] || packages+=("${SUITE_PACKAGES[@]}")
    missing=()
    for p in "${packages[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
    done
    if [ ${#missing[@]} -gt 0 ]; then
        echo "Installing: ${missing[*]}"
        SUDO=""
        if [ "$(id -u)" -ne 0 ]; then
            if ! command -v sudo >/dev/null; then
                echo "Installing packages needs root: run this as root, or install sudo." >&2
                exit 1
            fi
            SUDO="sudo"
        fi
        $SUDO apt-get update -q
        DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -q --no-install-recommends "${missing[@]}"
    fi
else
    check_build_needs
fi

BUILD_DIR=${BUILD_DIR:-build}
# CMAKE_ARGS is split into words on purpose.
# shellcheck disable=SC2086
cmake -S . -B "$BUILD_DIR" -DCMAKE_BUILD_TYPE="${BUILD_TYPE:-RelWithDebInfo}" ${CMAKE_ARGS:-} "${FONT_ARGS[@]}"
targets=()
for t in "$@"; do
    targets+=(--target "$t")
done
cmake --build "$BUILD_DIR" -j "$(nproc)" "${targets[@]}"
