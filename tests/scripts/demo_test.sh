#!/usr/bin/env bash
# scripts/run's demo as a user starts it (as root, without a display): once it says how to sign in,
# the backend lists the one real VPN server, its pictures come over HTTPS under the demo CA, the
# VLESS identity the backend hands the demo account passes v2ray's inbound and, through the
# service, carries a connect to what only the tunnel reaches; the chain answers with the client's
# chain id, a new wallet gets its first gas once it reads its balance, a claim to it brings a
# voucher, and the voucher pays on the chain; the announced mesh device is on the client side's
# mDNS, and nothing was said on stderr about stale namespaces. The demo is stopped as Ctrl-C stops
# it, and must leave no namespace and no chain behind.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
source "$here/tests/support/phase_bound.sh"
work=$(mktemp -d /tmp/brelm-demo-test.XXXXXX)
run=/run/brelm-demo
status=0
fail() { echo "FAIL: $*"; status=1; }
in_cli() { ip netns exec brelm-demo-cli "$@"; }
in_srv() { ip netns exec brelm-demo-srv "$@"; }
api() { in_cli curl -s -H "Authorization: Bearer $token" -H 'Content-Type: application/json' "$@"; }
chain() {
  in_cli curl -sf -H 'Content-Type: application/json' -d "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"$1\",\"params\":$2}" \
    http://127.0.0.1:8545 | jq -r .result
}

(unset DISPLAY; exec setsid "$here/scripts/run" >"$work/out" 2>"$work/err") &
demo=$!
finish() {
  kill -TERM -- "-$demo" 2>/dev/null
  wait "$demo" 2>/dev/null
  rm -rf "$work"
}
trap finish EXIT

phase 330 "scripts/run to bring the demo up and say how to sign in"
for _ in $(seq 600); do
  grep -q "^run: sign in with" "$work/out" 2>/dev/null && break
  kill -0 "$demo" 2>/dev/null || break
  sleep 0.5
done
grep -q "^run: sign in with" "$work/out" || { cat "$work/out" "$work/err"; echo "FAIL: the demo did not start"; exit 1; }

phase 240 "the demo's backend, VLESS road, chain and mesh announcement to answer"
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

# VLESS · Direct TCP through the demo's service, with the map the client sends it: a page on an
# address of the server's own that refuses the link between the namespaces is then reached.
mkdir -p "$work/page" && echo through-vless > "$work/page/index.html"
in_srv ip addr add 192.0.2.80/32 dev lo
in_srv iptables -I INPUT -i veth-demo-srv -d 192.0.2.80 -j REJECT
in_srv python3 -m http.server --bind 192.0.2.80 --directory "$work/page" 8081 >/dev/null 2>&1 &
page=$!
page_text() { in_cli curl -s --max-time 5 http://192.0.2.80:8081/; }
for _ in $(seq 20); do in_srv curl -sf -o /dev/null http://192.0.2.80:8081/ && break; sleep 0.2; done
[[ -z "$(page_text)" ]] || fail "the page is reached without a tunnel"
connect=$(jq -nc --arg uuid "$uuid" --arg token "$token" '{protocol: "vless", vpnType: "vless", uuid: $uuid, vlessUuid: $uuid,
  serverAddress: "10.251.0.1", serverEndpoint: "10.251.0.1", serverPort: 2096, transport: "plain_tcp", encryption: "none",
  realityEnabled: false, realityPublicKey: "", allocatedIP: "10.0.0.2/32", dns: ["1.1.1.1", "8.8.8.8"],
  accessToken: $token, authToken: $token, useHttpsTunnel: true, cdnFronting: false, tunnelPort: 8443}')
socket=$run/brelmvpn.sock
if answer=$(in_cli python3 "$here/tests/scripts/service_call.py" "$socket" connect "$connect" 2>&1); then
  got=$(page_text)
  [[ "$got" == through-vless ]] || fail "VLESS · Direct TCP connected ($answer) but the page answered: '$got'"
  in_cli python3 "$here/tests/scripts/service_call.py" "$socket" disconnect >/dev/null || fail "the VLESS disconnect failed"
else
  fail "VLESS · Direct TCP through the service: $answer"
fi
kill "$page" 2>/dev/null; wait "$page" 2>/dev/null

# The chain, and a wallet it has not seen, as the client's new wallet is: its first balance read
# through the client side's relay brings it gas from the faucet, once; a claim brings a voucher.
[[ "$(chain eth_chainId '[]')" == 0x2105 ]] || fail "no chain with the client's chain id on 127.0.0.1:8545"
read -r wallet_key wallet < <(cd "$here" && node -e 'const w = require("ethers").Wallet.createRandom(); console.log(w.privateKey, w.address)')
balance_params="[\"$wallet\",\"latest\"]"
unfunded=$(in_srv curl -sf -H 'Content-Type: application/json' http://10.251.0.1:8545 \
  -d "{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"eth_getBalance\",\"params\":$balance_params}" | jq -r .result)
[[ "$unfunded" == 0x0 ]] || fail "the new wallet had gas before the client read its balance ($unfunded)"
gas=$(chain eth_getBalance "$balance_params")
[[ "$gas" =~ ^0x[0-9a-f]+$ && "$gas" != 0x0 ]] || fail "the faucet sent the new wallet no gas (balance $gas)"
[[ "$(chain eth_getBalance "$balance_params")" == "$gas" ]] || fail "the faucet funded the wallet twice"
claim=$(api -w '\n%{http_code}' -d "{\"wallet_address\":\"$wallet\",\"amount\":203.5}" http://127.0.0.1:8080/api/v1/rewards/claim-gasless)
[[ "$(tail -1 <<<"$claim")" == 200 && "$(head -1 <<<"$claim" | jq -r .data.status)" == voucher_only ]] ||
  fail "the claim brought no voucher: $claim"
contracts=$(cat "$run/chain.json")
paid=$(head -1 <<<"$claim" | jq -c .data.voucher | in_cli env DEMO_WALLET_KEY="$wallet_key" node "$here/tests/scripts/submit_claim.js" \
  http://127.0.0.1:8545 "$(jq -r .distributor <<<"$contracts")" "$(jq -r .token <<<"$contracts")" 2>&1)
[[ "$paid" == 203500000000000000000 ]] || fail "the voucher did not pay the claimed 203.5 BRELM: $paid"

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

phase 60 "the demo to stop and take its namespaces down"
kill -TERM -- "-$demo" 2>/dev/null
wait "$demo" 2>/dev/null
phase_done
for ns in brelm-demo-cli brelm-demo-srv; do [[ ! -e "/run/netns/$ns" ]] || fail "namespace $ns left behind"; done
! pgrep -f "$here/node_modules/.bin/ganache" >/dev/null || fail "ganache left behind: $(pgrep -af "$here/node_modules/.bin/ganache")"
((status == 0)) && echo "ok: the demo's servers, pictures, VLESS through the service, the chain and its claims, and mDNS"
exit $status
