#!/usr/bin/env bash
# Builds the SDLs that players' distributions ship, for running the suite against them: SDL 2.32 (Debian 13,
# Ubuntu's current line) and sdl2-compat over SDL 3 (Fedora, Arch, openSUSE). Their release sources are the
# tarballs in SDL_SOURCES (../shared/sdl beside the checkout by default), checked against its SHA256SUMS.
# Each is built with only what the game and the desktop runs use (video and events through X11 and
# Wayland with EGL and GL; no audio, joysticks, renderers or static library), and installed under
# SDL_BUILDS (by default the cache home's sleetwhistle/sdl, for root /var/cache/sleetwhistle/sdl), in a
# folder named after its tarball's and its options' checksum, so a build is made once and kept while
# both stay the same; every user may read it.
# Prints the two library folders, as LD_LIBRARY_PATH wants them: "sdl2.32=<dir>" and "sdl2-compat=<dir>".
# Where dpkg-query and apt-get are, it installs the -dev packages SDL's video backends need.
# Usage: scripts/build_sdls.sh
set -euo pipefail
cd "$(dirname "$0")/.."

SOURCES=$(realpath "${SDL_SOURCES:-../shared/sdl}")
# root's own home is closed to others, and the desktop runs start the game as the user nobody,
# whose loader would pass over a folder it cannot read and load the system's SDL instead.
if [ "$(id -u)" -eq 0 ]; then
    BUILDS=${SDL_BUILDS:-/var/cache/sleetwhistle/sdl}
else
    BUILDS=${SDL_BUILDS:-${XDG_CACHE_HOME:-$HOME/.cache}/sleetwhistle/sdl}
fi
JOBS=$(nproc)

# X11 with XTEST (SDL 3 asks for it), Wayland with libdecor, EGL and GLES, xkbcommon and DRM.
PACKAGES=(
    libx11-dev libxext-dev libxrandr-dev libxcursor-dev libxi-dev libxfixes-dev libxss-dev libxtst-dev
    libxkbcommon-dev libwayland-dev wayland-protocols libdecor-0-dev libegl-dev libgles-dev libgl-dev
    libdrm-dev libgbm-dev
)

install_packages() {
    command -v dpkg-query > /dev/null && command -v apt-get > /dev/null || return 0
    local missing=() p
    for p in "${PACKAGES[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2> /dev/null | grep -q "ok installed" || missing+=("$p")
    done
    [ ${#missing[@]} -eq 0 ] && return 0
    local sudo=()
    [ "$(id -u)" -ne 0 ] && sudo=(sudo)
    "${sudo[@]}" apt-get update -qq >&2
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
}

# The game opens SDL's video and events only (SDL_InitSubSystem in the platform layer): the rest of
# SDL, its audio, input devices, 2D and GPU renderers and the static library, is left out of the
# build. Every function stays exported, failing where its part is left out, as sdl2-compat loads
# them all from SDL 3.
SDL2_OPTIONS=(
    -DSDL_STATIC=OFF -DSDL_TEST=OFF -DSDL_TESTS=OFF -DSDL_AUDIO=OFF -DSDL_RENDER=OFF -DSDL_JOYSTICK=OFF
    -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF -DSDL_POWER=OFF -DSDL_VULKAN=OFF -DSDL_KMSDRM=OFF
    -DSDL_RPI=OFF -DSDL_VIVANTE=OFF
)
SDL3_OPTIONS=(
    -DSDL_STATIC=OFF -DSDL_TESTS=OFF -DSDL_EXAMPLES=OFF -DSDL_TEST_LIBRARY=OFF -DSDL_AUDIO=OFF -DSDL_GPU=OFF
    -DSDL_RENDER=OFF -DSDL_CAMERA=OFF -DSDL_JOYSTICK=OFF -DSDL_HAPTIC=OFF -DSDL_HIDAPI=OFF -DSDL_SENSOR=OFF
    -DSDL_POWER=OFF -DSDL_DIALOG=OFF -DSDL_TRAY=OFF -DSDL_VULKAN=OFF -DSDL_KMSDRM=OFF -DSDL_RPI=OFF
    -DSDL_VIVANTE=OFF
)

# The folder a tarball is installed to, named after its checksum and the options it is built with.
# prefix_of <tarball> <cmake args...>
prefix_of() {
    local tarball=$1
    shift
    local sum
    sum=$({ sha256sum "$tarball" | cut -c1-64; printf '%s\n' "$@"; } | sha256sum | cut -c1-16)
    echo "$BUILDS/$(basename "$tarball" .tar.gz)-$sum"
}

# build <tarball> <cmake args...>: configures, builds and installs it unless its prefix is complete.
build() {
    local tarball=$SOURCES/$1
    shift
    local prefix
    prefix=$(prefix_of "$tarball" "$@")
    [ -f "$prefix/.complete" ] && return 0
    local work
    work=$(mktemp -d)
    tar -xzf "$tarball" -C "$work"
    local src
    src=$(find "$work" -mindepth 1 -maxdepth 1 -type d | head -n1)
    rm -rf "$prefix"
    cmake -S "$src" -B "$work/build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
        -DCMAKE_INSTALL_LIBDIR=lib "$@" > "$work/configure.log" 2>&1 \
        || { cat "$work/configure.log" >&2; exit 1; }
    cmake --build "$work/build" -j "$JOBS" > "$work/build.log" 2>&1 || { tail -n 50 "$work/build.log" >&2; exit 1; }
    cmake --install "$work/build" > /dev/null
    chmod -R a+rX "$prefix"
    touch "$prefix/.complete"
    rm -rf "$work"
}

(cd "$SOURCES" && sha256sum --quiet -c SHA256SUMS) || { echo "SDL sources do not match SHA256SUMS" >&2; exit 1; }
install_packages
mkdir -p "$BUILDS"
chmod a+rx "$BUILDS"
# One build at a time into the cache: two CIs started together on a machine without the SDLs would
# otherwise build into, and remove, each other's folders; the second finds them made.
exec 9> "$BUILDS/.lock"
flock 9

build sdl-2.32.8.tar.gz "${SDL2_OPTIONS[@]}"
build sdl-3.4.8.tar.gz "${SDL3_OPTIONS[@]}"
sdl3=$(prefix_of "$SOURCES/sdl-3.4.8.tar.gz" "${SDL3_OPTIONS[@]}")
COMPAT_OPTIONS=(-DSDL2COMPAT_TESTS=OFF -DSDL2COMPAT_STATIC=OFF -DCMAKE_PREFIX_PATH="$sdl3")
build sdl2-compat-2.32.70.tar.gz "${COMPAT_OPTIONS[@]}"

# sdl2-compat loads libSDL3.so.0 from beside itself or from the library path: name both folders.
echo "sdl2.32=$(prefix_of "$SOURCES/sdl-2.32.8.tar.gz" "${SDL2_OPTIONS[@]}")/lib"
echo "sdl2-compat=$(prefix_of "$SOURCES/sdl2-compat-2.32.70.tar.gz" "${COMPAT_OPTIONS[@]}")/lib:$sdl3/lib"
