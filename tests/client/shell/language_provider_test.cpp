#include <QSignalSpy>
#include <QtTest>

#include "core/utils/shared_completion.h"
#include "manual_clock.h"
#include "preferences_fixture.h"
#include "presentation/providers/language_provider.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::DeviceLocale;
using brelmx::LanguageProvider;
using brelmx::SupportedLanguages;

namespace {

DeviceLocale localeOf(const QString& language) { return DeviceLocale{language, {}, {}}; }

}  // namespace

// The interface and communication languages: the first-start rules over the device locale
// and the user's country, the stored choice, and the country asked only while no tunnel is up.
class LanguageProviderTest : public QObject {
  Q_OBJECT

  struct Rig {
    brelmx::testing::PreferencesFixture prefs;
    brelmx::testing::ManualClock clock;
    DeviceLocale device = localeOf(QStringLiteral("en"));
    std::optional<QString> backendCountry;
    std::optional<QString> ipCountry;
    int backendCalls = 0;
    int ipCalls = 0;
    bool tunnelUp = false;
    // While set and not done, the backend's answer waits for it.
    std::shared_ptr<brelmx::SharedCompletion> backendGate;

    std::unique_ptr<LanguageProvider> make() {
      LanguageProvider::Sources sources;
      sources.deviceLocale = [this] { return device; };
      sources.backendCountry = [this]() -> QCoro::Task<std::optional<QString>> {
        ++backendCalls;
        if (auto gate = backendGate) co_await gate->wait();
        co_return backendCountry;
      };
      sources.ipCountry = [this]() -> QCoro::Task<std::optional<QString>> {
        ++ipCalls;
        co_return ipCountry;
      };
      sources.clock = &clock;
      return std::make_unique<LanguageProvider>(sources);
    }
    void supplyChecker(LanguageProvider& provider) {
      provider.setConnectionChecker([this] { return tunnelUp; });
    }
    qint64 nowMs() const { return clock.now().toMSecsSinceEpoch(); }
  };

 private slots:
  void startRules_data() {
    QTest::addColumn<QString>("device");
    QTest::addColumn<QVariantMap>("stored");
    QTest::addColumn<QString>("country");  // the backend's answer; empty: none
    QTest::addColumn<bool>("tunnelUp");
    QTest::addColumn<QString>("appAtStart");
    QTest::addColumn<QString>("app");  // after the home screen supplied its checker
    QTest::addColumn<QString>("communication");
    QTest::addColumn<bool>("autoMode");
    QTest::addColumn<int>("countryRequests");
    QTest::addColumn<QVariantMap>("storedAfter");

    QTest::newRow("first start in russian")
        << "ru" << QVariantMap{} << "ir" << false << "ru" << "ru" << "ru" << true << 0
        << QVariantMap{{"language_mode", "auto"},
                       {"language_initialized", "true"},
                       {"app_language_code", "ru"},
                       {"communication_language_code", "ru"}};
    QTest::newRow("first start in english in iran")
        << "en" << QVariantMap{} << "ir" << false << "en" << "fa" << "fa" << true << 1
        << QVariantMap{{"app_language_code", "fa"}, {"communication_language_code", "fa"}, {"home_country_code", "IR"}};
    QTest::newRow("first start in english in iran through a tunnel")
        << "en" << QVariantMap{} << "ir" << true << "en" << "en" << "en" << true << 0
        << QVariantMap{{"app_language_code", "en"}, {"communication_language_code", "<absent>"},
                       {"home_country_code", "<absent>"}};
    QTest::newRow("first start in swedish in the netherlands")
        << "sv" << QVariantMap{} << "nl" << false << "en" << "en" << "en" << true << 1
        << QVariantMap{{"app_language_code", "en"}, {"home_country_code", "NL"}};
    QTest::newRow("first start in english, no country known")
        << "en" << QVariantMap{} << "" << false << "en" << "en" << "en" << true << 1
        << QVariantMap{{"home_country_code", "<absent>"}};
    QTest::newRow("install from before the modes")
        << "ru" << QVariantMap{{"language_initialized", true}, {"app_language_code", "de"}} << "ir" << false << "de"
        << "de" << "en" << false << 0 << QVariantMap{{"language_mode", "manual"}, {"app_language_code", "de"}};
    QTest::newRow("auto mode keeps the country choice of an earlier run")
        << "en"
        << QVariantMap{{"language_mode", "auto"}, {"language_initialized", true}, {"app_language_code", "fa"},
                       {"home_country_code", "IR"}, {"home_country_ts", 1'700'000'000'000LL}}
        << "" << true << "fa" << "fa" << "en" << true << 0 << QVariantMap{{"app_language_code", "fa"}};
    QTest::newRow("auto mode follows a device language before the saved one")
        << "ja" << QVariantMap{{"language_mode", "auto"}, {"app_language_code", "fa"}} << "ir" << false << "ja"
        << "ja" << "en" << true << 0 << QVariantMap{{"app_language_code", "fa"}};
    QTest::newRow("later start in auto mode sets no communication language")
        << "en" << QVariantMap{{"language_mode", "auto"}, {"language_initialized", true}, {"app_language_code", "en"}}
        << "ir" << false << "en" << "fa" << "en" << true << 1
        << QVariantMap{{"app_language_code", "fa"}, {"communication_language_code", "<absent>"}};
    QTest::newRow("manual mode with an unknown code")
        << "ru" << QVariantMap{{"language_mode", "manual"}, {"app_language_code", "xx"},
                               {"communication_language_code", "yy"}}
        << "ir" << false << "en" << "en" << "en" << false << 0 << QVariantMap{{"app_language_code", "xx"}};
  }
  void startRules() {
    QFETCH(QString, device);
    QFETCH(QVariantMap, stored);
    QFETCH(QString, country);
    QFETCH(bool, tunnelUp);
    QFETCH(QString, appAtStart);
    QFETCH(QString, app);
    QFETCH(QString, communication);
    QFETCH(bool, autoMode);
    QFETCH(int, countryRequests);
    QFETCH(QVariantMap, storedAfter);

    Rig rig;
    rig.device = localeOf(device);
    rig.prefs.write(stored);
    if (!country.isEmpty()) rig.backendCountry = country;
    rig.tunnelUp = tunnelUp;
    auto provider = rig.make();
    QCOMPARE(provider->code(), appAtStart);
    QCOMPARE(rig.backendCalls, 0);

    rig.supplyChecker(*provider);
    QCOMPARE(provider->code(), app);
    QCOMPARE(provider->communicationCode(), communication);
    QCOMPARE(provider->isAutoMode(), autoMode);
    QCOMPARE(rig.backendCalls, countryRequests);
    for (auto it = storedAfter.constBegin(); it != storedAfter.constEnd(); ++it) {
      QCOMPARE(rig.prefs.text(it.key()), it.value().toString());
    }
    // The refinement waits for the first checker only.
    rig.supplyChecker(*provider);
    QCOMPARE(rig.backendCalls, countryRequests);
  }

