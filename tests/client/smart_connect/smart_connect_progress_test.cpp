#include <QtTest>
#include <memory>

#include "../ui_kit/ui_kit_qml_case.h"
#include "presentation/widgets/smart_connect/smart_connect_progress_model.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::MimicryProtocol;
using brelmx::SmartConnectProgressModel;
using brelmx::SmartConnectStage;
using brelmx::SmartConnectStatus;
using brelmx::VPNProtocol;

namespace {

SmartConnectStatus attempt(SmartConnectStage stage, int number, double progress, const char* message,
                           VPNProtocol protocol, MimicryProtocol mimicry, bool bridge = false) {
  SmartConnectStatus status;
  status.stage = stage;
  status.attempt = number;
  status.totalAttempts = 4;
  status.message = QString::fromLatin1(message);
  status.progress = progress;
  status.protocol = protocol;
  status.mimicry = mimicry;
  status.usingBridge = bridge;
  return status;
}

}  // namespace

// The card in its sheet, driven through a run's statuses as the engine reports them; its taps
// reach the owner's actions.
class SmartConnectProgressTest : public brelmx::testing::UiKitQmlCase {
  Q_OBJECT

  QStringList m_calls;
  std::unique_ptr<SmartConnectProgressModel> m_model;

  SmartConnectProgressModel::Actions actions(bool withRetry) {
    SmartConnectProgressModel::Actions given{{}, [this] { m_calls << "dismiss"; }, [this] { m_calls << "cancel"; }};
    if (withRetry) given.onRetry = [this] { m_calls << "retry"; };
    return given;
  }
  QString show(std::optional<SmartConnectStatus> status, bool withRetry = true) {
    m_model = std::make_unique<SmartConnectProgressModel>(std::move(status), actions(withRetry));
    m_harness->view().setInitialProperties({{QStringLiteral("model"), QVariant::fromValue<QObject*>(m_model.get())}});
    return m_harness->show(brelmx::testing::uiKitFixture("SmartConnectProgressFixture.qml"));
  }
  qreal barFraction() {
    QQuickItem* bar = item("smartConnectBar");
    return bar->width() / bar->parentItem()->width();
  }
  qreal circleScale() { return item("smartConnectStageCircle")->scale(); }
  // The smallest and largest scale of the icon circle over 600 ms.
  QPair<qreal, qreal> scaleRange() {
    qreal low = circleScale(), high = low;
    for (int i = 0; i < 12; ++i) {
      QTest::qWait(50);
      low = qMin(low, circleScale());
      high = qMax(high, circleScale());
    }
    return {low, high};
  }
  // Waits for the bar to settle at `fraction` of the track.
  bool barSettlesAt(qreal fraction) {
    return QTest::qWaitFor([&] { return qAbs(barFraction() - fraction) < 0.005; }, 2000);
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() {
    m_calls.clear();
    createHarness();
  }
  void cleanup() {
    destroyHarness();
    m_model.reset();
  }

  void followsTheRun() {
    QCOMPARE(show(std::nullopt), QString());
    QVERIFY(!showing("smartConnectProgress"));

    m_model->setStatus(SmartConnectStatus::initial());
    QTRY_VERIFY(settledSheet("progressSheet"));
    QVERIFY(showing("smartConnectProgress"));
    QCOMPARE(text("smartConnectMessage"), QStringLiteral("Preparing connection..."));
    QVERIFY(!showing("smartConnectAttempt"));
    QCOMPARE(text("smartConnectPercent"), QStringLiteral("0%"));
    QVERIFY(!showing("smartConnectBadges"));
    QVERIFY(showing("smartConnectCancel"));
    QVERIFY(!shownInTree("smartConnectDismiss"));
    QVERIFY(!shownInTree("smartConnectRetry"));
    QVERIFY(!shownInTree("smartConnectErrorBox"));

    // The first attempt: the counter, the badges, the bar gliding to its value and the pulse.
    m_model->setStatus(attempt(SmartConnectStage::attemptingPrimary, 1, 0.25, "Finding the best route to Germany...",
                               VPNProtocol::vless, MimicryProtocol::teams));
    QTRY_COMPARE(text("smartConnectAttempt"), QStringLiteral("Attempt 1 of 4"));
    QCOMPARE(text("smartConnectMessage"), QString::fromUtf8("Finding the best route to Germany…"));
    QCOMPARE(text("smartConnectPercent"), QStringLiteral("25%"));
    QVERIFY(barFraction() < 0.25);
    QVERIFY(barSettlesAt(0.25));
    QVERIFY(showing("smartConnectBadges"));
    QCOMPARE(text("smartConnectBadge_protocolLabel"), QStringLiteral("VLESS"));
    QCOMPARE(text("smartConnectBadge_mimicryLabel"), QStringLiteral("teams"));
    QVERIFY(!item("smartConnectBadge_bridge"));
    const auto [low, high] = scaleRange();
    QVERIFY2(low >= 0.8 - 1e-6 && high <= 1.0 + 1e-6 && high - low > 0.02,
             qPrintable(QStringLiteral("%1..%2").arg(low).arg(high)));

    // A later attempt through a bridge: the bridge badge joins.
    m_model->setStatus(attempt(SmartConnectStage::enablingBridge, 3, 0.625, "Establishing multi-hop tunnel...",
                               VPNProtocol::wireguard, MimicryProtocol::none, true));
    QTRY_COMPARE(text("smartConnectBadge_bridgeLabel"), QStringLiteral("Bridge"));
    QCOMPARE(text("smartConnectBadge_mimicryLabel"), QStringLiteral("None"));
    QVERIFY(barSettlesAt(0.625));
    m_harness->screenshot(QStringLiteral("smart-connect-progress-bridge-en"));

    // Connected: the circle stands still and Cancel stays the only button.
    m_model->setStatus(SmartConnectStatus::connected(3, MimicryProtocol::none, VPNProtocol::wireguard,
                                                     QStringLiteral("Germany"), 4, true));
    QTRY_COMPARE(text("smartConnectMessage"), QStringLiteral("Connected to Germany"));
    QCOMPARE(text("smartConnectPercent"), QStringLiteral("100%"));
    QVERIFY(barSettlesAt(1.0));
    QCOMPARE(scaleRange(), qMakePair(qreal(1), qreal(1)));
    QVERIFY(!shownInTree("smartConnectErrorBox"));
    QVERIFY(!shownInTree("smartConnectRetry"));
    tap("smartConnectCancel");
    QTRY_COMPARE(m_calls, QStringList{"cancel"});
  }

  void failedRunOffersDismissAndRetry() {
    QCOMPARE(show(SmartConnectStatus::initial()), QString());
    QTRY_VERIFY(settledSheet("progressSheet"));
    m_model->setStatus(SmartConnectStatus::failed(QStringLiteral("No protocol got through"), 4));
    QTRY_VERIFY(shownInTree("smartConnectErrorBox"));
    QCOMPARE(text("smartConnectError"), QStringLiteral("No protocol got through"));
    QCOMPARE(text("smartConnectMessage"), QStringLiteral("Unable to establish connection"));
    QCOMPARE(text("smartConnectAttempt"), QStringLiteral("Attempt 4 of 4"));
    QVERIFY(!shownInTree("smartConnectCancel"));
    QCOMPARE(scaleRange(), qMakePair(qreal(1), qreal(1)));
    tap("smartConnectRetry");
    QTRY_COMPARE(m_calls, QStringList{"retry"});
    tap("smartConnectDismiss");
    QTRY_COMPARE(m_calls, (QStringList{"retry", "dismiss"}));
  }

  void failedRunWithoutRetryOnlyDismisses() {
    QCOMPARE(show(SmartConnectStatus::failed(std::nullopt, 0), false), QString());
    QTRY_VERIFY(settledSheet("progressSheet"));
    QCOMPARE(text("smartConnectError"), QStringLiteral("Connection Failed"));
    QVERIFY(!shownInTree("smartConnectAttempt"));
    QVERIFY(shownInTree("smartConnectDismiss"));
    QVERIFY(!shownInTree("smartConnectRetry"));
    QVERIFY(!shownInTree("smartConnectCancel"));
    tap("smartConnectDismiss");
    QTRY_COMPARE(m_calls, QStringList{"dismiss"});
  }

  // The sheet in the dark theme, in English and in Persian (right to left, Persian digits).
  void screenshots() {
    brand()->setProperty("dark", true);
    const QList<QPair<const char*, SmartConnectStatus>> states = {
        {"attempt", attempt(SmartConnectStage::switchingProtocol, 2, 0.375, "Trying a faster route...",
                            VPNProtocol::vless, MimicryProtocol::doh)},
        {"bridge", attempt(SmartConnectStage::enablingBridge, 3, 0.625, "Routing through secure gateway...",
                           VPNProtocol::brelmconnect, MimicryProtocol::teams, true)},
        {"connected", SmartConnectStatus::connected(3, MimicryProtocol::teams, VPNProtocol::brelmconnect,
                                                    QStringLiteral("Germany"), 4, true)},
        {"failed", SmartConnectStatus::failed(std::nullopt, 4)}};
    for (const char* language : {"en", "fa"}) {
      destroyHarness();
      createHarness();
      l10n()->setProperty("language", QString::fromLatin1(language));
      QCOMPARE(show(SmartConnectStatus::initial()), QString());
      QVERIFY(settledSheet("progressSheet"));
      for (const auto& [name, status] : states) {
        m_model->setStatus(status);
        QVERIFY(barSettlesAt(status.progress));
        if (QByteArray(language) == "fa") {
          QVERIFY2(!text("smartConnectPercent").contains(QRegularExpression("[0-9]")), qPrintable(text("smartConnectPercent")));
        }
        QVERIFY(!m_harness->screenshot(QStringLiteral("smart-connect-progress-%1-%2-dark").arg(name, language)).isEmpty());
      }
    }
  }
};

BRELM_QTEST_MAIN(SmartConnectProgressTest)

#include "smart_connect_progress_test.moc"

}  // namespace BRELM_TEST_FILE
