# Time bounds for the phases of a test script, sourced by it:
#   phase SECONDS WHAT   what the script does next must end within SECONDS; past that, every process the
#                        script started is stopped, the script fails and the message says what it was
#                        waiting for (WHAT) and for how long.
#   phase_done           the last phase ended (also called by the next `phase`).
# A script that sources this must not trap TERM itself: the bound ends it with TERM, and its EXIT trap
# then cleans up as after any failure. The watchdog of a phase ends as soon as the script does, however
# it ended, so it neither holds the script's output open nor signals a process that took its pid.
phase_watchdog=
phase_script=$$
phase_name=${0##*/}
trap 'exit 124' TERM

# Every descendant of $1, deepest first, leaving out the calling subshell.
phase_descendants() {
  local child
  for child in $(pgrep -P "$1" 2>/dev/null); do
    [[ $child == "$BASHPID" ]] && continue
    phase_descendants "$child"
    echo "$child"
  done
}

# True while the calling subshell's parent is still the script.
phase_script_alive() {
  local stat
  read -r stat <"/proc/$BASHPID/stat" 2>/dev/null || return 1
  stat=${stat##*) }
  read -r _ parent _ <<<"$stat"
  [[ $parent == "$phase_script" ]]
}

phase_done() {
  [[ -n $phase_watchdog ]] || return 0
  kill "$phase_watchdog" 2>/dev/null || true
  wait "$phase_watchdog" 2>/dev/null || true
  phase_watchdog=
}

phase() {
  phase_done
  local bound=$1 what=$2
  (
    trap 'exit 0' TERM
    for ((waited = 0; waited < bound; waited++)); do
      sleep 1
      phase_script_alive || exit 0
    done
    echo "$phase_name: timed out after $bound s waiting for: $what" >&2
    # shellcheck disable=SC2046
    kill $(phase_descendants "$phase_script") 2>/dev/null || true
    kill -TERM "$phase_script" 2>/dev/null || true
  ) &
  phase_watchdog=$!
}
