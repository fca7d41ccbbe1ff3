#!/usr/bin/env bash
# The install test: the two Debian packages installed with apt-get in a Debian 12 root that
# systemd boots as PID 1 (systemd-nspawn, private network), then used as users meet them: real
# logins (logind sessions) in and out of the group brelmvpn, the client's window, a reboot, and
# the purge. The root is made once and cached (make_root.sh); each run boots an overlay of it,
# so nothing of a run stays behind.
# Usage: install_test.sh DEB_DIR PROTOCOLS
#   DEB_DIR holds brelmvpn-service_*.deb and brelmx_*.deb; PROTOCOLS is the install_protocols_test
#   program of the same build. For it the container boots once more inside the network lab's
#   lab-cli (the peers run in lab-srv) and every protocol connects through the packaged service
#   under its unit. Hold the lab lock (/tmp/brelm-lab.lock): the lab is made when missing and
#   then removed again.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../support/phase_bound.sh"
debs=$(cd "$1" && pwd)
protocols=${2:?usage: install_test.sh DEB_DIR PROTOCOLS}
lab=$here/../../scripts/lab
cache=${BRELM_INSTALL_ROOT_CACHE:-/var/cache/brelmvpn-install-root}
socket=/run/brelmvpn/brelmvpn.sock
max_exposure=4.0

