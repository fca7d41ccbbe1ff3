#!/usr/bin/env bash
# demo_walk_test.sh <walk binary> <default screenshot dir>: scripts/run brings the demo up and
# starts the walk in the client's place; the screenshots go to $BRELM_ARTEFACTS_DIR/demo-walk
# (CI keeps that directory) or else to the given one. The demo must leave no namespace and no
# process behind.
set -uo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
walk=${1:?walk binary}
shots=${BRELM_ARTEFACTS_DIR:-${2:?screenshot dir}}/demo-walk
# shellcheck source=../../scripts/lab/demo.env
source "$here/scripts/lab/demo.env"
rm -rf "$shots"
mkdir -p "$shots"
source "$here/tests/support/phase_bound.sh"
phase 840 "scripts/run's demo and the walk of its screens"

# The service's log, in the tree scripts/run builds in, names the road each VLESS connect took.
service_log=$here/$("$here/scripts/build-tree" "$here")/demo/service.log
(exec setsid env BRELM_DEMO_CLIENT="$walk" BRELM_WALK_SHOTS="$shots" BRELM_WALK_SERVER_NS="$LAB_SRV" \
  BRELM_WALK_SERVER_LINK="$LAB_SRV_IF" BRELM_WALK_SERVICE_LOG="$service_log" "$here/scripts/run") &
demo=$!
trap 'kill -TERM -- "-$demo" 2>/dev/null; wait "$demo" 2>/dev/null' EXIT
wait "$demo"
status=$?
phase_done
trap - EXIT

for ns in "$LAB_CLI" "$LAB_SRV"; do
  [[ ! -e "/run/netns/$ns" ]] || { echo "FAIL: namespace $ns left behind"; status=1; }
done
left=$({ pgrep -af -- "$LAB_STATE_DIR"; pgrep -ax -- "$(basename "$walk")"; } || true)
[[ -z "$left" ]] || { echo "FAIL: processes left behind:"; echo "$left"; status=1; }
echo "screenshots in $shots: $(find "$shots" -name '*.png' | wc -l)"
exit $status
