#!/usr/bin/env bash
# A link opened with xdg-open reaches the program scripts/register-links registered, with the
# link as its one argument and the environment it was given; nothing outside the test's
# directory is touched.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d /tmp/brelm-links.XXXXXX)
trap 'rm -rf "$work"' EXIT
export HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share"
mkdir -p "$HOME"
# A generic desktop with a display: xdg-open then goes by the scheme's default handler.
unset WAYLAND_DISPLAY XDG_CURRENT_DESKTOP DESKTOP_SESSION || true
export DISPLAY=${DISPLAY:-:1}

# The stand-in client records how it was started.
cat > "$work/fake client" <<'FAKE'
#!/bin/sh
printf '%s\n' "$#" "$1" "${LINK_RUNTIME:-unset}" > "$(dirname "$0")/started"
FAKE
chmod +x "$work/fake client"

"$here/scripts/register-links" "$work/links" "$work/fake client" 'LINK_RUNTIME=/run/x y$z'
link='brelmvpn://magic-link?token=a%20b&code=123456'
"$work/links/open-link" "$link"
for _ in $(seq 50); do [[ -s "$work/started" ]] && break; sleep 0.1; done
expected=$(printf '%s\n' 1 "$link" '/run/x y$z')
actual=$(cat "$work/started" 2>/dev/null || echo "not started")
if [[ "$actual" != "$expected" ]]; then
  echo "expected:"; echo "$expected"; echo "got:"; echo "$actual"
  exit 1
fi
# The user's own mime defaults stay as they were.
[[ ! -e "$XDG_CONFIG_HOME/mimeapps.list" ]] || { echo "the user's mimeapps.list was written"; exit 1; }
echo "ok: the link reached the registered client"
