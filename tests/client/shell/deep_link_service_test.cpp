#include "core/services/deep_link_service.h"

#include <QtTest>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include "core/platform/deep_link_receiver.h"
#include "core/services/route_opener.h"
#include "core/utils/shared_completion.h"
#include "log_capture.h"
#include "manual_clock.h"
#include "presentation/navigation/app_routes.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DeepLinkService;
using namespace std::chrono_literals;

namespace {

class FakeReceiver final : public brelmx::DeepLinkReceiver {
 public:
  std::optional<QUrl> launch;
  int launchAsked = 0;
  std::optional<QUrl> takeInitialLink() override {
    ++launchAsked;
    return std::exchange(launch, std::nullopt);
  }
  void send(const QString& link) { emit linkReceived(QUrl(link)); }
};

// What the sign-in gate and the reset screen were handed; redemptions stay open until released.
struct Callbacks {
  struct MagicLink {
    QString accessToken;
    std::optional<QString> refreshToken;
    std::optional<QString> error;
  };
  QList<MagicLink> magicLinks;
  QStringList codes;
  QStringList resetTokens;
  std::shared_ptr<brelmx::SharedCompletion> redemption = std::make_shared<brelmx::SharedCompletion>();

  void registerWith(DeepLinkService& service) {
    service.setMagicLinkCallback([this](QString token, std::optional<QString> refresh,
                                        std::optional<QString> error) -> QCoro::Task<void> {
      magicLinks.append({token, refresh, error});
      auto open = redemption;
      co_await open->wait();
    });
    service.setMagicVerifyCallback([this](QString code) -> QCoro::Task<void> {
      codes.append(code);
      auto open = redemption;
      co_await open->wait();
    });
  }
};

}  // namespace

// The routing of incoming links: what waits for a callback, what is dropped while a sign-in
// runs, and what the log shows of them.
class DeepLinkServiceTest : public QObject {
  Q_OBJECT

  struct Rig {
    FakeReceiver receiver;
    brelmx::testing::ManualClock clock;
    DeepLinkService service{&receiver, clock, {QStringLiteral("brelmvpn.com")}};
    Callbacks callbacks;

    void start() {
      callbacks.registerWith(service);
      service.initialize();
    }
  };

 private slots:
  // Every brelmvpn:// link the app's own English texts name, and the tutorials' link of the help
  // texts, opens a screen of the route table.
  void everyLinkTheTextsNameOpensItsScreen() {
    struct TableOpener final : brelmx::RouteOpener {
      QStringList opened;
      Outcome openRoute(const QString& route) override {
        try {
          brelmx::AppRoutes::resolve(route);
        } catch (const brelmx::RouteError&) {
          return Outcome::notOurs;
        }
        opened << route;
        return Outcome::opened;
      }
    };
    QFile file(QStringLiteral(BRELMX_CATALOGUE));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QJsonArray messages = QJsonDocument::fromJson(file.readAll()).object().value(QStringLiteral("messages")).toArray();
    QVERIFY(messages.size() > 1000);
    QStringList links{QStringLiteral("brelmvpn://support/tutorials"), QStringLiteral("brelmvpn://support/community")};
    static const QRegularExpression named(QStringLiteral("brelmvpn://[A-Za-z0-9/_-]+"));
    for (const QJsonValue& message : messages) {
      for (const auto& match : named.globalMatch(message.toObject().value(QStringLiteral("en")).toString())) {
        links << match.captured();
      }
    }
    Rig rig;
    TableOpener table;
    rig.service.setRouteOpener(&table);
    rig.start();
    for (const QString& link : links) {
      const qsizetype before = table.opened.size();
      rig.service.handleLink(QUrl(link));
      QVERIFY2(table.opened.size() == before + 1, qPrintable(link));
    }
    QCOMPARE(table.opened.first(), QStringLiteral("/support/tutorials"));
    // A link to no screen opens nothing.
    rig.service.handleLink(QUrl(QStringLiteral("brelmvpn://support/nothing-here")));
    QCOMPARE(table.opened.size(), links.size());
  }

