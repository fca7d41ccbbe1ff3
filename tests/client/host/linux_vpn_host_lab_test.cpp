/*
 * Runs LinuxVpnHost against a real service process in one session: status, a VLESS connect that
 * must fail, disconnect, statistics and shutdown. A call travels from the method channel through
 * the registry to the host and over the socket to the service; state words come back on event
 * streams, which two spies record. The steps build on each other: the socket must exist before the
 * first call, and the spies before the connect.
 */
#include <QFileInfo>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include "channel_call_outcome.h"
#include "host/channel_registry.h"
#include "host/event_channel.h"
#include "host/linux_vpn_host.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

using brelmx::testing::ChannelOutcome;
using brelmx::testing::call;

}  // namespace

// The host against the real service, run with -debug inside lab-cli.
class LinuxVpnHostLabTest : public QObject {
  Q_OBJECT

 private slots:
  void relaysToTheRealService() {
    QTemporaryDir dir;
    const QString socket = dir.filePath(QStringLiteral("sock/brelmvpn.sock"));
    QProcess service;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("BRELMVPN_TEST_ROOT"), dir.filePath(QStringLiteral("root")));
    service.setProcessEnvironment(env);
    // Standard error joins standard output, so the readAll() in the connect check below can show
    // both when that check fails.
    service.setProcessChannelMode(QProcess::MergedChannels);
    service.start(QStringLiteral(LAB_RUN), {"lab-cli", SERVICE_BINARY, "-debug", "-socket", socket});
    QVERIFY(service.waitForStarted());
    // A failed check returns early; the service must not outlive the test.
    struct Stop {
      QProcess& process;
      ~Stop() {
        // After the normal ending below, the process has already stopped and this does nothing. On
        // an early return it runs before the QProcess destructor, which would kill the service
        // without letting it shut down.
        if (process.state() == QProcess::NotRunning) return;
        process.terminate();
        process.waitForFinished(10000);
      }
    } stop{service};
    // waitForStarted() only tells that the process launched; the socket file appears later.
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(socket), 10000);

    brelmx::ChannelRegistry registry;
    brelmx::ServiceConnection connection(socket);
    auto host = std::make_shared<brelmx::LinuxVpnHost>(connection, registry);
    const QString methods = QString::fromLatin1(brelmx::vpn_channels::kMethods);
    registry.setMethodHandler(methods, host);
    brelmx::MethodChannel channel(methods, registry);
    // Makes the asynchronous call blocking by running the event loop until the outcome is done.
    // After 20 seconds the error reads "no answer".
    auto run = [&](const QString& method, const QVariant& args = {}) {
      ChannelOutcome out;
      call(channel, method, args, out);
      if (!QTest::qWaitFor([&] { return out.done; }, 20000)) out.error = QStringLiteral("no answer");
      return out;
    };
    QSignalSpy vless(&registry.eventStream(QString::fromLatin1(brelmx::vpn_channels::kVlessState)),
                     &brelmx::EventStream::published);
    QSignalSpy wireguard(&registry.eventStream(QString::fromLatin1(brelmx::vpn_channels::kWireGuardState)),
                         &brelmx::EventStream::published);

    const QVariantMap status = run("getStatus").value.toMap();
    QCOMPARE(status.value("state").toString(), QStringLiteral("disconnected"));
    // Compared as a QVariant, so a missing key fails too; toBool() would turn it into false.
    QCOMPARE(status.value("connected"), QVariant(false));

    // Nothing listens on the discard port of lab-srv, so the VLESS engine fails at once.
    const QVariantMap map{{"vpnType", "vless"},          {"protocol", "vless"},
                          {"uuid", "0b6ae6c4-7b73-4c1c-9f34-1f9a2f4c2d10"},
                          {"vlessUuid", "0b6ae6c4-7b73-4c1c-9f34-1f9a2f4c2d10"},
                          {"serverEndpoint", "10.250.0.1"}, {"serverAddress", "10.250.0.1"},
                          {"serverPort", 9},               {"transport", "plain_tcp"},
                          {"dns", QStringList{"10.250.0.1"}}, {"useHttpsTunnel", false},
                          {"tunnelPort", 8443}};
    const ChannelOutcome connect = run("connectVless", map);
    QVERIFY2(connect.error.contains("does not accept TCP connections"), qPrintable(connect.error + service.readAll()));
    // The event and the error answer are separate messages, so the first state may still be on its
    // way.
    QTRY_VERIFY(!vless.isEmpty());
    const QStringList words{"connecting", "connected", "disconnecting", "disconnected", "reconnecting", "error"};
    QCOMPARE(vless.first().first().toString(), QStringLiteral("connecting"));
    for (const QList<QVariant>& event : vless) QVERIFY2(words.contains(event.first().toString()), qPrintable(event.first().toString()));
    QCOMPARE(wireguard.size(), 0);

    const ChannelOutcome disconnect = run("disconnectVless");
    QVERIFY2(disconnect.error.isEmpty(), qPrintable(disconnect.error));
    QCOMPARE(disconnect.value.toMap().value("success"), QVariant(true));
    const QVariantMap stats = run("getVlessStatistics").value.toMap();
    // JSON has a single number type, so the type is checked here and not the amount.
    QCOMPARE(stats.value("bytesSent").typeId(), QMetaType::LongLong);
    QCOMPARE(run("getVlessStatus").value.toMap().value("connected"), QVariant(false));

    // Also checks that the service exits on a terminate request within ten seconds.
    service.terminate();
    QVERIFY(service.waitForFinished(10000));
  }
};

BRELM_QTEST_GUILESS_MAIN(LinuxVpnHostLabTest)

#include "linux_vpn_host_lab_test.moc"

}  // namespace BRELM_TEST_FILE