  void countryCacheLastsOneDay_data() {
    QTest::addColumn<qint64>("ageMs");
    QTest::addColumn<int>("requests");
    QTest::addColumn<QString>("app");
    QTest::newRow("just stored") << qint64{0} << 0 << "fa";
    QTest::newRow("a millisecond short of a day") << LanguageProvider::kCountryCacheMs - 1 << 0 << "fa";
    QTest::newRow("a day") << LanguageProvider::kCountryCacheMs << 1 << "de";
    QTest::newRow("stored in the future") << qint64{-3'600'000} << 0 << "fa";
  }
  void countryCacheLastsOneDay() {
    QFETCH(qint64, ageMs);
    QFETCH(int, requests);
    QFETCH(QString, app);
    Rig rig;
    rig.prefs.write({{"home_country_code", "ir"}, {"home_country_ts", rig.nowMs() - ageMs}});
    rig.backendCountry = QStringLiteral("DE");
    auto provider = rig.make();
    rig.supplyChecker(*provider);
    QCOMPARE(rig.backendCalls, requests);
    QCOMPARE(provider->code(), app);
  }

  void geoIpSourcesAnswerWhenTheBackendCannot() {
    Rig rig;
    rig.ipCountry = QStringLiteral("tr");
    auto provider = rig.make();
    rig.supplyChecker(*provider);
    QCOMPARE(rig.backendCalls, 1);
    QCOMPARE(rig.ipCalls, 1);
    QCOMPARE(provider->code(), QStringLiteral("tr"));
    QCOMPARE(rig.prefs.text(QStringLiteral("home_country_code")), QStringLiteral("TR"));
    QCOMPARE(rig.prefs.text(QStringLiteral("home_country_ts")), QString::number(rig.nowMs()));
  }

  void aTunnelThatComesUpDuringTheLookupKeepsTheAnswerOut() {
    Rig rig;
    rig.backendCountry = QStringLiteral("IR");
    rig.backendGate = std::make_shared<brelmx::SharedCompletion>();
    auto provider = rig.make();
    rig.supplyChecker(*provider);
    QCOMPARE(rig.backendCalls, 1);
    rig.tunnelUp = true;
    rig.backendGate->complete();
    // The waiting lookup resumes on a later turn of the event loop.
    QTest::qWait(50);
    QCOMPARE(rig.ipCalls, 0);
    QCOMPARE(provider->code(), QStringLiteral("en"));
    QCOMPARE(rig.prefs.text(QStringLiteral("home_country_code")), QStringLiteral("<absent>"));
  }