  void theLaunchLinkIsHandledAfterTheFirstFrameSettles() {
    Rig rig;
    rig.receiver.launch = QUrl(QStringLiteral("brelmvpn://magic-verify?code=111111"));
    rig.start();
    QVERIFY(rig.service.isListening());
    QCOMPARE(rig.callbacks.codes.size(), 0);
    rig.clock.advance(DeepLinkService::kLaunchLinkDelay);
    QTRY_COMPARE(rig.callbacks.codes, QStringList{QStringLiteral("111111")});
    QVERIFY(rig.service.isProcessing());
  }

  void onlyTheLatestEarlyLinkIsHandledOnceTheGateRegisters() {
    Rig rig;
    rig.service.initialize();
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=first"));
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=second&refreshToken=r2"));
    rig.callbacks.registerWith(rig.service);
    rig.clock.advance(DeepLinkService::kPendingLinkDelay - 1ms);
    QTest::qWait(0);
    QVERIFY(rig.callbacks.magicLinks.isEmpty());
    rig.clock.advance(1ms);
    QTRY_COMPARE(rig.callbacks.magicLinks.size(), 1);
    QCOMPARE(rig.callbacks.magicLinks[0].accessToken, QStringLiteral("second"));
    QCOMPARE(rig.callbacks.magicLinks[0].refreshToken, std::optional<QString>(QStringLiteral("r2")));
  }

  void aCodeThatArrivesBeforeItsCallbackIsHandedOverAtRegistration() {
    Rig rig;
    rig.service.setMagicLinkCallback([](QString, std::optional<QString>, std::optional<QString>) -> QCoro::Task<void> {
      co_return;
    });
    rig.service.initialize();
    rig.receiver.send(QStringLiteral("brelmvpn://magic-verify?code=222222"));
    QStringList codes;
    rig.service.setMagicVerifyCallback([&codes](QString code) -> QCoro::Task<void> {
      codes.append(code);
      co_return;
    });
    QCOMPARE(codes, QStringList{QStringLiteral("222222")});
    QVERIFY(!rig.service.isProcessing());
  }

  void aSecondLinkDuringARedemptionIsDroppedUntilItEnds() {
    Rig rig;
    rig.start();
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=one"));
    QVERIFY(rig.service.isProcessing());
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=two"));
    QCOMPARE(rig.callbacks.magicLinks.size(), 1);
    rig.callbacks.redemption->complete();
    QTRY_VERIFY(!rig.service.isProcessing());
    rig.callbacks.redemption = std::make_shared<brelmx::SharedCompletion>();
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=three"));
    QCOMPARE(rig.callbacks.magicLinks.size(), 2);
    QCOMPARE(rig.callbacks.magicLinks[1].accessToken, QStringLiteral("three"));
  }

  void aRedemptionThatNeverEndsStopsBlockingAfterFifteenSeconds() {
    Rig rig;
    rig.start();
    rig.receiver.send(QStringLiteral("brelmvpn://magic-verify?code=333333"));
    rig.clock.advance(DeepLinkService::kProcessingLimit - 1ms);
    QTest::qWait(0);
    QVERIFY(rig.service.isProcessing());
    rig.clock.advance(1ms);
    QTRY_VERIFY(!rig.service.isProcessing());
    rig.receiver.send(QStringLiteral("brelmvpn://magic-verify?code=444444"));
    QCOMPARE(rig.callbacks.codes.size(), 2);
  }

  void forceResetLetsTheNextLinkThroughAndDropsAWaitingOne() {
    Rig rig;
    rig.start();
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=one"));
    rig.service.forceReset();
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=two"));
    QCOMPARE(rig.callbacks.magicLinks.size(), 2);
  }

