#!/usr/bin/env bash
# scripts/check-coroutine-operands finds a copying lambda and a conditional that builds an object
# in a co_await's operand, passes the safe forms, and finds none in the project's sources.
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
Task<void> e() {
  const auto added = co_await provider.add(ip, label.isEmpty() ? std::nullopt : std::optional(label), type);
  co_await say(ok ? QStringLiteral("done") : failure, Level::info);
}
CPP
cat > "$work/passed.cpp" <<'CPP'
Task<void> d() {
  auto job = [text] { return text.size(); };  // named first
  co_await run(std::move(job));
  co_await tracked([this, &slug]() -> Task<void> { co_return; }, QString());
  co_await wait(items[index]);  // an index, not a lambda
  // co_await run([inComment] {});
  const char* s = "co_await run([inString] {})";
  const std::optional<QString> given = label.isEmpty() ? std::nullopt : std::optional(label);  // named first
  co_await provider.add(ip, given, type);
  co_await moveAfter(pause, passed ? check.successStepId : check.failureStepId);  // no temporary
  co_await save(copyWith(full ? Status::backedUp : Status::viewed, std::nullopt));
  co_await download([](const QString& id, bool ok) { print(QString(ok ? "ok" : "failed") + id); });
}
CPP

if out=$("$check" "$work/flagged.cpp" 2>&1); then
  echo "FAIL: the flagged forms passed"; exit 1
fi
for line in 1 3 6 8 9; do
  grep -q "flagged.cpp:$line: " <<<"$out" || { echo "FAIL: line $line not reported:"; echo "$out"; exit 1; }
done
[ "$(grep -c 'flagged.cpp:' <<<"$out")" = 5 ] || { echo "FAIL: unexpected reports:"; echo "$out"; exit 1; }
grep -q "watch = lifetime.watch()" <<<"$out" || { echo "FAIL: the init capture is not named"; exit 1; }

"$check" "$work/passed.cpp" || { echo "FAIL: a safe form was reported"; exit 1; }
"$check"
echo "coroutine operands: ok"
