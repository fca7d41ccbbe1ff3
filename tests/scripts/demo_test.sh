#!/usr/bin/env bash
# scripts/run's demo as a user starts it (as root, without a display): once it says how to sign in,
# the backend lists the one real VPN server, its pictures come over HTTPS under the demo CA, the
# VLESS identity the backend hands the demo account passes v2ray's inbound, the announced mesh
# device is on the client side's mDNS, and nothing was said on stderr about stale namespaces.
# The demo is stopped as Ctrl-C stops it, and must leave no namespace behind.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/brelm-demo-test.XXXXXX)
run=/run/brelm-demo
status=0
fail() { echo "FAIL: $*"; status=1; }
in_cli() { ip netns exec brelm-demo-cli "$@"; }

(unset DISPLAY; exec setsid "$here/scripts/run" >"$work/out" 2>"$work/err") &
demo=$!
finish() {
  kill -TERM -- "-$demo" 2>/dev/null
  wait "$demo" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

for _ in $(seq 600); do
  grep -q "^run: sign in with" "$work/out" 2>/dev/null && break
  kill -0 "$demo" 2>/dev/null || break
  sleep 0.5
done
grep -q "^run: sign in with" "$work/out" || { cat "$work/out" "$work/err"; echo "FAIL: the demo did not start"; exit 1; }

servers=$(in_cli curl -sf http://127.0.0.1:8080/api/v1/servers | jq -c '[.data.servers[] | .name]')
[[ "$servers" == '["dev-vpn-1"]' ]] || fail "servers listed: $servers"

token=$(in_cli curl -sf -H 'Content-Type: application/json' \
  -d '{"email":"demo@brelm.test","password":"demo-password"}' http://127.0.0.1:8080/api/v1/auth/login | jq -r .data.access_token)
logo=$(in_cli curl -sf -H "Authorization: Bearer $token" http://127.0.0.1:8080/api/v1/dns/streaming-services |
  jq -r '[.. | .icon? // empty | select(startswith("https://"))] | first // empty')
[[ -n "$logo" ]] || fail "no https logo in the catalogue"
got=$(in_cli curl -s -o /dev/null -w '%{http_code} %{content_type}' --cacert "$run/devserver/tls/ca.pem" "$logo")
[[ "$got" == "200 image/"* ]] || fail "logo $logo: $got"

uuid=$(in_cli curl -sf -H "Authorization: Bearer $token" http://127.0.0.1:8080/api/v1/vless/connection-info | jq -r .data.vless_uuid)
cat >"$work/vless-client.json" <<JSON
{"log":{"loglevel":"warning"},"inbounds":[{"listen":"127.0.0.1","port":10808,"protocol":"socks"}],
 "outbounds":[{"protocol":"vless","settings":{"vnext":[{"address":"10.251.0.1","port":2096,
   "users":[{"id":"$uuid","encryption":"none"}]}]},"streamSettings":{"network":"tcp"}}]}
JSON
in_cli v2ray -config "$work/vless-client.json" >"$work/vless-client.log" 2>&1 &
client=$!
health=""
for _ in $(seq 20); do
  health=$(in_cli curl -s --max-time 3 --socks5-hostname 127.0.0.1:10808 http://10.251.0.1:8080/api/v1/health | jq -r .status 2>/dev/null)
  [[ "$health" == ok ]] && break
  sleep 0.5
done
kill "$client" 2>/dev/null; wait "$client" 2>/dev/null
[[ "$health" == ok ]] || fail "no way through VLESS with the demo account's identity ($uuid)"

# The announcement is seen once avahi has probed its name, a few seconds after the start.
mesh=0
for _ in $(seq 20); do
  mesh=$(in_cli env DBUS_SYSTEM_BUS_ADDRESS="unix:path=$run/system_bus" timeout 5 avahi-browse -rtp _brelmmesh._tcp |
    grep -c '^=.*device_id=BM-DEMO-0001')
  ((mesh > 0)) && break
  sleep 1
done
((mesh > 0)) || fail "no mesh device on the client side's mDNS"

! grep -q "Peer netns reference is invalid" "$work/err" || fail "stderr names stale namespaces"

kill -TERM -- "-$demo" 2>/dev/null
wait "$demo" 2>/dev/null
for ns in brelm-demo-cli brelm-demo-srv; do [[ ! -e "/run/netns/$ns" ]] || fail "namespace $ns left behind"; done
((status == 0)) && echo "ok: the demo's servers, pictures, VLESS and mDNS"
exit $status