  void signInErrorsReachTheMagicLinkCallback_data() {
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("error");
    QTest::newRow("error from the login host") << "brelmvpn://login?error=expired&token=t" << "expired";
    QTest::newRow("no token") << "brelmvpn://login" << "Invalid magic link - no token found";
    QTest::newRow("no code") << "brelmvpn://magic-verify" << "Invalid magic link - no code found";
    QTest::newRow("error from another host") << "brelmvpn://oauth?error=denied" << "denied";
  }
  void signInErrorsReachTheMagicLinkCallback() {
    QFETCH(QString, link);
    QFETCH(QString, error);
    Rig rig;
    rig.start();
    rig.receiver.send(link);
    QCOMPARE(rig.callbacks.magicLinks.size(), 1);
    QCOMPARE(rig.callbacks.magicLinks[0].accessToken, QString());
    QCOMPARE(rig.callbacks.magicLinks[0].error, std::optional<QString>(error));
    QVERIFY(!rig.service.isProcessing());
  }

  void aResetTokenWaitsForTheResetScreen() {
    Rig rig;
    rig.start();
    rig.receiver.send(QStringLiteral("brelmvpn://reset-password?token=reset-1"));
    QCOMPARE(rig.service.pendingPasswordResetToken(), std::optional<QString>(QStringLiteral("reset-1")));
    QStringList delivered;
    rig.service.setPasswordResetCallback([&delivered](QString token) { delivered.append(token); });
    QCOMPARE(delivered, QStringList{QStringLiteral("reset-1")});
    QCOMPARE(rig.service.pendingPasswordResetToken(), std::nullopt);
    rig.receiver.send(QStringLiteral("brelmvpn://reset-password?token=reset-2"));
    QCOMPARE(delivered.size(), 2);
    rig.service.clearPasswordResetCallback();
    rig.receiver.send(QStringLiteral("brelmvpn://reset-password?token=reset-3"));
    QCOMPARE(rig.service.pendingPasswordResetToken(), std::optional<QString>(QStringLiteral("reset-3")));
  }

  void theLogShowsNeitherQueriesNorSecrets() {
    brelmx::testing::LogCapture log;
    Rig rig;
    rig.service.initialize();
    // Before the gate registers, a link is logged while it waits.
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=EARLYSECRET"));
    rig.start();
    rig.receiver.send(QStringLiteral("brelmvpn://settings/privacy?session=QUERYSECRET&x=1"));
    rig.receiver.send(QStringLiteral("brelmvpn://magic-verify?code=CODESECRET"));
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=DROPPEDSECRET"));
    rig.service.forceReset();
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=TOKENSECRET&refreshToken=REFRESHSECRET"));
    rig.receiver.send(QStringLiteral("brelmvpn://reset-password?token=RESETSECRET"));
    rig.clock.advance(DeepLinkService::kPendingLinkDelay);
    QVERIFY2(log.contains(QStringLiteral("No window to open the deep link's screen in: brelmvpn://settings/privacy")), qPrintable(log.all()));
    QVERIFY2(log.contains(QStringLiteral("(10 characters)")), qPrintable(log.all()));
    for (const char* secret : {"EARLYSECRET", "QUERYSECRET", "CODESECRET", "DROPPEDSECRET", "TOKENSECRET",
                                  "REFRESHSECRET", "RESETSECRET", "session="}) {
      QVERIFY2(!log.all().contains(QLatin1String(secret)), qPrintable(QLatin1String(secret) + QStringLiteral(" in:\n") + log.all()));
    }
  }

  void anEndedStreamIsListenedToAgainAtTheNextSignOut() {
    Rig rig;
    rig.start();
    QCOMPARE(rig.receiver.launchAsked, 1);
    emit rig.receiver.finished();
    QVERIFY(!rig.service.isListening());
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=lost"));
    QVERIFY(rig.callbacks.magicLinks.isEmpty());
    rig.service.resetState();
    QTRY_VERIFY(rig.service.isListening());
    QCOMPARE(rig.receiver.launchAsked, 2);
    rig.receiver.send(QStringLiteral("brelmvpn://login?token=heard"));
    QCOMPARE(rig.callbacks.magicLinks.size(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(DeepLinkServiceTest)

#include "deep_link_service_test.moc"

}  // namespace BRELM_TEST_FILE
