/*
 * Plays the native side of the method channel from a script. handle() records a call with its
 * clock time, runs the onCall hook, waits if the method is held, and then throws the scripted
 * failure or returns the scripted answer. An answer sends no state event: a test that wants one
 * calls sendState(), from outside or from within onCall. The tables are public, so a test can
 * change them between steps.
 */
#pragma once

#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QVariant>
#include <functional>
#include <memory>

#include "core/utils/clock.h"
#include "core/utils/shared_completion.h"
#include "host/channel_registry.h"
#include "host/method_call_handler.h"
#include "host/platform_error.h"

namespace brelmx::testing {

// The native host as the engine sees it: every method answered from a script (or held until
// released, or failed), every call recorded with its time on the clock, and state events sent
// on the protocols' state channels.
class FakeVpnHost final : public MethodCallHandler {
 public:
  struct Call {
    QString method;
    QVariant arguments;
    qint64 atMs;
  };

  explicit FakeVpnHost(Clock& clock) : m_clock(clock) {
    answers.insert(QStringLiteral("connect"), QVariantMap{{"state", "connected"}, {"protocol", "wireguard"}});
    answers.insert(QStringLiteral("connectVless"), QVariantMap{{"state", "connected"}});
    answers.insert(QStringLiteral("connectOpenConnect"), QVariantMap{{"success", true}});
    answers.insert(QStringLiteral("connectSsh"), QVariantMap{{"success", true}});
    for (const char* disconnect : {"disconnect", "disconnectVless", "disconnectOpenConnect", "disconnectSsh"}) {
      answers.insert(QString::fromLatin1(disconnect), true);
    }
    answers.insert(QStringLiteral("generateKeypair"), QVariantMap{{"privateKey", "cHJpdmF0ZQ=="}, {"publicKey", "cHVibGlj"}});
    for (const char* status : {"getStatus", "getVlessStatus", "getOpenConnectStatus"}) {
      answers.insert(QString::fromLatin1(status), QVariantMap{{"state", "disconnected"}, {"connected", false}});
    }
    answers.insert(QStringLiteral("getStatistics"), QVariantMap{{"bytesSent", 0}, {"bytesReceived", 0}, {"state", "connected"}});
  }

  // The call is recorded before any wait, so count() already sees a call that is still held, and
  // tests use that to know the engine has reached the host.
  QCoro::Task<QVariant> handle(QString method, QVariant arguments) override {
    calls.append({method, arguments, m_clock.monotonicMs()});
    if (onCall) onCall(method);
    if (held.contains(method)) {
      // The local copy keeps this gate alive across the wait, since release() puts a new one into
      // m_gate.
      const std::shared_ptr<SharedCompletion> gate = m_gate;
      co_await gate->wait();
    }
    // Looked up after the wait, so a failure set while the call is held still applies. A method
    // with neither entry returns an invalid QVariant.
    if (failures.contains(method)) throw PlatformError(QStringLiteral("error"), failures.value(method));
    co_return answers.value(method);
  }

  // Answers every held call.
  void release() {
    // The new gate and the cleared set are in place before the old gate completes. A waiter that
    // calls the same method again on resuming is therefore answered at once, and a method held
    // later waits on a fresh gate.
    const std::shared_ptr<SharedCompletion> gate = std::exchange(m_gate, std::make_shared<SharedCompletion>());
    held.clear();
    gate->complete();
  }

  int count(const QString& method) const {
    int n = 0;
    for (const Call& call : calls) n += call.method == method ? 1 : 0;
    return n;
  }
  QList<qint64> timesOf(const QString& method) const {
    QList<qint64> times;
    for (const Call& call : calls) {
      if (call.method == method) times.append(call.atMs);
    }
    return times;
  }

  static void sendState(const char* channel, const QString& text) {
    ChannelRegistry::instance().eventStream(QString::fromLatin1(channel)).add(text);
  }

  QHash<QString, QVariant> answers;
  QHash<QString, QString> failures;
  QSet<QString> held;
  QList<Call> calls;
  std::function<void(const QString&)> onCall;

 private:
  Clock& m_clock;
  std::shared_ptr<SharedCompletion> m_gate = std::make_shared<SharedCompletion>();
};

}  // namespace brelmx::testing
