#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "data/api/rest/rest_api_client.h"
#include "wallet_screen_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Ledger/WalletScreen.qml"));
// The wallet page as the main shell builds it, with the other features' cards and pages.
const QUrl kShellTab(QStringLiteral("qrc:/qt/qml/BrelmX/Ledger/WalletTab.qml"));

}  // namespace

class WalletScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::WalletScreenRig> {
  Q_OBJECT

  void showScreen(const QUrl& screen = kScreen) {
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller)}});
    QCOMPARE(m_harness->show(screen, QSize(420, 860)), QString());
    QTRY_VERIFY(m_rig->controller.refreshing());
    QTRY_VERIFY(!m_rig->controller.refreshing());
    QVERIFY(m_rig->wallet.balance());
  }
 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The wallet page in English and Persian, dark and light, with its count and VPN time.
  void walletPageInEnglishAndPersian() {
    showScreen();
    const QString count = QString::number(static_cast<qint64>(m_rig->wallet.serviceOnlyBalance()));
    QTRY_COMPARE(text("creditCount"), count);
    QCOMPARE(text("vpnTime"), m_rig->controller.formatVpnTime(count.toLongLong()));
    QCOMPARE(text("walletHeaderTitle"), QStringLiteral("Wallet"));
    QVERIFY(!showing("walletHelpButton"));
    // Nothing is set in the other features' slots here: the slot shows nothing.
    QVERIFY(!showing("onChainWalletSlot"));
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (const bool dark : {true, false}) {
        brand()->setProperty("dark", dark);
        QVERIFY(nextFrame());
        m_harness->screenshot(QStringLiteral("wallet-page-%1-%2").arg(QLatin1String(language), QLatin1String(dark ? "dark" : "light")));
      }
    }
    QVERIFY(text("creditCount") != count);  // Persian digits
    l10n()->setProperty("language", QStringLiteral("en"));
    brand()->setProperty("dark", true);
    // A balance change shows without any action on the page.
    m_rig->wallet.handleCreditBalanceChange(1500);
    QTRY_COMPARE(text("creditCount"), QStringLiteral("1500"));
    QCOMPARE(text("vpnTime"), QStringLiteral("1d 1h"));
  }

  // As the shell builds the page, its own sheets open with their controllers (the wallet card's
  // sheets do not take their place), and each closes on Escape.
  void shellPageSheetsOpenWithTheirControllers() {
    // The other features' parts reach the backend through the process-wide client.
    struct ProcessClient {
      explicit ProcessClient(brelmx::RestApiClient& client) { brelmx::RestApiClient::setInstance(&client); }
      ~ProcessClient() { brelmx::RestApiClient::setInstance(nullptr); }
    } processClient(m_rig->dev.stack.client);
    showScreen(kShellTab);
    m_harness->view().requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&m_harness->view()));
    for (const char* open : {"openGift", "openHistory"}) {
      QVariant sheet;
      QVERIFY2(QMetaObject::invokeMethod(m_harness->root(), open, Q_RETURN_ARG(QVariant, sheet)), open);
      const QPointer<QQuickItem> shown(sheet.value<QQuickItem*>());
      QVERIFY2(shown, open);
      QVERIFY2(shown->property("controller").value<QObject*>(), open);
      QVERIFY(nextFrame());
      QTest::qWait(300);
      themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-tab-%1-%2").arg(QLatin1String(open), QStringLiteral("%1")));
      QTest::keyClick(&m_harness->view(), Qt::Key_Escape);
      QTRY_VERIFY2(!shown, open);
    }
    m_rig->controller.switchToTab(1);
    QTRY_COMPARE(item("walletPager")->property("currentIndex").toInt(), 1);
    QTRY_VERIFY(showing("tierCard0"));
    QTRY_VERIFY(QRectF(0, 0, 420, 860).contains(brelmx::testing::centre(item("tierCard0"))));
    QVERIFY(click(item("tierCard0")));
    QVERIFY(settledSheet("stakeSheet"));
    QVERIFY(find("stakeSheet")->property("controller").value<QObject*>());
    // The transaction list loads in the history sheet, and the gift sheet shows the balance.
    QVERIFY(QMetaObject::invokeMethod(m_harness->root(), "openHistory"));
    QVERIFY(settledSheet("transactionHistorySheet"));
    QTRY_VERIFY(showing("historyRow0"));
  }

  // The header follows the page; the help button opens the page's guide on pages 1 and 3 only.
  void headerHelpAndGuides() {
    showScreen();
    m_rig->controller.switchToTab(1);
    QTRY_COMPARE(item("walletPager")->property("currentIndex").toInt(), 1);
    QCOMPARE(text("walletHeaderTitle"), QStringLiteral("Stake"));
    QVERIFY(showing("walletHelpButton"));
    QVERIFY(click(item("walletHelpButton")));
    QVERIFY(settledSheet("walletGuideSheet"));
    QCOMPARE(text("guideTitle"), QStringLiteral("Staking Guide"));
    m_harness->screenshot(QStringLiteral("wallet-staking-guide-en-dark"));
    QVERIFY(click(item("guideGotIt")));
    QTRY_VERIFY(!find("walletGuideSheet"));

    m_rig->controller.switchToTab(3);
    QTRY_COMPARE(text("walletHeaderTitle"), QStringLiteral("Network"));
    QVERIFY(click(item("walletHelpButton")));
    QVERIFY(settledSheet("walletGuideSheet"));
    QCOMPARE(text("guideTitle"), QStringLiteral("How Rewards Work"));
    QVERIFY(click(item("guideGotIt")));
    QTRY_VERIFY(!find("walletGuideSheet"));
    m_rig->controller.switchToTab(5);
    QTRY_COMPARE(text("walletHeaderTitle"), QStringLiteral("Rewards"));
    QVERIFY(!showing("walletHelpButton"));
  }

  // The refresh button reloads the ledger; the credits card's help opens its sheet.
  void refreshAndCreditsInfo() {
    showScreen();
    const auto mark = m_rig->dev.mark();
    QVERIFY(click(item("walletRefreshButton")));
    QTRY_VERIFY(!m_rig->controller.refreshing());
    auto lines = m_rig->dev.requestsSince(mark);
    QVERIFY(std::find(lines.begin(), lines.end(), "GET /tokens/transactions?limit=20&offset=0") != lines.end());
    QVERIFY(click(item("creditsInfoButton")));
    QVERIFY(settledSheet("creditsInfoSheet"));
    m_harness->screenshot(QStringLiteral("wallet-credits-info-en-dark"));
    QVERIFY(click(item("creditsInfoGotIt")));
    QTRY_VERIFY(!find("creditsInfoSheet"));
  }

  // The gift sheet: the recipient found as typed, the amount checked, the gift sent and the
  // success dialog naming the recipient.
  void giftSheetSendsAGift() {
    showScreen();
    QVERIFY(click(item("giftButton")));
    QVERIFY(settledSheet("giftSheet"));
    QCOMPARE(text("giftSendLabel"), QStringLiteral("Gift"));
    type("giftRecipientInput", QStringLiteral("fr"));
    QVERIFY(!showing("giftLookingUp") && !showing("giftNotFound"));
    type("giftRecipientInput", QStringLiteral("iend"));
    QTRY_VERIFY(showing("giftRecipientChip"));
    type("giftAmountInput", QStringLiteral("5"));
    QTRY_COMPARE(text("giftAmountMessage"), QStringLiteral("Minimum amount is 10 credits"));
    type("giftAmountInput", QStringLiteral("0"));
    QTRY_COMPARE(text("giftSendLabel"), QStringLiteral("Send Gift"));
    QVERIFY(!showing("giftAmountMessage"));
    type("giftMessageArea", QStringLiteral("Enjoy"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-gift-sheet-%1"));
    const auto before = m_rig->dev.rawBodies("/tokens/gift").size();
    tap("giftSend");
    QTRY_VERIFY_WITH_TIMEOUT(find("giftSentDialog"), 10000);
    QVERIFY(settledSheet("giftSentDialog"));
    QTRY_VERIFY(!find("giftSheet"));
    QVERIFY(text("giftSentText").startsWith(QStringLiteral("You gifted 50 credits to ")));
    QCOMPARE(m_rig->dev.rawBodies("/tokens/gift").size(), before + 1);
    themedScreenshots(QStringLiteral("wallet-gift-sent-en"));
    tap("giftSentDone");
    QTRY_VERIFY(!find("giftSentDialog"));
  }

  // The staking page with its stakes and tiers; a tier's sheet stakes the MAX amount.
  void stakingPageAndStakeSheet() {
    showScreen();
    m_rig->controller.switchToTab(1);
    QTRY_VERIFY(showing("stakingSummary"));
    QVERIFY(showing("tierCard0") && showing("stakeCard0"));
    QVERIFY(showing("tierPopular1") && !showing("tierPopular0"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-staking-%1"));
    const int before = static_cast<int>(m_rig->wallet.activeStakes().size());
    QVERIFY(click(item("tierCard0")));
    QVERIFY(settledSheet("stakeSheet"));
    tap("stakeSubmit");
    QTRY_COMPARE(text("stakeFieldError"), QStringLiteral("Please enter an amount"));
    tap("stakeMax");
    QTRY_COMPARE(text("stakeFieldError"), QString());
    themedScreenshots(QStringLiteral("wallet-stake-sheet-en"));
    tap("stakeSubmit");
    QTRY_VERIFY(!find("stakeSheet"));
    QTRY_COMPARE(static_cast<int>(m_rig->wallet.activeStakes().size()), before + 1);
  }

  // The history sheet lists the ledger newest first; a row opens its details.
  void historySheetAndDetails() {
    showScreen();
    QVERIFY(QMetaObject::invokeMethod(m_harness->root(), "openHistory"));
    QVERIFY(settledSheet("transactionHistorySheet"));
    QTRY_VERIFY(showing("historyRow0"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("wallet-history-%1"));
    tap("historyChip_brelm");
    QTRY_VERIFY(showing("historyEmpty"));
    tap("historyChip_all");
    QTRY_VERIFY(showing("historyRow0"));
    tap("historyRow0");
    QVERIFY(settledSheet("transactionDetailsSheet"));
    QVERIFY(!text("detailsAmount").isEmpty());
    themedScreenshots(QStringLiteral("wallet-history-details-en"));
  }
};

BRELM_QTEST_MAIN(WalletScreenTest)

#include "wallet_screen_test.moc"

}  // namespace BRELM_TEST_FILE
