#!/usr/bin/env bash
# The lab's setup and cleanup say nothing on stderr while another program's stale entry lies in
# /run/netns (which makes `ip netns list` print an error per entry), and cleanup still removes
# the namespaces it made. Names of the test's own, so the lab and the demo are not touched.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/brelm-lab-quiet.XXXXXX)
tag=$$
stale=/run/netns/brelm-stale-$tag
cat > "$work/lab.env" <<ENV
LAB_CLI=brelm-q$tag-cli
LAB_SRV=brelm-q$tag-srv
LAB_CLI_IF=vqc$tag
LAB_SRV_IF=vqs$tag
LAB_CLI_V4=10.252.0.2
LAB_SRV_V4=10.252.0.1
LAB_PREFIX_V4=24
LAB_CLI_V6=fd00:252::2
LAB_SRV_V6=fd00:252::1
LAB_PREFIX_V6=64
LAB_TCP_CONGESTION=cubic
LAB_STATE_DIR=$work/state
ENV
finish() {
  rm -f "$stale"
  LAB_ENV="$work/lab.env" "$here/scripts/lab/cleanup" >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap finish EXIT
mkdir -p /run/netns
: > "$stale"

LAB_ENV="$work/lab.env" "$here/scripts/lab/setup" >/dev/null 2>"$work/setup.err"
LAB_ENV="$work/lab.env" "$here/scripts/lab/cleanup" >/dev/null 2>"$work/cleanup.err"
status=0
for step in setup cleanup; do
  if [[ -s "$work/$step.err" ]]; then echo "lab $step wrote to stderr:"; cat "$work/$step.err"; status=1; fi
done
for ns in "brelm-q$tag-cli" "brelm-q$tag-srv"; do
  [[ ! -e "/run/netns/$ns" ]] || { echo "cleanup left namespace $ns"; status=1; }
done
((status == 0)) && echo "ok: setup and cleanup ran quietly beside a stale namespace entry"
exit $status
