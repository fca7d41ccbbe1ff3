#!/usr/bin/env bash
# Installs every Debian package and npm test tool the project needs to build, test and run, then
# checks that every program the project runs (scripts/required-commands) is on PATH.
# Idempotent: when everything is present it only checks and returns.
#   install-deps.sh --print-packages   prints the Debian packages it installs, one a line, and exits
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)

packages=(
  # build
  build-essential binutils cmake ninja-build ccache pkg-config git clang-14 libclang-rt-14-dev libfuzzer-14-dev lld
  clang-format clang-tidy
  # client
  qt6-base-dev qt6-declarative-dev qt6-declarative-dev-tools qt6-websockets-dev qt6-svg-dev
  qt6-5compat-dev qt6-multimedia-dev libqt6multimedia6 qt6-charts-dev qt6-l10n-tools
  qml6-module-qtquick qml6-module-qtquick-controls qml6-module-qtquick-layouts
  qml6-module-qtquick-window qml6-module-qtquick-templates qml6-module-qtqml-workerscript
  qml6-module-qtqml qml6-module-qtqml-models
  qml6-module-qt5compat-graphicaleffects qml6-module-qtquick-shapes qml6-module-qttest qml6-module-qtmultimedia
  qcoro-qt6-dev qtkeychain-qt6-dev nlohmann-json3-dev libsodium-dev libssl-dev libbrotli-dev zlib1g-dev libicu-dev
  libqrencode-dev libzxing-dev libavahi-client-dev libsecp256k1-dev xdg-utils
  fonts-noto-core fonts-noto-color-emoji fonts-noto-cjk fonts-noto-extra
  # service
  libboost1.81-dev libssh-dev libargon2-dev libnghttp2-dev
  iproute2 iptables wireguard-go wireguard-tools
  # devserver
  libsqlite3-dev sqlite3
  # tests
  libgtest-dev libgmock-dev libbenchmark-dev
  xvfb xauth libgl1-mesa-dri libegl-mesa0 mesa-utils trayer zbar-tools ffmpeg
  dbus dbus-daemon dbus-bin dbus-x11 gnome-keyring libsecret-tools
  iperf3 curl jq procps psmisc nodejs tcpdump tshark iputils-ping linux-perf
  v2ray nginx-light libnginx-mod-stream dnsmasq-base bind9-dnsutils socat python3-grpcio
  gnutls-bin python3-cryptography
  # the ClientHello templates are held against the real browsers' hellos
  chromium firefox-esr
  openssh-server openssh-client openssl websockify
  avahi-daemon avahi-utils
  # the desktop notifications of scripts/run's demo session
  dunst
  # the scanner's table of hardware-address vendors
  ieee-data
  ocserv openconnect
  # localisation generator; merging the brand font subsets
  python3 python3-fonttools
  systemd libxml2-utils polkitd
  # Debian packages and the install test: a Debian root booted under systemd-nspawn
  dpkg-dev fakeroot lintian debootstrap systemd-container
)

if [[ ${1:-} == --print-packages ]]; then
  printf '%s\n' "${packages[@]}"
  exit 0
fi

# Debian's npm package conflicts with a nodejs build that ships its own npm.
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$p" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$p")
done

if ((${#missing[@]})); then
  echo "install-deps: installing ${#missing[@]} packages: ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  # tshark asks whether users outside root may capture; root runs the lab, so no.
  echo "wireshark-common wireshark-common/install-setuid boolean false" | debconf-set-selections
  apt-get update -q
  # No recommends: wireguard-tools would otherwise pull a kernel and systemd.
  apt-get install -y -q --no-install-recommends "${missing[@]}"
fi

# Brand font packages and the npm tools of the tests and the demo (ganache, solc, ethers), pinned by
# the lock file.
if [[ -f "$here/package-lock.json" ]]; then
  if [[ ! -d "$here/node_modules" || "$here/package-lock.json" -nt "$here/node_modules/.package-lock.json" ]]; then
    echo "install-deps: installing npm test tools"
    (cd "$here" && npm ci --no-audit --no-fund --loglevel=error)
  fi
fi

mkdir -p /var/cache/brelmvpn-ccache

# Every program the project runs, on PATH now (a root's own PATH has the sbin directories).
PATH=$PATH:/usr/sbin:/sbin
absent=()
while read -r program package; do
  [[ -z $program || $program == \#* ]] && continue
  command -v "$program" >/dev/null 2>&1 || absent+=("$program (package $package)")
done <"$here/scripts/required-commands"
if ((${#absent[@]})); then
  echo "install-deps: after the install these programs are still missing: ${absent[*]}" >&2
  exit 1
fi
