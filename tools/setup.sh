#!/usr/bin/env bash
# Installs what the build needs and is missing on a Debian 12 machine: packages, then the two
# asset packages, which are unpacked into the user's cache folder rather than installed.
set -euo pipefail

packages=(
  clang-19 clang-format-19 libclang-rt-19-dev llvm-19 cmake ninja-build ccache mold pkg-config
  libsdl2-dev libsdl2-image-dev libvorbis-dev libgl1-mesa-dri
  libpango1.0-dev libcairo2-dev librsvg2-dev fonts-noto-core fonts-noto-cjk fonts-vollkorn
  libbox2d-dev libcurl4-gnutls-dev libenet-dev libmicrohttpd-dev libgnutls28-dev ca-certificates
  libsqlitecpp-dev libsqlite3-dev libsodium-dev libsecret-1-dev libicu-dev
  libfmt-dev libspdlog-dev libcli11-dev
  libgtest-dev libgmock-dev libbenchmark-dev xvfb xauth xdotool curl
)
cache=${XDG_CACHE_HOME:-$HOME/.cache}/tharn

as_root() {
  if [ "$(id -u)" -eq 0 ]; then
    "$@"
  elif command -v sudo >/dev/null; then
    sudo "$@"
  else
    echo "Installing needs root, and there is no sudo: run this once as root." >&2
    exit 1
  fi
}

install_packages() {
  local missing=() package
  for package in "${packages[@]}"; do
    [ "$(dpkg-query -W -f '${db:Status-Status}' "$package" 2>/dev/null)" = installed ] ||
      missing+=("$package")
  done
  # npm only fetches the icons, so any copy will do, and none is needed once they are here.
  [ -e "$cache/game-icons-1.2.4/.complete" ] || command -v npm >/dev/null || missing+=(npm)
  [ ${#missing[@]} -gt 0 ] || return 0

  echo "Installing: ${missing[*]}"
  as_root apt-get update -qq
  as_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
}

fetch_flare_game() {
  apt-get download -qq flare-game=1.14-1 ||
    { as_root apt-get update -qq && apt-get download -qq flare-game=1.14-1; }
  echo "4ab6a8298276013d35a0806257e130d992761af1b749041433b409c3dafec508  flare-game_1.14-1_all.deb" |
    sha256sum --check --quiet
  dpkg-deb -x flare-game_1.14-1_all.deb unpacked
}

fetch_game_icons() {
  npm pack --silent @iconify-json/game-icons@1.2.4 >/dev/null
  echo "f5758efb34d91c4f50b941f355f16ee73938625e5996fabc25171288404460a4  iconify-json-game-icons-1.2.4.tgz" |
    sha256sum --check --quiet
  mkdir unpacked
  tar -xzf iconify-json-game-icons-1.2.4.tgz -C unpacked --strip-components=1
}

# unpack NAME FETCHER: the folder appears in the cache only once it is whole.
unpack() {
  [ ! -e "$cache/$1/.complete" ] || return 0
  echo "Fetching $1 into $cache"
  rm -rf "${cache:?}/$1" "$cache/$1.partial"
  mkdir -p "$cache/$1.partial"
  (
    cd "$cache/$1.partial"
    "$2"
    touch unpacked/.complete
    mv unpacked "$cache/$1"
  )
  rm -rf "$cache/$1.partial"
}

install_packages
unpack flare-game-1.14-1 fetch_flare_game
unpack game-icons-1.2.4 fetch_game_icons
