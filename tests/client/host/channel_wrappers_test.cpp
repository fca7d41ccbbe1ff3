/*
 * Checks what the protocol wrappers make of the service's answers, going the whole way: wrapper,
 * channel registry, Linux host, socket and a scripted service. Each test scripts replies by method
 * name, starts a wrapper call as a coroutine and waits in the event loop for its outcome. The
 * requests the service recorded then show what was really sent. Registry handlers, the clock, the
 * preferences store and the log sinks are global to the process, so whatever a test installs there
 * has to be taken out again before the next one.
 */
#include <QJsonArray>
#include <QTest>

#include <QFile>
#include <QJsonDocument>
#include <QLoggingCategory>
#include <QScopeGuard>
#include <QTemporaryDir>

#include "core/error/plain_exception.h"
#include "core/platform/brelmconnect_channel.h"
#include "core/platform/ssh_channel.h"
#include "core/platform/vless_channel.h"
#include "core/platform/wireguard_channel.h"
#include "core/services/preferences_helper.h"
#include "core/services/preferences_store.h"
#include "core/utils/logger.h"
#include "fake_vpn_service.h"
#include "host/channel_registry.h"
#include "host/linux_vpn_host.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "core/platform/channel_answers.h"
#include "manual_clock.h"
#include "sample_tunnel_records.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

using brelmx::testing::FakeVpnService;

// How one call ended. With done set, an empty error and connected false mean that the call came
// back with a plain no, and a filled error that it threw. Without done it is still running.
struct Outcome {
  bool done = false;
  bool connected = false;
  QString error;
};

// Gives an empty object when the file is missing or is not valid JSON, so the comparison with a
// real payload fails instead of passing by accident.
QJsonObject golden(const char* name) {
  QFile file(QStringLiteral(CONNECT_MAPS_DIR "/") + QString::fromLatin1(name));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return QJsonDocument::fromJson(file.readAll()).object();
}

// One list for both log paths. Qt's message handler is a plain function pointer that cannot carry
// a capture, so the list has to be reachable from a free function.
QStringList& capturedLog() {
  static QStringList lines;
  return lines;
}

void captureMessage(QtMsgType, const QMessageLogContext&, const QString& message) { capturedLog().append(message); }

// Gives the sample a key with a marker at its front that the log test can search for.
brelmx::WireGuardConfig withPrivateKey() {
  brelmx::WireGuardConfig config = brelmx::samples::wireGuard();
  config.privateKey = QStringLiteral("PRIVKEY-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa=");
  return config;
}

// Awaits one wrapper call and files its result. QCoro tasks start at once, so callers may drop the
// returned task. The callable is taken by value and lives as long as the coroutine, while out is a
// reference and has to stay alive until done is set, which is why done is set last.
template <typename Connect>
QCoro::Task<void> capture(Connect connect, Outcome& out) {
  try {
    out.connected = co_await connect();
  } catch (const brelmx::PlainException& e) {
    out.error = e.message();
  }
  out.done = true;
}

}  // namespace

// The channel wrappers through the Linux host to a scripted service on a socket.
class ChannelWrappersTest : public QObject {
  Q_OBJECT

 private:
  struct Rig {
    // Declared before the connection, which takes the service's path when it is built.
    FakeVpnService service;
    brelmx::ServiceConnection connection{service.path()};
    brelmx::testing::ManualClock clock;
    Rig() {
      brelmx::ChannelRegistry::instance().setMethodHandler(
          QString::fromLatin1(brelmx::vpn_channels::kMethods),
          std::make_shared<brelmx::LinuxVpnHost>(connection, brelmx::ChannelRegistry::instance()));
      brelmx::Clock::setCurrent(&clock);
    }
    // Runs before the members go, so the global clock pointer and the handler are taken back while
    // the clock and the connection they refer to still exist. Only one rig may be alive at a time.
    ~Rig() {
      brelmx::Clock::setCurrent(nullptr);
      brelmx::ChannelRegistry::instance().clearHandlers();
    }
  };

