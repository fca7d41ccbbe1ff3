/*
 * Checks how LinuxVpnHost turns channel calls into service requests, and replies and events into
 * channel results, mostly against a scripted service on a temporary socket. Most tests build a
 * fresh Rig, script the replies, make calls, then compare the channel outcome with what the fake
 * recorded. The fake lives in the same thread as the client, so nothing moves until a test runs
 * the event loop. Replies must therefore be scripted before the loop runs, and spies attached
 * before a broadcast. Two tests that change user or ownership run only as root.
 */
#include <unistd.h>

#include <algorithm>
#include <array>

#include <QJsonArray>
#include <QLoggingCategory>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "fake_vpn_service.h"
#include "channel_call_outcome.h"
#include "host/channel_registry.h"
#include "host/event_channel.h"
#include "host/linux_vpn_host.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "host/protocol_word.h"
#include "host/service_calls.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

using brelmx::testing::FakeVpnService;

using brelmx::testing::ChannelOutcome;
using brelmx::testing::call;

// A connect map with every kind of secret the client sends.
QVariantMap secretMap(const QString& protocol) {
  // The log test searches for the prefixes of these values, such as PRIVKEY and TOKEN-. A prefix
  // changed here must change there too, or that search passes without looking for anything real.
  // The number and the list are there to show that non-text values also reach the service intact.
  return {{"protocol", protocol},
          {"privateKey", "PRIVKEY-aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa="},
          {"authToken", "TOKEN-bbbbbbbbbbbbbbbb"},
          {"accessToken", "TOKEN-bbbbbbbbbbbbbbbb"},
          {"refreshToken", "REFRESH-cccccccccccc"},
          {"password", "PASSWORD-dddddddd"},
          {"vlessUuid", "UUID-eeee-ffff"},
          {"mtu", 1280},
          {"dns", QStringList{"10.0.0.1"}}};
}

// A Qt message handler is a plain function without user data, so it shares its lines with the test
// through this static list. The list lives as long as the process; a test clears it before
// capturing.
QStringList& capturedLog() {
  static QStringList lines;
  return lines;
}

// Stores "category message" and prints nothing, so log output is silent while this handler is
// installed. A null category becomes an empty one.
void captureMessage(QtMsgType, const QMessageLogContext& context, const QString& message) {
  capturedLog().append(QString::fromLatin1(context.category ? context.category : "") + QLatin1Char(' ') + message);
}

}  // namespace

// Qt Test runs a slot once for each row that the slot of the same name with the _data suffix adds.
class LinuxVpnHostTest : public QObject {
  Q_OBJECT

 private:
  // Members are built in the order they are declared: the fake listens before its path is read,
  // and the connection and registry exist before the host receives them. Keep that order when
  // adding members.
  struct Rig {
    FakeVpnService service;
    brelmx::ChannelRegistry registry;
    brelmx::ServiceConnection connection{service.path()};
    std::shared_ptr<brelmx::LinuxVpnHost> host = std::make_shared<brelmx::LinuxVpnHost>(connection, registry);
    brelmx::MethodChannel channel{QString::fromLatin1(brelmx::vpn_channels::kMethods), registry};
    // Without this registration a call would end in "No implementation found", as the empty
    // registry in unknownMethodIsNotImplemented() shows.
    Rig() { registry.setMethodHandler(channel.name(), host); }

    // Runs the event loop until the call is done, which also lets the fake read and answer. A
    // method without a script ends after five seconds with the error "no answer", so a check for
    // an empty error reports it.
    ChannelOutcome run(const QString& method, const QVariant& args = {}) {
      ChannelOutcome out;
      call(channel, method, args, out);
      if (!QTest::qWaitFor([&] { return out.done; }, 5000)) out.error = QStringLiteral("no answer");
      return out;
    }
  };

