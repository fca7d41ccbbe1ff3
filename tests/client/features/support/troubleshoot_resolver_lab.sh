#!/bin/sh
# Runs inside `unshare -rnm`: $1 the check program, $2 the nameserver the resolver is given,
# $3 the case. A dnsmasq on the loopback knows pass.test and answers NXDOMAIN for the rest of
# .test; nothing answers on 127.0.0.2 but the program's own socket, which never reads.
program=$1 nameserver=$2 mode=$3
ip link set lo up || exit 1
work=$(mktemp -d) || exit 1
dnsmasq -d --user=root --pid-file= --no-resolv --no-hosts --listen-address=127.0.0.1 --bind-interfaces \
  --port=53 --local=/test/ --address=/pass.test/192.0.2.7 >/dev/null 2>&1 &
dns=$!
sleep 0.3
printf 'nameserver %s\noptions timeout:5 attempts:2\n' "$nameserver" > "$work/resolv.conf"
mount --bind "$work/resolv.conf" /etc/resolv.conf || exit 1
"$program" "$mode"
rc=$?
kill "$dns"
rm -rf "$work"
exit $rc