  // Runs one wrapper call to its end (or 5 s).
  template <typename Connect>
  static Outcome run(Connect connect) {
    // Spins the event loop while it waits, so the host and the service, which live on the same
    // thread, can work. A call that takes longer comes back with done still false.
    Outcome out;
    capture(connect, out);
    (void)QTest::qWaitFor([&] { return out.done; }, 5000);
    return out;
  }
  static Outcome connectWireGuard() {
    return run([] { return brelmx::WireGuardChannel::connect(brelmx::samples::wireGuard(), std::nullopt); });
  }
  static Outcome connectVless() {
    return run([] { return brelmx::VlessChannel::connect(brelmx::samples::vless(), brelmx::FragmentConfig(), {}); });
  }

 private slots:
  // A non-empty error outweighs success, while an empty one is ignored. After that either success
  // or the state "connected" counts as connected. Anything else is a no without an exception, and
  // an error from the service itself is thrown with the wrapper's prefix.
  void wireGuardAnswers_data() {
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<QString>("serviceError");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QString>("error");
    QTest::newRow("error beats success") << QJsonValue(QJsonObject{{"success", true}, {"error", "x"}}) << QString() << false
                                         << "Failed to connect: x";
    QTest::newRow("empty error, connected") << QJsonValue(QJsonObject{{"error", ""}, {"state", "connected"}}) << QString()
                                            << true << QString();
    QTest::newRow("success") << QJsonValue(QJsonObject{{"success", true}}) << QString() << true << QString();
    QTest::newRow("neither") << QJsonValue(QJsonObject{{"state", "connecting"}}) << QString() << false << QString();
    QTest::newRow("service error") << QJsonValue() << "handshake did not complete" << false
                                   << "Failed to connect: handshake did not complete";
  }
  void wireGuardAnswers() {
    QFETCH(QJsonValue, reply);
    QFETCH(QString, serviceError);
    QFETCH(bool, connected);
    QFETCH(QString, error);
    Rig rig;
    rig.service.script("connect", reply, serviceError);
    const Outcome out = connectWireGuard();
    QVERIFY(out.done);
    QCOMPARE(out.error, error);
    QCOMPARE(out.connected, connected);
  }

