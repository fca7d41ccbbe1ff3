#include <QSignalSpy>
#include <QtTest>

#include "../../ui_kit/screen_rig_case.h"
#include "features/referral/referral_feature.h"
#include "referral_screen_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

const QUrl kScreen(QStringLiteral("qrc:/qt/qml/BrelmX/Referral/ReferralScreen.qml"));

}  // namespace

class ReferralScreenTest : public brelmx::testing::ScreenRigCase<brelmx::testing::ReferralScreenRig> {
  Q_OBJECT

  void showScreen(QVariantMap properties = {}) {
    properties.insert(QStringLiteral("controller"), QVariant::fromValue(&m_rig->controller));
    m_harness->view().setInitialProperties(properties);
    QCOMPARE(m_harness->show(kScreen, QSize(420, 860)), QString());
    QTRY_VERIFY(m_rig->provider.referralCode.has_value() && m_rig->provider.payoutSummary.has_value());
    QTRY_VERIFY(!m_rig->provider.levels.empty() && m_rig->provider.stats.has_value());
  }
  bool settledOn(int index) {
    QQuickItem* pager = item("referralPager");
    return QTest::qWaitFor([&] {
      return pager->property("currentIndex").toInt() == index && !pager->property("moving").toBool();
    });
  }

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  // The three pages by their tabs, in English and Persian, dark and light; the network and
  // leaderboard loads start with the screen whichever page shows.
  void threeTabsInEnglishAndPersian() {
    showScreen();
    QTRY_VERIFY(m_rig->provider.downlineLoaded && m_rig->provider.leaderboardLoaded && m_rig->provider.earningsLoaded);
    QVERIFY(!shownInTree("referralHistoryButton"));
    QCOMPARE(text("referralHeadline"), QStringLiteral("Give 7 days free, earn 20%"));
    const char* names[] = {"invite", "network", "leaders"};
    for (const char* language : {"en", "fa"}) {
      l10n()->setProperty("language", QString::fromLatin1(language));
      for (int tab = 0; tab < 3; ++tab) {
        QVERIFY(click(item(QStringLiteral("referralTab%1").arg(tab).toLatin1().constData())));
        QVERIFY(settledOn(tab));
        QCOMPARE(shownInTree("referralHistoryButton"), tab == 1);
        QVERIFY(nextFrame());
        themedScreenshots(QStringLiteral("referral-%1-%2").arg(QLatin1String(names[tab]), QLatin1String(language)));
      }
      // The milestones and the calculator below the payout card.
      QQuickItem* overview = item("referralOverviewPage");
      overview->setProperty("contentY", overview->property("contentHeight").toReal() +
                                            overview->property("bottomMargin").toReal() - overview->height());
      QVERIFY(click(item("referralTab0")));
      QVERIFY(settledOn(0));
      themedScreenshots(QStringLiteral("referral-invite-end-%1").arg(QLatin1String(language)));
      overview->setProperty("contentY", -overview->property("topMargin").toReal());
    }
    l10n()->setProperty("language", QStringLiteral("en"));
    QCOMPARE(m_rig->requestsTo("/referral/leaderboard/mlm/downline"), 1);
    QCOMPARE(m_rig->requestsTo("/referral/leaderboard"), 1);
    QVERIFY(shownInTree("referralLeader0"));
    QVERIFY(shownInTree("referralPosition"));
  }

  // The copy actions reach the clipboard with the code and the link.
  void copyCodeAndLink() {
    showScreen();
    QVERIFY(click(item("referralCopyCode")));
    QVERIFY(click(item("referralCopyLink")));
    QCOMPARE(m_rig->copied.size(), 2);
    QCOMPARE(m_rig->copied[1], QStringLiteral("https://brelm.example/ref/") + m_rig->copied[0]);
    QCOMPARE(text("referralCode"), m_rig->copied[0]);
  }

