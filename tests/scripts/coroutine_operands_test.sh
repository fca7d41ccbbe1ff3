#!/usr/bin/env bash
# scripts/check-coroutine-operands finds a copying lambda in a co_await's operand, passes the
# safe forms, and finds none in the project's sources.
set -euo pipefail
here=$(cd "$(dirname "$0")/../.." && pwd)
check="$here/scripts/check-coroutine-operands"
work=$(mktemp -d /tmp/brelm-operands.XXXXXX)
trap 'rm -rf "$work"' EXIT

cat > "$work/flagged.cpp" <<'CPP'
Task<void> a() { co_await run([text] { return text.size(); }); }
Task<void> b() {
  co_await queue.flush(
      [this, watch = lifetime.watch()](Json j) { return post(j); });
}
Task<void> c() { const int n = co_await [copy]() -> Task<int> { co_return copy; }(); }
CPP
cat > "$work/passed.cpp" <<'CPP'
Task<void> d() {
  auto job = [text] { return text.size(); };  // named first
  co_await run(std::move(job));
  co_await tracked([this, &slug]() -> Task<void> { co_return; }, QString());
  co_await wait(items[index]);  // an index, not a lambda
  // co_await run([inComment] {});
  const char* s = "co_await run([inString] {})";
}
CPP

if out=$("$check" "$work/flagged.cpp" 2>&1); then
  echo "FAIL: the flagged forms passed"; exit 1
fi
for line in 1 3 6; do
  grep -q "flagged.cpp:$line: " <<<"$out" || { echo "FAIL: line $line not reported:"; echo "$out"; exit 1; }
done
[ "$(grep -c 'flagged.cpp:' <<<"$out")" = 3 ] || { echo "FAIL: unexpected reports:"; echo "$out"; exit 1; }
grep -q "watch = lifetime.watch()" <<<"$out" || { echo "FAIL: the init capture is not named"; exit 1; }

"$check" "$work/passed.cpp" || { echo "FAIL: a safe form was reported"; exit 1; }
"$check"
echo "coroutine operands: ok"