  void aChoiceMadeDuringTheLookupStands() {
    Rig rig;
    rig.backendCountry = QStringLiteral("IR");
    rig.backendGate = std::make_shared<brelmx::SharedCompletion>();
    auto provider = rig.make();
    rig.supplyChecker(*provider);
    provider->setAppLanguage(QStringLiteral("de"));
    rig.backendGate->complete();
    // The country itself is still remembered.
    QTRY_COMPARE(rig.prefs.text(QStringLiteral("home_country_code")), QStringLiteral("IR"));
    QCOMPARE(provider->code(), QStringLiteral("de"));
    QVERIFY(!provider->isAutoMode());
    QCOMPARE(rig.prefs.text(QStringLiteral("app_language_code")), QStringLiteral("de"));
  }

  void choosingTheCurrentLanguageOnlyLeavesAutoMode() {
    Rig rig;
    auto provider = rig.make();
    QVERIFY(provider->isAutoMode());
    rig.prefs.store().remove(QStringLiteral("app_language_code"));
    QSignalSpy changed(provider.get(), &LanguageProvider::changed);
    provider->setAppLanguage(QStringLiteral("en"));
    QCOMPARE(changed.count(), 1);
    QVERIFY(!provider->isAutoMode());
    QCOMPARE(rig.prefs.text(QStringLiteral("language_mode")), QStringLiteral("manual"));
    QCOMPARE(rig.prefs.text(QStringLiteral("app_language_code")), QStringLiteral("<absent>"));
    // An unknown code changes nothing.
    provider->setAppLanguage(QStringLiteral("xx"));
    QCOMPARE(changed.count(), 1);
  }

  void enableAutoMode_data() {
    QTest::addColumn<bool>("tunnelUp");
    QTest::addColumn<QString>("app");
    QTest::addColumn<int>("requests");
    // Through a tunnel the country cannot be asked, so the saved language stands.
    QTest::newRow("tunnel up") << true << "fa" << 0;
    QTest::newRow("tunnel down") << false << "pl" << 1;
  }
  void enableAutoMode() {
    QFETCH(bool, tunnelUp);
    QFETCH(QString, app);
    QFETCH(int, requests);
    Rig rig;
    rig.prefs.write({{"language_mode", "manual"}, {"app_language_code", "fa"}});
    rig.backendCountry = QStringLiteral("PL");
    rig.tunnelUp = tunnelUp;
    auto provider = rig.make();
    rig.supplyChecker(*provider);
    QCOMPARE(provider->code(), QStringLiteral("fa"));
    brelmx::testing::runToEnd(provider->enableAutoMode());
    QVERIFY(provider->isAutoMode());
    QCOMPARE(provider->code(), app);
    QCOMPARE(rig.backendCalls, requests);
    QCOMPARE(rig.prefs.text(QStringLiteral("language_mode")), QStringLiteral("auto"));
    QCOMPARE(provider->communicationCode(), QStringLiteral("en"));
  }

  void theStoredChoiceSurvivesARestart() {
    Rig rig;
    {
      auto provider = rig.make();
      provider->setAppLanguage(QStringLiteral("fa"));
      provider->setCommunicationLanguage(*SupportedLanguages::fromCode(QStringLiteral("ja")));
      QVERIFY(provider->rightToLeft());
    }
    rig.prefs.reopen();
    rig.device = localeOf(QStringLiteral("ru"));
    auto restarted = rig.make();
    QCOMPARE(restarted->code(), QStringLiteral("fa"));
    QVERIFY(restarted->rightToLeft());
    QVERIFY(!restarted->isAutoMode());
    QCOMPARE(restarted->communicationCode(), QStringLiteral("ja"));
    rig.supplyChecker(*restarted);
    QCOMPARE(rig.backendCalls, 0);
  }

  void settingTheSameCommunicationLanguageIsSilent() {
    Rig rig;
    auto provider = rig.make();
    QSignalSpy changed(provider.get(), &LanguageProvider::changed);
    provider->setCommunicationLanguage(SupportedLanguages::english());
    QCOMPARE(changed.count(), 0);
    QCOMPARE(rig.prefs.text(QStringLiteral("communication_language_code")), QStringLiteral("<absent>"));
  }
};

BRELM_QTEST_GUILESS_MAIN(LanguageProviderTest)

#include "language_provider_test.moc"

}  // namespace BRELM_TEST_FILE
