/*
 * Checks how the privacy consent service turns stored preferences into a consent record and into
 * GDPR and CCPA statuses. Service and preferences are both single shared instances, so every case
 * starts by replacing the store and resetting the service. Preferences have to be written before
 * initialize(), because the service reads them there and keeps the result.
 */
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/preferences_store.h"
#include "data/services/privacy_consent_service.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::PreferencesStore;
using brelmx::PrivacyConsentService;
using Status = brelmx::PrivacyConsentStatus;

class PrivacyConsentTest : public QObject {
  Q_OBJECT

  QTemporaryDir m_dir;

 private slots:
  void init() {
    // The file path is the same for every case, so a new store may load what the last one saved;
    // clear() empties it. The reset lets initialize() read again.
    PreferencesStore::setInstance(std::make_unique<PreferencesStore>(m_dir.filePath(QStringLiteral("prefs.json"))));
    PreferencesStore::instance().clear();
    PrivacyConsentService::instance().reset();
  }

  void statusesFromThePreferences_data() {
    QTest::addColumn<QString>("consent");  // empty: no key
    QTest::addColumn<int>("gdpr");         // -1: no key
    QTest::addColumn<int>("ccpa");
    QTest::addColumn<int>("gdprStatus");
    QTest::addColumn<int>("ccpaStatus");
    QTest::addColumn<bool>("personalizedAds");
    // The record is stored like a URL query, with its values percent-encoded: 10%3A00 stands for
    // 10:00.
    const QString given = QStringLiteral("personalized_ads=true&analytics=false&consent_date=2026-05-01T10%3A00%3A00Z"
                                         "&consent_version=v2");
    QTest::newRow("nothing stored") << QString() << -1 << -1 << int(Status::unknown) << int(Status::unknown) << false;
    // A flag that is set but has no consent gives "required", a flag stored as false gives
    // "notRequired", and a missing flag stays "unknown".
    QTest::newRow("gdpr without consent") << QString() << 1 << 0 << int(Status::required) << int(Status::notRequired)
                                          << false;
    QTest::newRow("gdpr with a dated consent") << given << 1 << -1 << int(Status::obtained) << int(Status::unknown)
                                               << true;
    // One bad date discards everything: both flags are true and personalized_ads is stored as
    // true, yet both statuses stay unknown and the ads setting reads false.
    QTest::newRow("a date that is not one") << QStringLiteral("personalized_ads=true&consent_date=soon") << 1 << 1
                                            << int(Status::unknown) << int(Status::unknown) << false;
  }
  void statusesFromThePreferences() {
    QFETCH(QString, consent);
    QFETCH(int, gdpr);
    QFETCH(int, ccpa);
    QFETCH(int, gdprStatus);
    QFETCH(int, ccpaStatus);
    QFETCH(bool, personalizedAds);
    PreferencesStore& prefs = PreferencesStore::instance();
    if (!consent.isEmpty()) prefs.setString(QStringLiteral("user_privacy_consent"), consent);
    // Three states in one int: -1 writes no key, 0 stores false and 1 stores true.
    if (gdpr >= 0) prefs.setBool(QStringLiteral("gdpr_applies"), gdpr == 1);
    if (ccpa >= 0) prefs.setBool(QStringLiteral("ccpa_applies"), ccpa == 1);

    PrivacyConsentService& service = PrivacyConsentService::instance();
    QCoro::waitFor(service.initialize());
    QVERIFY(service.isInitialized());
    QCOMPARE(int(service.gdprStatus()), gdprStatus);
    QCOMPARE(int(service.ccpaStatus()), ccpaStatus);
    QCOMPARE(service.consent().personalizedAds, personalizedAds);
    // Holds for every row, since no stored text turns analytics on; nor does the consent form
    // report success in any of them.
    QVERIFY(!service.consent().analytics);
    QVERIFY(!QCoro::waitFor(service.showConsentForm()));
  }

  void aDatedConsentReadsWhole() {
    PreferencesStore::instance().setString(QStringLiteral("user_privacy_consent"),
                                           QStringLiteral("crash_reporting=true&age_verified=null&consent_date="
                                                          "2026-05-01T10%3A00%3A00Z&consent_version=v%202"));
    PrivacyConsentService& service = PrivacyConsentService::instance();
    QCoro::waitFor(service.initialize());
    const brelmx::UserConsent& consent = service.consent();
    QVERIFY(consent.crashReporting);
    // "null" reads as false, and so do keys that are absent, as the JSON below shows for the first
    // two fields.
    QVERIFY(!consent.ageVerified);
    QCOMPARE(consent.consentDate, std::optional(QDateTime(QDate(2026, 5, 1), QTime(10, 0), Qt::UTC)));
    QCOMPARE(consent.consentVersion, std::optional(QStringLiteral("v 2")));
    // Compared as text, so the order of the fields and the milliseconds in the date count too.
    QCOMPARE(QString::fromStdString(consent.toJson().dump()),
             QStringLiteral(R"({"personalized_ads":false,"analytics":false,"crash_reporting":true,"age_verified":false,)"
                            R"("consent_date":"2026-05-01T10:00:00.000Z","consent_version":"v 2"})"));
    // Later calls do nothing, even when the preferences change.
    PreferencesStore::instance().setBool(QStringLiteral("gdpr_applies"), true);
    QCoro::waitFor(service.initialize());
    // Had the second call read the flag, this dated consent would now give "obtained", as in the
    // table above.
    QCOMPARE(service.gdprStatus(), Status::unknown);
  }
};

BRELM_QTEST_GUILESS_MAIN(PrivacyConsentTest)

#include "privacy_consent_test.moc"

}  // namespace BRELM_TEST_FILE
