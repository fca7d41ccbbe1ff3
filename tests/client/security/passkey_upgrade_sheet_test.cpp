#include <QtTest>

#include <algorithm>

#include "../ui_kit/screen_rig_case.h"
#include "fake_failover.h"
#include "memory_secret_store.h"
#include "presentation/providers/security_provider.h"
#include "presentation/widgets/auth/passkey_upgrade_sheet_controller.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

namespace {

// A REST client to nowhere: the sheet must not reach a backend.
struct Rig {
  brelmx::testing::FakeFailover failover{QStringLiteral("127.0.0.1:9")};
  brelmx::testing::MemorySecretStore keyring;
  brelmx::RestApiClient client{failover, keyring, QStringLiteral("http://127.0.0.1:9")};
};

// Every text the sheet shows: this desktop has no Face ID or Touch ID to name.
QStringList shownTexts(QQuickItem* item) {
  QStringList texts;
  if (!item || !item->isVisible()) return texts;
  if (item->inherits("QQuickText")) texts << item->property("text").toString();
  for (QQuickItem* child : item->childItems()) texts << shownTexts(child);
  return texts;
}

bool namesAnotherPlatform(const QStringList& texts) {
  return std::any_of(texts.begin(), texts.end(), [](const QString& text) {
    return text.contains(QLatin1String("Face ID")) || text.contains(QLatin1String("Touch ID"));
  });
}

}  // namespace

// The passkey offer on this platform, drawn: "Set Up Passkey" ends at the availability message
// and the sheet stays; "Maybe Later" closes it without a value. No backend is asked.
class PasskeyUpgradeSheetTest : public brelmx::testing::ScreenRigCase<Rig> {
  Q_OBJECT

 private slots:
  void initTestCase() { registerFonts(); }
  void init() { startRig(); }
  void cleanup() { stopRig(); }

  void unavailableSetUpKeepsTheSheet() {
    brelmx::SecurityProvider security(m_rig->client, m_rig->keyring);
    brelmx::PasskeyUpgradeSheetController controller(security, QStringLiteral("demo@brelm.test"));
    QSignalSpy finished(&controller, &brelmx::PasskeyUpgradeSheetController::finished);
    m_harness->view().setInitialProperties({{QStringLiteral("controller"), QVariant::fromValue(&controller)}});
    QCOMPARE(m_harness->show(brelmx::testing::uiKitFixture("PasskeyUpgradeSheetFixture.qml")), QString());
    QVERIFY(settledSheet("passkeyUpgradeSheet"));
    QCOMPARE(findInTree(m_harness->root(), "passkeyUpgradeTitle")->property("text").toString(),
             QStringLiteral("Set Up Passkey"));
    QVERIFY(!findInTree(m_harness->root(), "passkeyUpgradeError")->isVisible());
    QVERIFY2(!namesAnotherPlatform(shownTexts(m_harness->root())), qPrintable(shownTexts(m_harness->root()).join(u'|')));
    m_harness->screenshot(QStringLiteral("passkey-upgrade-sheet"));
    themedScreenshotsInEnglishAndPersian(QStringLiteral("passkey-upgrade-sheet-%1"));

    QVERIFY(click(findInTree(m_harness->root(), "passkeyUpgradeSetUp")));
    QTRY_VERIFY(findInTree(m_harness->root(), "passkeyUpgradeError")->isVisible());
    QVERIFY(findInTree(m_harness->root(), "passkeyUpgradeErrorText")
                ->property("text")
                .toString()
                .startsWith(QLatin1String("Passkeys are not available on this device.")));
    QVERIFY2(!namesAnotherPlatform(shownTexts(m_harness->root())), qPrintable(shownTexts(m_harness->root()).join(u'|')));
    QCOMPARE(m_harness->root()->property("closedWith").toString(), QStringLiteral("open"));
    QVERIFY(finished.isEmpty());
    m_harness->screenshot(QStringLiteral("passkey-upgrade-sheet-unavailable"));

    // The longer sheet scrolls on this short window: the link is brought into view first.
    QQuickItem* scroll = findInTree(m_harness->root(), "passkeyUpgradeScroll");
    scroll->setProperty("contentY", scroll->property("contentHeight").toReal() - scroll->height());
    QVERIFY(click(findInTree(m_harness->root(), "passkeyUpgradeLater")));
    QTRY_COMPARE(m_harness->root()->property("closedWith").toString(), QStringLiteral("none"));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished[0][0].toBool(), false);
    QVERIFY(!find("passkeyUpgradeSheet"));
  }
};

BRELM_QTEST_MAIN(PasskeyUpgradeSheetTest)

#include "passkey_upgrade_sheet_test.moc"

}  // namespace BRELM_TEST_FILE
