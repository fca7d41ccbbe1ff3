#include <QJsonArray>
#include <QTest>

#include "core/error/plain_exception.h"
#include "core/platform/vless_channel.h"
#include "core/platform/wireguard_channel.h"
#include "fake_vpn_service.h"
#include "host/channel_registry.h"
#include "host/linux_vpn_host.h"
#include "host/service_connection.h"
#include "host/vpn_channel_names.h"
#include "manual_clock.h"

namespace {

using brelmx::testing::FakeVpnService;

struct Outcome {
  bool done = false;
  bool connected = false;
  QString error;
};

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
    FakeVpnService service;
    brelmx::ServiceConnection connection{service.path()};
    brelmx::testing::ManualClock clock;
    Rig() {
      brelmx::ChannelRegistry::instance().setMethodHandler(
          QString::fromLatin1(brelmx::vpn_channels::kMethods),
          std::make_shared<brelmx::LinuxVpnHost>(connection, brelmx::ChannelRegistry::instance()));
      brelmx::Clock::setCurrent(&clock);
    }
    ~Rig() {
      brelmx::Clock::setCurrent(nullptr);
      brelmx::ChannelRegistry::instance().clearHandlers();
    }
  };

  static Outcome connectWireGuard() {
    Outcome out;
    capture([] { return brelmx::WireGuardChannel::connect({{"protocol", "wireguard"}}); }, out);
    (void)QTest::qWaitFor([&] { return out.done; }, 5000);
    return out;
  }
  static Outcome connectVless() {
    Outcome out;
    capture([] { return brelmx::VlessChannel::connect({{"protocol", "vless"}}); }, out);
    (void)QTest::qWaitFor([&] { return out.done; }, 5000);
    return out;
  }

 private slots:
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
    rig.service.script("disconnect", QJsonObject{{"success", true}});
    Outcome out;
    capture([] { return brelmx::WireGuardChannel::connect({{"protocol", "wireguard"}}); }, out);
    QTRY_COMPARE(rig.service.requests().size(), 1);
    rig.clock.advance(std::chrono::milliseconds(44'999));
    QTest::qWait(20);
    QVERIFY(!out.done);
    rig.clock.advance(std::chrono::milliseconds(1));
    QTRY_VERIFY(out.done);
    QCOMPARE(out.error, QStringLiteral("Failed to connect: Connection timed out - native layer did not respond"));
    QTRY_COMPARE(rig.service.requests().size(), 2);
    QCOMPARE(rig.service.requests().at(1).value("method").toString(), QStringLiteral("disconnect"));
  }

  void disconnectsNeverFail() {
    Rig rig;
    rig.service.script("disconnect", QJsonValue(), "no tunnel");
    Outcome wg;
    capture([] { return brelmx::WireGuardChannel::disconnect(); }, wg);
    QTRY_VERIFY(wg.done);
    QVERIFY(wg.error.isEmpty());
    QVERIFY(!wg.connected);
    rig.service.script("disconnect", QJsonObject{{"success", true}});
    Outcome vless;
    capture([] { return brelmx::VlessChannel::disconnect(); }, vless);
    QTRY_VERIFY(vless.done);
    QVERIFY(vless.connected);
  }
};

QTEST_GUILESS_MAIN(ChannelWrappersTest)
#include "channel_wrappers_test.moc"
