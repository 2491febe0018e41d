#!/usr/bin/env bash
# Installs the Debian packages a build needs, only when one is missing.
#   bash scripts/deps.sh play   # building and running the game (scripts/play.sh)
#   bash scripts/deps.sh        # everything: the tests, the server, tools and packaging
set -euo pipefail
group=${1:-test}
case "$group" in play | test) ;; *) echo "usage: deps.sh [play|test]" >&2; exit 2 ;; esac
play=(
  # the compiler and the build
  g++ cmake ninja-build pkg-config
  # the game
  libsdl2-dev libsdl2-ttf-dev libsdl2-mixer-dev nlohmann-json3-dev libpng-dev fonts-dejavu-core
  # the game's HTTP client: HTTPS with certificate checks, proxies, deadlines
  libcurl4-openssl-dev
  # the board of the day: its submissions are signed (HMAC-SHA256)
  libssl-dev
)
test=(
  # the test programs and the benchmarks
  libgtest-dev libgmock-dev libbenchmark-dev
  # the backend server and its stores
  libcpp-httplib-dev libsqlite3-dev libpq-dev postgresql
  # the backend's HTTP layer (Asio and Beast, header-only)
  libboost1.81-dev
  # the reverse proxy in front of the servers: the TLS end-to-end test runs a private one
  nginx-light
  # packaging: desktop files, metainfo, the packages and their judge, the unit's rating, manual pages
  desktop-file-utils appstream dpkg-dev lintian systemd man-db
  # rendering the icon's PNG sizes (packaging/icons/make-pngs.sh)
  librsvg2-bin
  # the contact sheet of every screen (scripts/contact_sheet.py)
  python3-pil
  # the HTTPS tests of the game's client make their certificates and serve them
  openssl
  # the windowed tests and the window benchmark
  xvfb xdotool
  # the desktop's window tests: xwininfo finds the message box, whose text needs X's fonts
  x11-utils xfonts-base
  # the fuzz targets: clang and its libFuzzer runtime
  clang libclang-rt-14-dev
)
pkgs=("${play[@]}")
[ "$group" = test ] && pkgs+=("${test[@]}")
missing=()
for p in "${pkgs[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
if [ "$(id -u)" -ne 0 ]; then
  command -v sudo >/dev/null || { echo "deps.sh: as root, install: ${missing[*]}" >&2; exit 1; }
  sudo="sudo"
fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -q
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}"