[[ $(id -u) -eq 0 ]] || { echo "install test: must run as root" >&2; exit 1; }
shopt -s nullglob
service_deb=("$debs"/brelmvpn-service_*.deb)
client_deb=("$debs"/brelmx_*.deb)
((${#service_deb[@]} == 1 && ${#client_deb[@]} == 1)) || { echo "install test: no packages in $debs (scripts/package makes them)" >&2; exit 1; }
version=$(dpkg-deb -f "${service_deb[0]}" Version)
[[ -x $protocols ]] || { echo "install test: no protocols program at $protocols (scripts/package builds it)" >&2; exit 1; }

"$here/make_root.sh" "$cache" "${service_deb[0]}" "${client_deb[0]}"

work=$(mktemp -d /var/tmp/brelm-install-XXXXXX)
mkdir -p "$work"/{upper,work,root}
mount -t overlay overlay -o "lowerdir=$cache/base,upperdir=$work/upper,workdir=$work/work" "$work/root"
nspawn=
leader=
sessions=()
halt_container() {
  [[ -n $nspawn ]] || return 0
  kill "$nspawn" 2>/dev/null || true
  for _ in $(seq 30); do kill -0 "$nspawn" 2>/dev/null || break; sleep 0.5; done
  kill -9 "$nspawn" 2>/dev/null || true
  wait "$nspawn" 2>/dev/null || true
  nspawn=
}
made_lab=0
finish() {
  for pid in "${sessions[@]}"; do kill "$pid" 2>/dev/null || true; done
  halt_container
  umount "$work/root" 2>/dev/null || umount -l "$work/root" || true
  rm -rf "$work"
  ((made_lab == 0)) || "$lab/cleanup" >/dev/null 2>&1 || true
}
trap finish EXIT
mkdir -p "$work/root/root/debs"
cp "${service_deb[0]}" "${client_deb[0]}" "$work/root/root/debs/"

in_ct() { nsenter -t "$leader" -a env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin LC_ALL=C.UTF-8 "$@"; }
started=$(date +%s)
# boot [NSPAWN OPTION...]: boots the overlay and waits until systemd runs. By default the
# container has no network of its own (its firewall and routes are the container's) and no
# resolver file: the unit must start without one.
boot() {
  local network=("$@")
  ((${#network[@]})) || network=(--private-network)
  systemd-nspawn --register=no --keep-unit -b -D "$work/root" "${network[@]}" --resolv-conf=off \
    --console=passive --bind=/dev/net/tun -M "brelm-install-$$" >>"$work/console.log" 2>&1 &
  nspawn=$!
  local state=
  leader=
  for _ in $(seq 120); do
    leader=$(pgrep -P "$nspawn" | head -1 || true)
    [[ -n $leader ]] && state=$(in_ct systemctl is-system-running 2>/dev/null || true)
    [[ $state == running || $state == degraded ]] && break
    sleep 0.5
  done
  [[ $state == running || $state == degraded ]] || { cat "$work/console.log"; echo "install test: the container did not boot" >&2; exit 1; }
  echo "booted in $(( $(date +%s) - started )) s"
}
# Reboots from inside: systemd-nspawn ends with status 133 on a reboot request.
reboot_container() {
  for pid in "${sessions[@]}"; do kill "$pid" 2>/dev/null || true; done
  sessions=()
  in_ct systemctl reboot || true
  local status=0
  wait "$nspawn" || status=$?
  nspawn=
  [[ $status == 133 ]] || { cat "$work/console.log"; echo "install test: the reboot ended the container with $status" >&2; exit 1; }
  started=$(date +%s)
  boot "$@"
}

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
invocation() { in_ct systemctl show -p InvocationID --value brelmvpn-service; }
# log_in USER: a login through PAM (su -l), held open in the background, so logind has a
# session of the user's with its /run/user directory, as a desktop login has.
log_in() {
  local user=$1 uid
  uid=$(in_ct id -u "$user")
  setsid nsenter -t "$leader" -a env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin su -l "$user" -c 'exec sleep 3600' \
    </dev/null >/dev/null 2>&1 &
  sessions+=($!)
  for _ in $(seq 40); do
    in_ct loginctl show-user "$uid" -p State --value 2>/dev/null | grep -qE 'active|online' && in_ct test -d "/run/user/$uid" && return 0
    sleep 0.25
  done
  echo "     no logind session of $user"
  return 1
}
# The unit's exposure as systemd-analyze rates it, e.g. "2.0".
exposure() {
  in_ct systemd-analyze security --no-pager brelmvpn-service | sed -nE 's/.*Overall exposure level for brelmvpn-service.service: ([0-9.]+).*/\1/p'
}
exposure_at_most() {
  local got
  got=$(exposure)
  echo "     systemd-analyze security: $got"
  [[ -n $got ]] && awk -v got="$got" -v most="$1" 'BEGIN { exit !(got <= most) }'
}
# The client's first window as alice sees it on the container's Xvfb; its standard output
# (with the environment banner) in $work/client.log, the screenshot in alice's home. The
# development builds' origin overrides point at a listener on the container's loopback that
# writes what reaches it to /run/brelm-overrides.log: a development client asks its geo-IP
# origin at once, the release client must not.
overrides=(BRELMX_GEOIP_ORIGIN=http://127.0.0.1:9117 BRELMX_SCANNER_PROBE_ORIGIN=http://127.0.0.1:9117
           BRELMX_CHAIN_RPC_URL=http://127.0.0.1:9117)
client_window() {
  in_ct sh -c 'Xvfb :7 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 & echo $! > /run/brelm-xvfb.pid'
  in_ct sh -c 'socat -u TCP-LISTEN:9117,bind=127.0.0.1,reuseaddr,fork OPEN:/run/brelm-overrides.log,creat,append >/dev/null 2>&1 & echo $! > /run/brelm-listener.pid'
  for _ in $(seq 40); do in_ct test -e /tmp/.X11-unix/X7 && break; sleep 0.25; done
  # No session bus in the container: without one the client goes on without notifications.
  in_ct su -l alice -c "DISPLAY=:7 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus ${overrides[*]} timeout 120 brelmx --screenshot /home/alice/window.png --quit-after-screenshot" \
    >"$work/client.log" 2>&1
  local status=$?
  in_ct sh -c 'kill $(cat /run/brelm-xvfb.pid) $(cat /run/brelm-listener.pid)' || true
  ((status == 0)) || { echo "     brelmx ended with $status:"; tail -20 "$work/client.log"; }
  return $status
}
# The client's first start as a user who never ran it, before any sign-in or consent, held
# open for 30 s while every packet of the container's network namespace is captured on its
# only link. For that time every address is the loopback's (a local route for all of IPv4 and
# IPv6), so a connection to any address shows as a packet instead of failing before it leaves,
# and a resolver on 127.0.0.1:53 (which glibc asks without a resolver file) gives every name an
# address of its own, so each connection shows which name it was for. Only the backend's hosts
# (the owner settings' origin and fallback hosts) may be looked up and reached.
first_start_capture() {
  local packets=$work/first-start.packets answers=$work/first-start.answers hosts status=0
  hosts=$(sed -nE 's|^api_origin *= *https?://([^/:]+).*|\1|p; s|^api_fallback_hosts *= *||p' \
    "$work/root/etc/brelmx/owner.conf" | tr ',' ' ')
  in_ct useradd -m erin && in_ct usermod -a -G brelmvpn erin || return 1
  nsenter -t "$leader" -n ip route add local 0.0.0.0/0 dev lo || return 1
  nsenter -t "$leader" -n ip -6 route add local ::/0 dev lo 2>/dev/null || true
  : >"$answers"
  nsenter -t "$leader" -n python3 "$here/dns_answers.py" "$answers" 2>"$work/dns.log" &
  local resolver=$!
  nsenter -t "$leader" -n tcpdump -i lo -n -l >"$packets" 2>"$work/tcpdump.log" &
  local capture=$!
  for _ in $(seq 40); do grep -q "listening on lo" "$work/tcpdump.log" && break; sleep 0.25; done
  in_ct sh -c 'Xvfb :8 -screen 0 1280x900x24 -nolisten tcp >/dev/null 2>&1 & echo $! > /run/brelm-xvfb.pid'
  for _ in $(seq 40); do in_ct test -e /tmp/.X11-unix/X8 && break; sleep 0.25; done
  in_ct su -l erin -c "DISPLAY=:8 QT_QPA_PLATFORM=xcb DBUS_SESSION_BUS_ADDRESS=unix:path=/nonexistent/bus timeout 30 brelmx --screenshot /home/erin/first-start.png" \
    >"$work/first-start.log" 2>&1 || status=$?
  kill -INT "$capture" 2>/dev/null || true
  wait "$capture" 2>/dev/null || true
  kill "$resolver" 2>/dev/null || true
  wait "$resolver" 2>/dev/null || true
  in_ct sh -c 'kill $(cat /run/brelm-xvfb.pid)' || true
  nsenter -t "$leader" -n ip route del local 0.0.0.0/0 dev lo || true
  nsenter -t "$leader" -n ip -6 route del local ::/0 dev lo 2>/dev/null || true
  # timeout ends the client that still runs after 30 s with 124; anything else is its own end.
  ((status == 124)) || { echo "     brelmx ended with $status within 30 s:"; tail -20 "$work/first-start.log"; return 1; }
  grep -q "^screenshot: " "$work/first-start.log" || { echo "     no first window:"; tail -20 "$work/first-start.log"; return 1; }
  python3 "$here/first_start_packets.py" "$answers" $hosts <"$packets"
}
# The first start's window, kept beside the packages' directory for a look.
first_start_screen() {
  local shot=$work/root/home/erin/first-start.png kept
  kept=$(dirname "$debs")/screenshots/install-first-start.png
  [[ -s $shot ]] || { echo "     no screenshot"; return 1; }
  mkdir -p "$(dirname "$kept")" && cp "$shot" "$kept" && echo "     screenshot: $kept"
}

# The logo (a lime-to-pink gradient) is drawn: enough of its saturated pixels in the window's
# top third, where it is the only thing of those colours. A client without the SVG plugin
# draws an empty square there.
logo_drawn() {
  local shot=$work/root/home/alice/window.png
  [[ -f $shot ]] || { echo "     no screenshot"; return 1; }
  local counted
  counted=$(python3 "$here/logo_pixels.py" "$shot") || return 1
  echo "     logo pixels: $counted"
  ((counted >= 400))
}
not_on_system() {  # nothing of the service is left
  local path
  for path in /usr/sbin/brelmvpn-service /lib/systemd/system/brelmvpn-service.service \
    /etc/systemd/system/multi-user.target.wants/brelmvpn-service.service /usr/bin/brelmx /etc/brelmx \
    /usr/share/applications/brelmx.desktop "$socket" /run/brelmvpn /var/lib/brelmvpn; do
    in_ct test ! -e "$path" || { echo "     left behind: $path"; return 1; }
  done
  ! in_ct sh -c 'iptables -S; ip6tables -S' 2>/dev/null | grep -q BRELMVPN || { echo "     a BRELMVPN firewall chain is left"; return 1; }
  ! in_ct systemctl cat brelmvpn-service >/dev/null 2>&1 || { echo "     systemd still knows the unit"; return 1; }
}

# Every table of both families as nf_tables holds them, empty ones too.
ruleset() { in_ct sh -c 'iptables-nft-save; ip6tables-nft-save' | sed -e '/^#/d' -e 's/ \[[0-9]*:[0-9]*\]$//'; }

# Another WireGuard interface's control socket, which the service must never touch (in /run:
# made again after each boot).
other_wireguard_socket() { in_ct mkdir -p /run/wireguard && in_ct touch /run/wireguard/other0.sock; }

phase 300 "the first boot and apt-get installing both packages"
boot
other_wireguard_socket

require "apt-get installs both packages" in_ct env DEBIAN_FRONTEND=noninteractive apt-get install -y -q \
  --no-install-recommends "/root/debs/$(basename "${service_deb[0]}")" "/root/debs/$(basename "${client_deb[0]}")"
phase 180 "the installed unit's first answers and settings"
check "the unit is enabled and active" in_ct sh -c 'systemctl is-enabled -q brelmvpn-service && systemctl is-active -q brelmvpn-service'
require "the service answers root" answering
check "the socket is root:brelmvpn, mode 660" test "$(in_ct stat -c '%U:%G %a' "$socket")" = "root:brelmvpn 660"
check "systemd-analyze rates the unit $max_exposure or better" exposure_at_most "$max_exposure"
check "the service prints the packages' version" test "$(in_ct brelmvpn-service -version)" = "brelmvpn-service version $version"
check "the client prints the packages' version" test "$(in_ct brelmx --version)" = "BrelmX $version"
check "both packages carry one version" test "$(dpkg-deb -f "${client_deb[0]}" Version)" = "$version"
check "the owner settings are a conffile" in_ct sh -c "dpkg-query -W -f='\${Conffiles}' brelmx | grep -q /etc/brelmx/owner.conf"
check "no polkit action is shipped" in_ct test ! -e /usr/share/polkit-1/actions/com.brelmvpn.service.policy

phase 180 "logins in and out of the group and the kill switch calls"
# alice and carol are in the group and log in after the service started; bob is not in it.
for user in alice bob carol; do in_ct useradd -m "$user"; done
in_ct usermod -a -G brelmvpn alice
in_ct usermod -a -G brelmvpn carol
first=$(invocation)
require "alice logs in" log_in alice
check "a member who logs in after the start gets its status" answers alice getStatus "" '"id":"t-getStatus","type":"response","method":"","payload":{"state":'
check "the status is disconnected" answers alice getStatus "" '"state":"disconnected"'
check "carol logs in too" log_in carol
check "with two sessions the first member is admitted" answers alice ping "" '"pong":true'
check "with two sessions the second member is admitted" answers carol ping "" '"pong":true'
check "bob logs in" log_in bob
check "a user outside the group is refused by the socket" answers bob getStatus "" 'Permission denied'
check "no login restarted the service" test "$(invocation)" = "$first"
check "isKillSwitchEnabled answers" answers alice isKillSwitchEnabled "" '"payload":{"enabled":false}'
check "setKillSwitch off runs iptables" answers alice setKillSwitch '{"enabled":false}' '"payload":{"success":true}'
ruleset_before=$(ruleset)
check "setKillSwitch on without a server blocks at once" answers alice setKillSwitch '{"enabled":true}' '"payload":{"success":true}'
check "the switch then stands" answers alice isKillSwitchEnabled "" '"payload":{"enabled":true}'
check "getKillSwitchStatus answers" answers alice getKillSwitchStatus "" '"allowed_ips":[]'
check "setKillSwitch off again" answers alice setKillSwitch '{"enabled":false}' '"payload":{"success":true}'
check "off leaves the ruleset as it was, no table of the switch's own" test "$(ruleset)" = "$ruleset_before"

phase 120 "the client's first start before consent, its packets captured"
check "the client's first start before consent sends nothing but look-ups of the backend" first_start_capture
check "the first start's window is kept" first_start_screen

phase 240 "the client's first window and its screenshot"
check "the client shows its window" client_window
check "the client is the production build" grep -q "Environment: production" "$work/client.log"
check "the client verifies certificates" grep -q "Trust-On-First-Use: false" "$work/client.log"
check "the client's banner has no debug logging" grep -q "Debug Logging: false" "$work/client.log"
check "the client's window draws the logo" logo_drawn
check "the release client ignores the development origin overrides" \
  in_ct sh -c 'test ! -s /run/brelm-overrides.log || { head -c 300 /run/brelm-overrides.log; false; }'

# What a missing plugin or QML module prints when the client loads it.
check "the client finds every plugin and QML module it loads" \
  bash -c "! grep -E 'is not installed|Unsupported image format|Cannot load library|could not be loaded|failed to load component' '$work/client.log'"

phase 240 "the unit's restart after kill -9, then a reboot and a login"
old=$(main_pid)
in_ct kill -9 "$old"
check "kill -9 is restarted by the unit" answering
check "the restart after kill -9 is a new process" test "$(main_pid)" != "$old"

# After a reboot nobody is logged in when the service starts; alice logs in later.
reboot_container
require "the service answers root after the reboot" answering
other_wireguard_socket
first=$(invocation)
check "after the reboot alice logs in" log_in alice
check "after the reboot the member is admitted" answers alice getStatus "" '"state":"disconnected"'
check "after the reboot a user outside the group is refused" answers bob getStatus "" 'Permission denied'
check "the service was not restarted for her" test "$(invocation)" = "$first"

# Every protocol through the packaged service under its unit. The container boots inside the
# lab's lab-cli, with a resolver file for the service to replace. The program's requests reach
# the service through a relay that runs as alice inside the container: the kernel gives no peer
# process across process namespaces, and the service refuses such a peer.
phase 780 "every protocol through the unit in the lab (a boot in lab-cli, the protocols program)"
if [[ ! -e /run/netns/lab-cli || ! -e /run/netns/lab-srv ]]; then
  "$lab/setup" >/dev/null
  made_lab=1
fi
echo "nameserver 10.250.0.1" >"$work/root/etc/resolv.conf"
reboot_container --network-namespace-path=/run/netns/lab-cli --capability=CAP_NET_ADMIN
require "the service answers root in the lab" answering
other_wireguard_socket
relay=/home/alice/relay/service.sock
in_ct runuser -u alice -- install -d -m 700 /home/alice/relay
setsid nsenter -t "$leader" -a env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin \
  runuser -u alice -- socat "UNIX-LISTEN:$relay,fork" "UNIX-CONNECT:$socket" </dev/null >/dev/null 2>&1 &
sessions+=($!)
relay_ready() {
  for _ in $(seq 40); do in_ct test -S "$relay" && return 0; sleep 0.25; done
  return 1
}
require "alice's relay to the service listens" relay_ready
check "WireGuard, BrelmConnect, SSH and VLESS connect under the unit" \
  env BRELM_INSTALL_SOCKET="/proc/$leader/root$relay" timeout 600 "$lab/in-ns" lab-cli "$protocols"
check "the unit still rates $max_exposure or better" exposure_at_most "$max_exposure"

# With the switch on, a restart of the unit and an upgrade of the package in place keep the gate
# shut: a flood towards an address outside every lab network, sent in the container's network
# (lab-cli's), which the capture on lab-cli's link first sees leave with the switch off, and
# nothing of it there meanwhile.
phase 180 "a restart and an upgrade with the kill switch on"
outside=198.51.100.1
flood_pcap=$work/flood.pcap
start_flood() {  # a capture on lab-cli's link of what goes to $outside, then a ping flood to it
  rm -f "$flood_pcap"
  "$lab/in-ns" lab-cli tcpdump -i veth-cli -n -U -w "$flood_pcap" "dst host $outside" 2>/dev/null &
  flood_capture=$!
  for _ in $(seq 20); do [[ -s $flood_pcap ]] && break; sleep 0.25; done
  "$lab/in-ns" lab-cli ping -n -q -i 0.01 "$outside" >/dev/null 2>&1 &
  flood=$!
}
stop_flood() {  # ends both; the packets captured in $flood_out
  kill "$flood" 2>/dev/null || true
  sleep 0.5
  kill -INT "$flood_capture" 2>/dev/null || true
  wait "$flood_capture" 2>/dev/null || true
  flood_out=$(tcpdump -r "$flood_pcap" -n 2>/dev/null | wc -l)
}
start_flood
sleep 1
stop_flood
check "with the switch off the capture sees the flood leave ($flood_out packets)" test "$flood_out" -gt 0
check "the switch goes on before the restart" answers alice setKillSwitch '{"enabled":true}' '"payload":{"success":true}'
start_flood
restarted=$(invocation)
check "systemctl restart with the switch on" in_ct systemctl restart brelmvpn-service
check "the service answers after the restart" answering
check "the restart was one" test "$(invocation)" != "$restarted"
check "the package upgrades in place with the switch on" in_ct env DEBIAN_FRONTEND=noninteractive dpkg -i \
  "/root/debs/$(basename "${service_deb[0]}")"
check "the service answers after the upgrade" answering
check "the switch is still on after both" answers alice isKillSwitchEnabled "" '"payload":{"enabled":true}'
stop_flood
echo "[ figure ] restart and upgrade with the switch on: $flood_out packets out"
check "no packet left for the outside across the restart and the upgrade" test "$flood_out" = 0
check "setKillSwitch off after the upgrade" answers alice setKillSwitch '{"enabled":false}' '"payload":{"success":true}'

phase 240 "apt-get remove and dpkg --purge"
# The README's removal for packages installed from files: a remove, then dpkg --purge (apt
# no longer knows packages that came from files once they are removed).
check "apt-get remove" in_ct env DEBIAN_FRONTEND=noninteractive apt-get remove -y -q brelmx brelmvpn-service
check "the service is stopped" in_ct sh -c '! systemctl is-active -q brelmvpn-service && ! pgrep -f "^/usr/sbin/brelmvpn-service"'
check "dpkg --purge" in_ct dpkg --purge brelmx brelmvpn-service
check "the purge leaves no unit, socket, firewall chain or state directory" not_on_system
check "another WireGuard socket survives the service" in_ct test -e /run/wireguard/other0.sock

phase_done
((failures == 0)) || journal
echo "install test: $failures failed, $(( $(date +%s) - started )) s from the last boot"
exit $((failures > 0))