  // The state outweighs success here: a reply that says "connecting" is not connected, even with
  // success true. A failure map is a quiet no, not an exception, so the test expects an empty
  // error in every row.
  void vlessAnswers_data() {
    QTest::addColumn<QJsonValue>("reply");
    QTest::addColumn<bool>("connected");
    QTest::newRow("connecting beats success") << QJsonValue(QJsonObject{{"state", "connecting"}, {"success", true}}) << false;
    QTest::newRow("connected") << QJsonValue(QJsonObject{{"state", "connected"}, {"protocol", "vless"}}) << true;
    QTest::newRow("success") << QJsonValue(QJsonObject{{"success", true}}) << true;
    QTest::newRow("failure map") << QJsonValue(QJsonObject{{"success", false}}) << false;
  }
  void vlessAnswers() {
    QFETCH(QJsonValue, reply);
    QFETCH(bool, connected);
    Rig rig;
    rig.service.script("connect", reply);
    const Outcome out = connectVless();
    QVERIFY(out.done);
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.connected, connected);
  }

  void vlessServiceErrorHasItsPrefix() {
    Rig rig;
    rig.service.script("connect", QJsonValue(), "invalid config: uuid missing");
    QCOMPARE(connectVless().error, QStringLiteral("Failed to connect VLESS: invalid config: uuid missing"));
  }

  void wireGuardConnectNeverAnsweredTimesOutAfter45sAndDisconnects() {
    Rig rig;  // connect has no script: the service never answers it
    // Scripted because the time-out sends a disconnect of its own, which should get an answer.
    rig.service.script("disconnect", QJsonObject{{"success", true}});
    Outcome out;
    // Started without run(), which would block: the test has to move the clock while the call is
    // still open.
    capture([] { return brelmx::WireGuardChannel::connect(brelmx::samples::wireGuard(), std::nullopt); }, out);
    // The clock may move only once the request has reached the service; the 45 s are then stepped
    // through with the call really under way.
    QTRY_COMPARE(rig.service.requests().size(), 1);
    // 44,999 ms must not be enough, and the 1 ms that follows makes it exactly 45,000. The pair
    // pins the limit to the millisecond.
    rig.clock.advance(std::chrono::milliseconds(44'999));
    QTest::qWait(20);
    QVERIFY(!out.done);
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.error, QStringLiteral("Failed to connect: Connection timed out - native layer did not respond"));
    QTRY_COMPARE(rig.service.requests().size(), 2);
    // Request 0 is the connect and request 1 the disconnect that clears up after it, so the
    // service is not left working on a tunnel nobody waits for.
    QCOMPARE(rig.service.requests().at(1).value("method").toString(), QStringLiteral("disconnect"));
  }

  void disconnectsNeverFail() {
    Rig rig;
    rig.service.script("disconnect", QJsonValue(), "no tunnel");
    Outcome wg;
    capture([] { return brelmx::WireGuardChannel::disconnect(); }, wg);
    QTRY_VERIFY(wg.done);
    QVERIFY(wg.error.isEmpty());
    // For a disconnect this field holds the wrapper's own yes or no: a service error becomes false
    // and is not thrown.
    QVERIFY(!wg.connected);
    rig.service.script("disconnect", QJsonObject{{"success", true}});
    Outcome vless;
    capture([] { return brelmx::VlessChannel::disconnect(); }, vless);
    QTRY_VERIFY(vless.done);
    QVERIFY(vless.connected);
  }

  // The payloads of one connect of each protocol, as the service got them, with the user's
  // kill-switch choice as given.
  static QList<QJsonObject> payloadsOfTheFourConnects(bool killSwitchChosen) {
    using namespace brelmx;
    QTemporaryDir dir;
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(dir.filePath("prefs.json")));
    // Saved before the first connect, because the choice is expected in the payload of each one.
    PreferencesHelper::saveKillSwitch(killSwitchChosen);
    // Declared after the directory, so it runs first: the store is dropped before the folder that
    // holds its file is deleted.
    const auto forget = qScopeGuard([] { PreferencesStore::setInstance(nullptr); });
    Rig rig;
    rig.service.script("connect", QJsonObject{{"state", "connected"}});
    QList<QJsonObject> payloads;
    // A connect that fails ends the run early with the list still empty, and the caller's
    // comparison with four files then fails.
    if (!run([] { return WireGuardChannel::connect(samples::wireGuard(), FragmentConfig::preset(TlsFragmentMode::aggressive)); }).connected) return payloads;
    if (!run([] { return VlessChannel::connect(samples::vless(), FragmentConfig::preset(TlsFragmentMode::light), {}); }).connected) return payloads;
    if (!run([] { return BrelmConnectChannel::connect(samples::brelmConnect(), std::nullopt, {}); }).connected) return payloads;
    // The SSH connect is answered with a success flag, the three before it with a state.
    rig.service.script("connect", QJsonObject{{"success", true}});
    if (!run([] { return SshChannel::connect(samples::ssh()); }).connected) return payloads;
    // Requests for other methods are left out, so only the connect payloads are compared, in the
    // order they were sent.
    for (const QJsonObject& request : rig.service.requests()) {
      if (request.value("method").toString() == QStringLiteral("connect")) payloads.append(request.value("payload").toObject());
    }
    return payloads;
  }
  static QList<QJsonObject> sharedFiles() {
    QList<QJsonObject> files;
    // Has to keep the order of the connects in payloadsOfTheFourConnects(), since the two lists
    // are compared place by place.
    for (const char* name : {"wireguard.json", "vless.json", "brelmconnect.json", "ssh.json"}) files.append(golden(name));
    return files;
  }

  // What the service reads is the golden file the service's own tests parse.
  void connectPayloadsReachTheServiceAsTheSharedFiles() { QCOMPARE(payloadsOfTheFourConnects(false), sharedFiles()); }

  // The user's kill-switch choice rides on every connect, so the service can raise the switch
  // before its first tunnel.
  void aChosenKillSwitchRidesOnEveryConnect() {
    QList<QJsonObject> expected = sharedFiles();
    // Adds the key or replaces its value, so apart from this one entry each payload must still
    // equal its file.
    for (QJsonObject& file : expected) file.insert("killSwitch", true);
    QCOMPARE(payloadsOfTheFourConnects(true), expected);
  }

  // SSH has a prefix of its own for errors that come from the platform, unlike the "Failed to
  // connect" of the other wrappers tested above.
  void sshFailuresTellAPlatformErrorApart() {
    Rig rig;
    rig.service.script("connect", QJsonValue(), "host key mismatch");
    Outcome out;
    capture([] { return brelmx::SshChannel::connect(brelmx::samples::ssh()); }, out);
    QTRY_VERIFY(out.done);
    QCOMPARE(out.error, QStringLiteral("SSH platform error: host key mismatch"));
  }

  void stateAfterAVlessConnectReachesOnlyTheVlessStream() {
    using namespace brelmx;
    Rig rig;
    rig.service.script("connect", QJsonObject{{"state", "connected"}});
    QStringList seen;
    // Tags what a stream reports and hands the stream back, so the caller keeps it alive: it would
    // stop reporting once destroyed. The tag is copied, as the text passed in is gone by the time
    // a state arrives.
    const auto listen = [&](std::unique_ptr<StateTextStream> stream, const QString& tag) {
      QObject::connect(stream.get(), &StateTextStream::state, [&seen, tag](const QString& s) { seen.append(tag + s); });
      return stream;
    };
    auto wg = listen(WireGuardChannel::connectionStateStream(), "wg:");
    auto vless = listen(VlessChannel::connectionStateStream(), "vless:");
    auto bc = listen(BrelmConnectChannel::connectionStateStream(), "bc:");
    auto ssh = listen(SshChannel::connectionStateStream(), "ssh:");
    QVERIFY(connectVless().connected);
    // The message names no protocol, so the VLESS connect just before it is what decides which
    // stream it belongs to. The list must hold this one entry and none from the others.
    rig.service.broadcast("stateChanged", QJsonObject{{"state", "connected"}});
    QTRY_COMPARE(seen, QStringList{"vless:connected"});
  }

  void statusStatisticsAndKeys() {
    using namespace brelmx;
    Rig rig;
    rig.service.script("getStatus", QJsonObject{{"state", "connected"}, {"protocol", "vless"}});
    rig.service.script("getStatistics", QJsonObject{{"state", "connected"}, {"bytesSent", 7}, {"uptime", 3}});
    rig.service.script("setKillSwitch", QJsonObject{{"enabled", true}});
    struct Seen {
      bool done = false;
      QVariantMap status, stats, keys;
      bool killSwitch = false;
    } seen;
    // The lambda captures nothing and gets its target as a parameter. A capture would live in the
    // lambda object, which is gone after this statement while the coroutine still runs. The four
    // calls run one after another, so the kill-switch request is the last one recorded.
    [](Seen& s) -> QCoro::Task<void> {
      s.status = co_await WireGuardChannel::getStatus();
      s.stats = co_await VlessChannel::getStatistics();
      s.keys = co_await WireGuardChannel::generateKeypair();
      s.killSwitch = co_await WireGuardChannel::setKillSwitchEnabled(true);
      s.done = true;
    }(seen);
    QTRY_VERIFY(seen.done);
    // The service sent only a state; the connected flag is derived from it on the way.
    QCOMPARE(seen.status.value("connected"), QVariant(true));
    // The map has a fixed shape: the missing bytesReceived is filled in as 0 and the service's
    // uptime is left out.
    QCOMPARE(seen.stats, (QVariantMap{{"bytesSent", 7}, {"bytesReceived", 0}, {"state", "connected"}}));
    QCOMPARE(seen.keys.keys(), (QStringList{"privateKey", "publicKey"}));
    // A WireGuard public key is 32 bytes long once its Base64 text is decoded.
    QCOMPARE(QByteArray::fromBase64(seen.keys.value("publicKey").toByteArray()).size(), 32);
    QVERIFY(seen.killSwitch);
    QCOMPARE(rig.service.requests().last().value("payload").toObject(), (QJsonObject{{"enabled", true}}));
  }

  void statisticsOfAnUnreachableHostAreZero() {
    // No rig here: with no handler registered the call has no receiver, and the wrapper has to
    // answer with zeros instead of throwing.
    brelmx::ChannelRegistry::instance().clearHandlers();  // nothing serves the channel
    QVariantMap stats;
    bool done = false;
    [](QVariantMap& out, bool& finished) -> QCoro::Task<void> {
      out = co_await brelmx::BrelmConnectChannel::getStatistics();
      finished = true;
    }(stats, done);
    QTRY_VERIFY(done);
    QCOMPARE(stats, brelmx::ChannelAnswers::zeroStatistics());
  }

  // Tokens, keys, passwords and identifiers are never logged by the wrappers or the host,
  // whether the connect works or fails.
  void noSecretInAnyLogLineOfTheFourConnects() {
    using namespace brelmx;
    capturedLog().clear();
    // Turns on the debug lines as well, so the search also covers what is normally not printed.
    QLoggingCategory::setFilterRules(QStringLiteral("brelmx.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    Logger::setSink([](Logger::Level, const QString& module, const QString& line) { capturedLog().append(module + ' ' + line); });
    {
      // The rig lives in a block of its own, so the lines written while it is taken down are still
      // captured.
      Rig rig;
      rig.service.script("connect", QJsonValue(), "handshake failed");
      // The first round runs against the scripted error and expects every connect to fail. The
      // reply set at the end of the round lets the second one succeed; it carries both a state and
      // a success flag, so it suits all four wrappers.
      for (bool works : {false, true}) {
        QCOMPARE(run([] { return WireGuardChannel::connect(withPrivateKey(), FragmentConfig()); }).connected, works);
        QCOMPARE(run([] { return VlessChannel::connect(samples::vless(), FragmentConfig(), {}); }).connected, works);
        QCOMPARE(run([] { return BrelmConnectChannel::connect(samples::brelmConnect(), std::nullopt, {}); }).connected, works);
        QCOMPARE(run([] { return SshChannel::connect(samples::ssh()); }).connected, works);
        rig.service.script("connect", QJsonObject{{"state", "connected"}, {"success", true}});
      }
    }
    // Both log paths are put back before the checks, so a failing check no longer writes into the
    // list being searched.
    Logger::setSink({});
    qInstallMessageHandler(previous);
    // Shows that the capture really worked. With an empty log the search below would pass without
    // having looked at anything.
    QVERIFY(capturedLog().join('\n').contains("Relaying a"));
    // Pieces of values, not whole ones, so a line that prints only part of a secret is found too,
    // as long as it holds that piece.
    const QStringList secrets{"PRIVKEY-", "access-token-", "refresh-token-", "tunnel-password-", "0b6ae6c4", "obfs-keyword", "cookie-1"};
    for (const QString& line : capturedLog()) {
      for (const QString& secret : secrets) QVERIFY2(!line.contains(secret), qPrintable(line));
    }
  }
};

BRELM_QTEST_GUILESS_MAIN(ChannelWrappersTest)

#include "channel_wrappers_test.moc"

}  // namespace BRELM_TEST_FILE
