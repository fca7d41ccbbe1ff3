#!/usr/bin/env bash
# The install test: the two Debian packages installed with apt-get in a Debian 12 root that
# systemd boots as PID 1 (systemd-nspawn, private network), then the service checked under its
# unit as a user would meet it. The root is made once and cached (make_root.sh); each run boots
# an overlay of it, so nothing of a run stays behind.
# Usage: install_test.sh DEB_DIR   (DEB_DIR holds brelmvpn-service_*.deb and brelmx_*.deb)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
debs=$(cd "$1" && pwd)
cache=${BRELM_INSTALL_ROOT_CACHE:-/var/cache/brelmvpn-install-root}
socket=/run/brelmvpn/brelmvpn.sock

[[ $(id -u) -eq 0 ]] || { echo "install test: must run as root" >&2; exit 1; }
shopt -s nullglob
service_deb=("$debs"/brelmvpn-service_*.deb)
client_deb=("$debs"/brelmx_*.deb)
((${#service_deb[@]} == 1 && ${#client_deb[@]} == 1)) || { echo "install test: no packages in $debs (scripts/package makes them)" >&2; exit 1; }

"$here/make_root.sh" "$cache" "${service_deb[0]}" "${client_deb[0]}"

work=$(mktemp -d /var/tmp/brelm-install-XXXXXX)
mkdir -p "$work"/{upper,work,root}
mount -t overlay overlay -o "lowerdir=$cache/base,upperdir=$work/upper,workdir=$work/work" "$work/root"
nspawn=
finish() {
  if [[ -n $nspawn ]]; then
    kill "$nspawn" 2>/dev/null || true
    for _ in $(seq 30); do kill -0 "$nspawn" 2>/dev/null || break; sleep 0.5; done
    kill -9 "$nspawn" 2>/dev/null || true
    wait "$nspawn" 2>/dev/null || true
  fi
  umount "$work/root" 2>/dev/null || umount -l "$work/root" || true
  rm -rf "$work"
}
trap finish EXIT
mkdir -p "$work/root/root/debs"
cp "${service_deb[0]}" "${client_deb[0]}" "$work/root/root/debs/"

started=$(date +%s)
# No network of its own (its firewall and routes are the container's), no resolver file: the
# unit must start without one.
systemd-nspawn --register=no --keep-unit -b -D "$work/root" --private-network --resolv-conf=off \
  --console=passive --bind=/dev/net/tun -M "brelm-install-$$" >"$work/console.log" 2>&1 &
nspawn=$!

leader=
in_ct() { nsenter -t "$leader" -a env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
state=
for _ in $(seq 120); do
  leader=$(pgrep -P "$nspawn" | head -1 || true)
  [[ -n $leader ]] && state=$(in_ct systemctl is-system-running 2>/dev/null || true)
  [[ $state == running || $state == degraded ]] && break
  sleep 0.5
done
[[ $state == running || $state == degraded ]] || { cat "$work/console.log"; echo "install test: the container did not boot" >&2; exit 1; }
echo "booted in $(( $(date +%s) - started )) s"

failures=0
check() {  # check NAME COMMAND...: the command's success is the check's
  local name=$1
  shift
  if "$@"; then
    echo "ok   $name"
  else
    echo "FAIL $name"
    failures=$((failures + 1))
  fi
}
journal() {
  echo "--- journal of the service"
  in_ct journalctl -u brelmvpn-service --no-pager | tail -40 || true
}
# A check the rest cannot do without.
require() {
  check "$@"
  ((failures == 0)) || { journal; exit 1; }
}
# One request over the socket as USER; prints the answer line (or socat's complaint).
ask() {
  local user=$1 method=$2 payload=${3:-}
  printf '{"id":"t-%s","type":"request","method":"%s"%s}\n' "$method" "$method" "${payload:+,\"payload\":$payload}" |
    in_ct runuser -u "$user" -- timeout 10 socat -t 5 - "UNIX-CONNECT:$socket" 2>&1 || true
}
answers() {  # answers USER METHOD PAYLOAD EXPECTED: the answer contains EXPECTED
  local got
  got=$(ask "$1" "$2" "$3")
  [[ $got == *"$4"* ]] || { echo "     $1 $2: $got"; return 1; }
}
# Waits up to 20 s (the unit restarts after 5 s) for the service to answer root again.
answering() {
  for _ in $(seq 40); do
    [[ $(ask root ping) == *'"pong":true'* ]] && return 0
    sleep 0.5
  done
  return 1
}
main_pid() { in_ct systemctl show -p MainPID --value brelmvpn-service; }

# Another WireGuard interface's control socket, which the service must never touch.
in_ct mkdir -p /run/wireguard
in_ct touch /run/wireguard/other0.sock

require "apt-get installs both packages" in_ct env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  --no-install-recommends "/root/debs/$(basename "${service_deb[0]}")" "/root/debs/$(basename "${client_deb[0]}")"
check "the unit is enabled and active" in_ct sh -c 'systemctl is-enabled -q brelmvpn-service && systemctl is-active -q brelmvpn-service'
require "the service answers root" answering
check "the socket is root:brelmvpn, mode 660" test "$(in_ct stat -c '%U:%G %a' "$socket")" = "root:brelmvpn 660"

# alice logs in (her /run/user directory, the one desktop session the service admits) and is in
# the group; bob is not in the group.
in_ct useradd -m alice
in_ct useradd -m bob
in_ct usermod -a -G brelmvpn alice
in_ct install -d -o alice -m 0700 "/run/user/$(in_ct id -u alice)"
old=$(main_pid)
in_ct systemctl restart brelmvpn-service
check "systemctl restart leaves it answering" answering
check "the restart made a new process" test "$(main_pid)" != "$old"
check "a member of brelmvpn gets its status" answers alice getStatus "" '"id":"t-getStatus","type":"response","method":"","payload":{"state":'
check "the status is disconnected" answers alice getStatus "" '"state":"disconnected"'
check "a user outside the group is refused by the socket" answers bob getStatus "" 'Permission denied'
check "isKillSwitchEnabled answers" answers alice isKillSwitchEnabled "" '"payload":{"enabled":false}'
check "setKillSwitch off runs iptables" answers alice setKillSwitch '{"enabled":false}' '"payload":{"success":true}'
check "setKillSwitch on without a server waits for the next connect" answers alice setKillSwitch '{"enabled":true}' '"success":true,"pending":true'
check "getKillSwitchStatus answers" answers alice getKillSwitchStatus "" '"allowed_ips":[]'

old=$(main_pid)
in_ct kill -9 "$old"
check "kill -9 is restarted by the unit" answering
check "the restart after kill -9 is a new process" test "$(main_pid)" != "$old"

check "apt-get remove" in_ct env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q brelmx brelmvpn-service
check "the service is stopped" in_ct sh -c '! systemctl is-active -q brelmvpn-service && ! pgrep -f "^/usr/sbin/brelmvpn-service"'
for path in /usr/sbin/brelmvpn-service /lib/systemd/system/brelmvpn-service.service \
  /usr/share/polkit-1/actions/com.brelmvpn.service.policy /usr/bin/brelmx /usr/share/applications/brelmx.desktop \
  /usr/share/icons/hicolor/scalable/apps/brelmx.svg "$socket" /run/brelmvpn; do
  check "removed: $path" in_ct test ! -e "$path"
done
check "another WireGuard socket survives the service" in_ct test -e /run/wireguard/other0.sock

((failures == 0)) || journal
echo "install test: $failures failed, $(( $(date +%s) - started )) s from boot"
exit $((failures > 0))
