#!/usr/bin/env bash
# Every program of scripts/required-commands is on PATH, is a Debian package's (in /usr/bin or /usr/sbin,
# known to dpkg), and is listed with a package that scripts/install-deps.sh installs: a program this
# machine has from elsewhere (/usr/local, a package another project installed) fails here, not on a new
# machine.
# Also: no test or script runs ImageMagick, which the project does not install.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
PATH=$PATH:/usr/sbin:/sbin
mapfile -t installed_by_us < <(bash "$here/scripts/install-deps.sh" --print-packages)
declare -A ours=()
for p in "${installed_by_us[@]}"; do ours[$p]=1; done

failures=0
fail() { echo "FAIL $*"; failures=$((failures + 1)); }
checked=0
while read -r program package; do
  [[ -z $program || $program == \#* ]] && continue
  checked=$((checked + 1))
  [[ -n ${ours[$package]:-} ]] || fail "$program: its package $package is not in scripts/install-deps.sh"
  [[ $(dpkg-query -W -f='${Status}' "$package" 2>/dev/null) == "install ok installed" ]] ||
    fail "$program: package $package is not installed"
  command -v "$program" >/dev/null 2>&1 || { fail "$program: not on PATH"; continue; }
  debian=
  for dir in /usr/bin /usr/sbin /bin /sbin; do
    [[ -x $dir/$program ]] || continue
    if dpkg -S "$dir/$program" >/dev/null 2>&1 || dpkg -S "$(readlink -f "$dir/$program")" >/dev/null 2>&1; then
      debian=$dir/$program
      break
    fi
  done
  [[ -n $debian ]] || fail "$program: no Debian package installed it in /usr/bin or /usr/sbin"
done <"$here/scripts/required-commands"
((checked > 50)) || fail "scripts/required-commands lists only $checked programs"

# ImageMagick's programs, which a test might reach for and a new machine does not have.
if git -C "$here" grep -nE '(^|[^[:alnum:]_-])(convert|magick|identify) [^=]*(png|ppm|jpg|-)' -- \
    tests scripts bench cmake '*.sh' ':!*.md' ':!tests/scripts/required_commands_test.sh' | grep -vE '::convert|\.convert\('; then
  fail "the lines above run ImageMagick, which scripts/install-deps.sh does not install"
fi
echo "$checked programs checked, $failures failed"
((failures == 0))