 private slots:
  void socketPathComesFromTheEnvironment_data() {
    QTest::addColumn<QByteArray>("value");
    QTest::addColumn<QString>("path");
    QTest::newRow("unset") << QByteArray() << "/var/run/brelmvpn/brelmvpn.sock";
    QTest::newRow("empty") << QByteArray("") << "/var/run/brelmvpn/brelmvpn.sock";
    QTest::newRow("set") << QByteArray("/run/brelm-demo/brelmvpn.sock") << "/run/brelm-demo/brelmvpn.sock";
  }
  void socketPathComesFromTheEnvironment() {
    QFETCH(QByteArray, value);
    QFETCH(QString, path);
    // QByteArray() is null, while QByteArray("") is empty but not null. That lets one column tell
    // an unset variable from one set to nothing; both must give the default path.
    if (value.isNull()) {
      qunsetenv(brelmx::ServiceConnection::kSocketPathVariable);
    } else {
      qputenv(brelmx::ServiceConnection::kSocketPathVariable, value);
    }
    QCOMPARE(brelmx::ServiceConnection::socketPathFromEnvironment(), path);
    qunsetenv(brelmx::ServiceConnection::kSocketPathVariable);
  }

  void connectMethodsBecomeOneConnectWithTheMapUnchanged_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("protocol");
    QTest::newRow("wireguard") << "connect" << "wireguard";
    QTest::newRow("vless") << "connectVless" << "vless";
    QTest::newRow("brelmconnect") << "connectOpenConnect" << "brelmconnect";
    QTest::newRow("ssh") << "connectSsh" << "ssh";
  }
  void connectMethodsBecomeOneConnectWithTheMapUnchanged() {
    QFETCH(QString, method);
    QFETCH(QString, protocol);
    Rig rig;
    rig.service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", protocol}});
    const ChannelOutcome out = rig.run(method, secretMap(protocol));
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(out.value.toMap().value("state").toString(), QStringLiteral("connected"));
    // One call makes exactly one request: the host sends nothing before or after the connect on
    // its own.
    QCOMPARE(rig.service.requests().size(), 1);
    const QJsonObject request = rig.service.requests().first();
    QCOMPARE(request.value("type").toString(), QStringLiteral("request"));
    // All four channel methods share this name on the socket. connectSsh, for example, arrives as
    // "connect" with the protocol "ssh" in its payload.
    QCOMPARE(request.value("method").toString(), QStringLiteral("connect"));
    // The whole object is compared, so a key that was added, dropped or changed in type fails: mtu
    // must still be the number 1280 and dns still an array.
    QCOMPARE(request.value("payload").toObject(), QJsonObject::fromVariantMap(secretMap(protocol)));
    QCOMPARE(rig.host->lastProtocol(), protocol);
  }

  void serviceErrorBecomesPlatformErrorWithItsText() {
    Rig rig;
    // With a null payload the fake leaves that key out, so the reply carries only the error.
    rig.service.script("connect", QJsonValue(), "invalid config: serverEndpoint missing");
    const ChannelOutcome out = rig.run("connect", secretMap("wireguard"));
    QCOMPARE(out.error, QStringLiteral("invalid config: serverEndpoint missing"));
  }

  void otherMethodsMapToTheirIpcRequests_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("ipc");
    // The service knows one disconnect, one status and one statistics request, so several channel
    // methods fold into each. The channel method also names the row, which shows in a failure.
    for (const char* m : {"disconnect", "disconnectVless", "disconnectOpenConnect", "disconnectSsh"}) {
      QTest::newRow(m) << m << "disconnect";
    }
    for (const char* m : {"getStatus", "getVlessStatus", "getOpenConnectStatus"}) QTest::newRow(m) << m << "getStatus";
    for (const char* m : {"getStatistics", "getVlessStatistics", "getOpenConnectStatistics", "getSshStats"}) {
      QTest::newRow(m) << m << "getStatistics";
    }
    QTest::newRow("setKillSwitch") << "setKillSwitch" << "setKillSwitch";
  }
  void otherMethodsMapToTheirIpcRequests() {
    QFETCH(QString, method);
    QFETCH(QString, ipc);
    Rig rig;
    rig.service.script(ipc, QJsonObject{{"success", true}});
    // Every row passes the same argument, but only the kill switch row checks that it reaches the
    // service.
    const ChannelOutcome out = rig.run(method, QVariantMap{{"enabled", true}});
    QVERIFY2(out.error.isEmpty(), qPrintable(out.error));
    QCOMPARE(rig.service.requests().size(), 1);
    QCOMPARE(rig.service.requests().first().value("method").toString(), ipc);
    if (ipc == "setKillSwitch") {
      const QJsonObject enabled{{"enabled", true}};
      QCOMPARE(rig.service.requests().first().value("payload").toObject(), enabled);
      // The kill switch result is a plain boolean, although the service answered with an object
      // holding success.
      QCOMPARE(out.value, QVariant(true));
    }
  }

  // The list of calls the service's table is checked against is the list the host really makes.
  void everyServiceRequestIsADeclaredCallWithItsKeys() {
    Rig rig;
    // The fake never answers a method without a script, so each declared call gets one. A request
    // outside the list would leave its channel method waiting until run() gives up.
    for (const auto& declared : brelmx::service_calls::kAll) {
      rig.service.script(brelmx::protocolWord(declared.method), QJsonObject{{"success", true}, {"state", "connected"}});
    }
    const char* channelMethods[] = {"connect", "connectVless", "connectOpenConnect", "connectSsh", "disconnect",
                                    "disconnectVless", "disconnectOpenConnect", "disconnectSsh", "getStatus",
                                    "getVlessStatus", "getOpenConnectStatus", "getStatistics", "getVlessStatistics",
                                    "getOpenConnectStatistics", "getSshStats", "setKillSwitch"};
    for (const char* method : channelMethods) {
      const ChannelOutcome out = rig.run(method, QVariantMap{{"protocol", "vless"}, {"enabled", true}});
      QVERIFY2(out.error.isEmpty(), qPrintable(QStringLiteral("%1: %2").arg(method, out.error)));
    }
    // Sixteen channel methods must leave sixteen requests, so none is answered locally and none is
    // sent twice.
    QCOMPARE(rig.service.requests().size(), qsizetype(std::size(channelMethods)));
    for (const QJsonObject& request : rig.service.requests()) {
      const QString method = request.value("method").toString();
      const auto& calls = brelmx::service_calls::kAll;
      const auto call = std::find_if(calls.begin(), calls.end(),
                                     [&](const auto& c) { return brelmx::protocolWord(c.method) == method; });
      QVERIFY2(call != calls.end(), qPrintable(method + " is not a declared service call"));
      // A connect carries the caller's map unchanged; only its other keys are the host's own.
      if (call->method == brelmipc::method::kConnect) continue;
      // Each key that was sent must be declared. All methods were given both protocol and enabled,
      // so a host that passed the caller's map on would be caught at the first key its call does
      // not declare.
      for (const QString& key : request.value("payload").toObject().keys()) {
        const bool declared = std::any_of(call->sends.begin(), call->sends.end(),
                                          [&](std::string_view k) { return brelmx::protocolWord(k) == key; });
        QVERIFY2(declared, qPrintable(QStringLiteral("%1 sends the undeclared key %2").arg(method, key)));
      }
    }
  }

  void statusCarriesConnectedExactlyWhenTheServiceIsConnected_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("connected");
    QTest::newRow("connected") << "connected" << true;
    QTest::newRow("connecting") << "connecting" << false;
    QTest::newRow("disconnected") << "disconnected" << false;
  }
  void statusCarriesConnectedExactlyWhenTheServiceIsConnected() {
    QFETCH(QString, state);
    QFETCH(bool, connected);
    Rig rig;
    // The reply has no connected key; the host derives it from state. For "connecting" it must be
    // false, while state and assignedIP pass through as they came.
    rig.service.script("getStatus", QJsonObject{{"state", state}, {"protocol", "vless"}, {"assignedIP", "10.8.0.2"}});
    const QVariantMap status = rig.run("getVlessStatus").value.toMap();
    QCOMPARE(status.value("connected").toBool(), connected);
    QCOMPARE(status.value("state").toString(), state);
    QCOMPARE(status.value("assignedIP").toString(), QStringLiteral("10.8.0.2"));
  }

  void statisticsAreIntegersAndAText() {
    Rig rig;
    // 5000000000 does not fit in 32 bits: cut to that size it would become 705032704.
    rig.service.script("getStatistics", QJsonObject{{"state", "connected"}, {"bytesSent", 5000000000LL}, {"bytesReceived", 7}});
    const QVariantMap stats = rig.run("getStatistics").value.toMap();
    // The type needs its own check, since toLongLong() would also accept a double.
    QCOMPARE(stats.value("bytesSent").typeId(), QMetaType::LongLong);
    QCOMPARE(stats.value("bytesSent").toLongLong(), 5000000000LL);
    QCOMPARE(stats.value("bytesReceived").toLongLong(), 7);
    QCOMPARE(stats.value("state").toString(), QStringLiteral("connected"));
  }

  void stateChangedGoesOnlyToTheStreamOfTheLastConnect() {
    Rig rig;
    using namespace brelmx::vpn_channels;
    // QSignalSpy cannot be copied, so the map holds shared pointers.
    QMap<QString, std::shared_ptr<QSignalSpy>> spies;
    for (const char* name : {kWireGuardState, kVlessState, kBrelmConnectState, kSshState}) {
      // The channel object ends with each pass of the loop, while the spy stays on its stream. The
      // stream must therefore outlive the channel that returned it.
      brelmx::EventChannel channel(QString::fromLatin1(name), rig.registry);
      spies.insert(name, std::make_shared<QSignalSpy>(&channel.receiveBroadcastStream(), &brelmx::EventStream::published));
    }
    rig.service.script("connect", QJsonObject{{"state", "connected"}, {"protocol", "vless"}});
    QVERIFY(rig.run("connectVless", secretMap("vless")).error.isEmpty());
    // The event names no protocol, so the host has to choose the stream from the connect before
    // it. That connect is also needed for delivery, since broadcast() writes only to connections
    // the fake has accepted.
    rig.service.broadcast("stateChanged", QJsonObject{{"state", "reconnecting"}});
    QTRY_COMPARE(spies[kVlessState]->size(), 1);
    QCOMPARE(spies[kVlessState]->first().first().toString(), QStringLiteral("reconnecting"));
    // An event that must not come cannot be waited for. The pause gives a wrongly sent one time to
    // arrive before the zero counts are checked.
    QTest::qWait(50);
    QCOMPARE(spies[kWireGuardState]->size(), 0);
    QCOMPARE(spies[kBrelmConnectState]->size(), 0);
    QCOMPARE(spies[kSshState]->size(), 0);
    // The VLESS diagnostic lines saw the connect and the state.
    const QStringList lines = rig.run("getVlessDebugLogs").value.toStringList();
    QVERIFY(lines.join('\n').contains("state: reconnecting"));
    rig.run("clearVlessDebugLogs");
    // After clearing, the answer is a null value, not an empty list.
    QVERIFY(rig.run("getVlessDebugLogs").value.isNull());
  }

  // After a restart of the client the host has seen no connect; the status answer names the
  // protocol of the tunnel that is up.
  void stateChangedFollowsTheProtocolTheStatusReports() {
    Rig rig;
    using namespace brelmx::vpn_channels;
    QMap<QString, std::shared_ptr<QSignalSpy>> spies;
    for (const char* name : {kWireGuardState, kSshState}) {
      brelmx::EventChannel channel(QString::fromLatin1(name), rig.registry);
      spies.insert(name, std::make_shared<QSignalSpy>(&channel.receiveBroadcastStream(), &brelmx::EventStream::published));
    }
    rig.service.script("getStatus", QJsonObject{{"state", "connected"}, {"protocol", "ssh"}});
    // This call must precede the broadcast: it opens the connection the event travels on, and its
    // reply is the host's only source for "ssh" here.
    QVERIFY(rig.run("getStatus").value.toMap().value("connected").toBool());
    rig.service.broadcast("stateChanged", QJsonObject{{"state", "disconnected"}});
    QTRY_COMPARE(spies[kSshState]->size(), 1);
    QTest::qWait(50);
    QCOMPARE(spies[kWireGuardState]->size(), 0);
  }

  void socketNotOwnedByRootIsRefusedBeforeAnyWrite() {
    if (::geteuid() != 0) QSKIP("needs root to give the socket away");
    Rig rig;
    // The file exists because the Rig is already listening, and no call has been made yet, so the
    // very first connect meets the foreign owner.
    QCOMPARE(::chown(QFile::encodeName(rig.service.path()).constData(), 65534, 65534), 0);
    rig.service.script("connect", QJsonObject{{"state", "connected"}});
    const ChannelOutcome out = rig.run("connect", secretMap("wireguard"));
    QVERIFY2(out.error.contains("owned by uid 65534, not root"), qPrintable(out.error));
    QTest::qWait(50);
    // bytesRead() counts raw bytes, so even part of a request without its newline would show. Zero
    // connections means the refusal came from the file's owner, before connecting.
    QCOMPARE(rig.service.bytesRead(), 0);
    QCOMPARE(rig.service.connections(), 0);
  }

  // A root-owned socket file is not enough: the process behind it must be root's too.
  void serviceRunningAsAnotherUserIsRefusedBeforeAnyWrite() {
    if (::geteuid() != 0) QSKIP("needs root to start the fake as another user");
    QTemporaryDir dir;
    // QTemporaryDir gives access to its owner only. The server runs as uid 65534 and has to create
    // its socket in here.
    QVERIFY(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther |
                                                  QFile::WriteOther | QFile::ExeOther));
    const QString path = dir.filePath(QStringLiteral("brelmvpn.sock"));
    // Accepts one connection and prints how many bytes it got before the client went.
    const QString server = QStringLiteral(
        "import socket,sys\n"
        "s=socket.socket(socket.AF_UNIX);s.bind(sys.argv[1]);s.listen(1);print('ready',flush=True)\n"
        "c,_=s.accept();c.settimeout(2)\n"
        "n=0\n"
        "try:\n"
        "  while True:\n"
        "    d=c.recv(4096)\n"
        "    if not d: break\n"
        "    n+=len(d)\n"
        "except OSError: pass\n"
        "print(n,flush=True)\n");
    QProcess fake;
    fake.start(QStringLiteral("setpriv"), {"--reuid=65534", "--regid=65534", "--clear-groups", "/usr/bin/python3", "-c", server, path});
    // The script prints "ready" after listen(), so from then on the socket file can be given to
    // root and a connect will be accepted.
    QVERIFY(fake.waitForReadyRead(5000));
    QCOMPARE(fake.readLine().trimmed(), QByteArray("ready"));
    // With the file owned by root, the ownership check of the previous test no longer refuses it.
    // Only the uid of the process behind the socket can.
    QCOMPARE(::chown(QFile::encodeName(path).constData(), 0, 0), 0);

    brelmx::ChannelRegistry registry;
    brelmx::ServiceConnection connection(path);
    registry.setMethodHandler(QString::fromLatin1(brelmx::vpn_channels::kMethods),
                              std::make_shared<brelmx::LinuxVpnHost>(connection, registry));
    brelmx::MethodChannel channel(QString::fromLatin1(brelmx::vpn_channels::kMethods), registry);
    ChannelOutcome out;
    call(channel, "connect", secretMap("wireguard"), out);
    QTRY_VERIFY(out.done);
    QVERIFY2(out.error.contains("served by uid 65534, not root"), qPrintable(out.error));
    // The server ends once the client hangs up or two seconds pass without data. It exits only
    // after accepting, so unlike in the previous test a connection was made here.
    QVERIFY(fake.waitForFinished(5000));
    // "ready" has already been read, so what is left is the byte count: the map with the keys was
    // never written.
    QCOMPARE(fake.readAllStandardOutput().trimmed(), QByteArray("0"));
  }

  // Several answers in one read once resumed their waiters more than once (a crash in a
  // posted event); each of four concurrent connects must end once, with its own answer.
  void fourConcurrentConnectsEachGetTheirOwnAnswer() {
    Rig rig;
    // The script names no protocol, so the fake adds the one from each request. One script thus
    // gives four answers that can be told apart.
    rig.service.script("connect", QJsonObject{{"state", "connected"}});
    const QStringList methods{"connect", "connectVless", "connectOpenConnect", "connectSsh"};
    const QStringList protocols{"wireguard", "vless", "brelmconnect", "ssh"};
    for (int round = 0; round < 20; ++round) {
      // Held replies are written last request first. A host that paired answers with requests by
      // order would hand the ssh answer to the wireguard call, so only pairing by id passes.
      rig.service.holdReplies();
      std::array<ChannelOutcome, 4> outs;
      for (int i = 0; i < 4; ++i) call(rig.channel, methods[i], secretMap(protocols[i]), outs[i]);
      // The fake keeps requests from earlier rounds, so the third round waits for 4 * 3 = 12. All
      // four must have arrived before the release, because a later one would be answered directly
      // and not in the shared write.
      QTRY_COMPARE(rig.service.requests().size(), 4 * (round + 1));
      // An event between the answers, as the service sends while connecting.
      rig.service.broadcast("stateChanged", {{"state", "connecting"}});
      rig.service.releaseReplies();
      QTRY_VERIFY(std::all_of(outs.begin(), outs.end(), [](const ChannelOutcome& o) { return o.done; }));
      for (int i = 0; i < 4; ++i) {
        QVERIFY2(outs[i].error.isEmpty(), qPrintable(outs[i].error));
        QCOMPARE(outs[i].value.toMap().value("protocol").toString(), protocols[i]);
      }
    }
  }

  void serviceGoneFailsEveryConcurrentRequest() {
    Rig rig;  // no script: the requests wait until the service goes away
    std::array<ChannelOutcome, 4> outs;
    for (ChannelOutcome& out : outs) call(rig.channel, "getStatus", {}, out);
    // Closing only after all four were read makes this a loss of waiting requests, not a failed
    // connect.
    QTRY_COMPARE(rig.service.requests().size(), 4);
    rig.service.close();
    QTRY_VERIFY(std::all_of(outs.begin(), outs.end(), [](const ChannelOutcome& o) { return o.done; }));
    for (const ChannelOutcome& out : outs) QCOMPARE(out.error, QStringLiteral("VPN service closed the connection"));
    // The next request connects again.
    QTest::qWait(20);
    // The fake has stopped listening, so the new attempt has to end in an error.
    QVERIFY(!rig.run("getStatus").error.isEmpty());
  }

  void serviceGoneFailsTheWaitingRequest() {
    Rig rig;  // getStatus has no script: the request waits until the service goes away
    ChannelOutcome out;
    call(rig.channel, "getStatus", {}, out);
    // The request must have reached the fake first, so that the close hits a call already waiting
    // for its answer.
    QTRY_COMPARE(rig.service.requests().size(), 1);
    rig.service.close();
    QTRY_VERIFY(out.done);
    QCOMPARE(out.error, QStringLiteral("VPN service closed the connection"));
  }

  void smartConnectFlagIsKeptOnTheHost() {
    Rig rig;
    // The fake has no script for this method: had the host passed it on, the call would have ended
    // with "no answer".
    QVERIFY(rig.run("setSmartConnect", QVariantMap{{"enabled", true}}).error.isEmpty());
    QVERIFY(rig.host->smartConnectEnabled());
    QCOMPARE(rig.service.bytesRead(), 0);
  }

  void generatedKeyPairMatchesWgPubkey() {
    Rig rig;
    const QVariantMap keys = rig.run("generateKeypair").value.toMap();
    const QString priv = keys.value("privateKey").toString();
    // A WireGuard private key is 32 bytes, which Base64 writes as 44 characters.
    QCOMPARE(QByteArray::fromBase64(priv.toLatin1()).size(), 32);
    QProcess wg;
    // The wg tool serves as an independent reference: it reads the private key from standard input
    // and prints the matching public key. It must be installed for this test.
    wg.start("wg", {"pubkey"});
    QVERIFY(wg.waitForStarted());
    wg.write(priv.toLatin1() + '\n');
    // Closing the input tells wg that the key is complete.
    wg.closeWriteChannel();
    QVERIFY(wg.waitForFinished());
    QCOMPARE(QString::fromLatin1(wg.readAllStandardOutput()).trimmed(), keys.value("publicKey").toString());
    // A second call must give another key, so the pair is not kept and handed out again.
    QVERIFY(rig.run("generateKeypair").value.toMap().value("privateKey").toString() != priv);
    // Made here: nothing went to the service.
    QCOMPARE(rig.service.bytesRead(), 0);
  }

  void unknownMethodIsNotImplemented() {
    Rig rig;
    // Here a handler is registered but does not know the method. The registry below has no handler
    // at all, and the two cases give different error texts.
    QVERIFY(rig.run("getSimCountryCode").error.contains("not implemented"));
    brelmx::ChannelRegistry empty;
    brelmx::MethodChannel nobody(QStringLiteral("com.brelm.vpn/sim"), empty);
    ChannelOutcome out;
    call(nobody, "getSimCountryCode", {}, out);
    QTRY_VERIFY(out.done);
    QVERIFY(out.error.startsWith("No implementation found"));
  }

  void noSecretInAnyLogLineOfAConnect() {
    capturedLog().clear();
    // Turns on every level of the brelmx categories, debug included. Lines that are switched off
    // never reach the handler and so could not be checked.
    QLoggingCategory::setFilterRules(QStringLiteral("brelmx.*=true"));
    const QtMessageHandler previous = qInstallMessageHandler(captureMessage);
    {
      // The inner block destroys the Rig while the handler is still installed, so lines logged
      // during its teardown are checked as well.
      Rig rig;
      // One connect fails and one succeeds, since each outcome may log different lines. The second
      // script() call replaces the first reply.
      rig.service.script("connect", QJsonValue(), "handshake failed");
      rig.run("connect", secretMap("wireguard"));
      rig.service.script("connect", QJsonObject{{"state", "connected"}});
      rig.run("connectVless", secretMap("vless"));
      rig.run("getVlessDebugLogs");
    }
    // Restored before the checks, because a failed check returns at once and would leave the
    // capturing handler in place for later tests.
    qInstallMessageHandler(previous);
    // Proves that the host's relay lines were captured; with an empty list the loop below would
    // pass without checking anything.
    QVERIFY(capturedLog().join('\n').contains("Relaying a"));
    for (const QString& line : capturedLog()) {
      for (const char* secret : {"PRIVKEY", "TOKEN-", "REFRESH-", "PASSWORD-", "UUID-"}) {
        QVERIFY2(!line.contains(QLatin1String(secret)), qPrintable(line));
      }
    }
  }
};

BRELM_QTEST_GUILESS_MAIN(LinuxVpnHostTest)

#include "linux_vpn_host_test.moc"

}  // namespace BRELM_TEST_FILE