  // The history sheet pages as the list reaches its end: 50, 100, then all 120, and no
  // request after the short page.
  void historyPagesAsTheListEnds() {
    showScreen();
    QVERIFY(click(item("referralTab1")));
    QVERIFY(settledOn(1));
    QVERIFY(click(item("referralHistoryButton")));
    QQuickItem* sheet = settledSheet("referralHistorySheet");
    QVERIFY(sheet);
    QTRY_COMPARE(m_rig->provider.commissions.size(), 50u);
    QQuickItem* list = item("referralHistoryList");
    QTRY_VERIFY(list->property("count").toInt() == 50);
    m_harness->screenshot(QStringLiteral("referral-history-en"));
    for (const std::size_t expected : {100u, 120u}) {
      QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
      QTRY_COMPARE(m_rig->provider.commissions.size(), expected);
      QTRY_COMPARE(list->property("count").toInt(), int(expected));
    }
    QVERIFY(!m_rig->provider.hasMoreCommissions);
    QVERIFY(QMetaObject::invokeMethod(list, "positionViewAtEnd"));
    QVERIFY(nextFrame());
    QCOMPARE(m_rig->requestsTo("/referral/commissions"), 3);
    QTRY_VERIFY(!shownInTree("referralHistoryMore"));
    // Opened again, it shows what the provider holds without asking.
    QVERIFY(click(item("referralHistoryClose")));
    QTRY_VERIFY(!find("referralHistorySheet"));
    QVERIFY(click(item("referralHistoryButton")));
    QVERIFY(settledSheet("referralHistorySheet"));
    QCOMPARE(m_rig->requestsTo("/referral/commissions"), 3);
  }

  // The payout sheet: a mistyped address stays an error in the sheet and sends nothing; a
  // blank one requests to the saved wallet and closes it.
  void payoutSheet() {
    showScreen();
    QTRY_VERIFY(item("referralWithdraw")->property("enabledButton").toBool());
    // Clear of the floating tab bar, as a user scrolls it.
    item("referralOverviewPage")->setProperty("contentY", 400);
    QVERIFY(nextFrame());
    QVERIFY(click(item("referralWithdraw")));
    QVERIFY(settledSheet("referralPayoutSheet"));
    QVERIFY(typeInto("referralPayoutAddress", QStringLiteral("0x5AAeb6053F3E94C9b9A09f33669435E7Ef1BeAed")));
    QVERIFY(click(item("referralPayoutSubmit")));
    QTRY_COMPARE(text("referralPayoutError"), QStringLiteral("Invalid Ethereum address"));
    m_harness->screenshot(QStringLiteral("referral-payout-error-en"));
    QCOMPARE(m_rig->requestsTo("/referral/payouts/request"), 0);
    item("referralPayoutAddress")->setProperty("text", QString());
    QSignalSpy messages(&m_rig->controller, &brelmx::ReferralScreenController::snackbarRequested);
    QVERIFY(click(item("referralPayoutSubmit")));
    QTRY_VERIFY(!find("referralPayoutSheet"));
    QCOMPARE(m_rig->requestsTo("/referral/payouts/request"), 1);
    QCOMPARE(messages.last().at(1).toString(), QStringLiteral("success"));
    // The balance was moved to pending: the button names the minimum now.
    QTRY_COMPARE(text("referralWithdrawLabel"), QStringLiteral("Min 10 BRELM"));
  }

  // Embedded, as the wallet screen shows it: one page, no header or bar; the network page's
  // invite action goes to the host.
  void embeddedNetworkPage() {
    showScreen({{QStringLiteral("embedded"), true}, {QStringLiteral("initialTab"), 1}});
    QTRY_VERIFY(m_rig->provider.downlineLoaded);
    QVERIFY(!shownInTree("referralHeader"));
    QVERIFY(!shownInTree("referralTabBar"));
    QVERIFY(shownInTree("referralNetworkTab"));
    QVERIFY(!shownInTree("referralOverviewTab"));
    QTRY_VERIFY(shownInTree("referralMember0"));
    m_harness->screenshot(QStringLiteral("referral-embedded-network-en"));
    QCOMPARE(m_rig->requestsTo("/referral/leaderboard"), 0);
  }
};

BRELM_QTEST_MAIN(ReferralScreenTest)

#include "referral_screen_test.moc"

}  // namespace BRELM_TEST_FILE
