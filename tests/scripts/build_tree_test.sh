#!/usr/bin/env bash
# scripts/run reuses the development tree a checkout has (the one built last of ci and dev),
# never the release tree, and names build/ci when there is none.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/brelm-build-tree.XXXXXX)
trap 'rm -rf "$work"' EXIT
tree() { mkdir -p "$work/build/$1"; touch "$work/build/$1/CMakeCache.txt" "$work/build/$1/build.ninja"; touch -d "$2" "$work/build/$1/.ninja_log"; }
status=0
expect() {
  local got
  got=$("$here/scripts/build-tree" "$work")
  [[ "$got" == "$1" ]] || { echo "$2: expected $1, got $got"; status=1; }
}
expect build/ci "no tree"
tree release "1 minute ago"
expect build/ci "only a release tree"
tree dev "10 minutes ago"
expect build/dev "a dev tree"
tree ci "20 minutes ago"
expect build/dev "dev built after ci"
touch "$work/build/ci/.ninja_log"
expect build/ci "ci built after dev"
((status == 0)) && echo "ok: the tree built last is reused"
exit $status
