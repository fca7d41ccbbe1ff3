/*
 * Runs FailoverService against a scripted probe, temporary preferences and a manual clock, so that
 * choosing a host takes simulated seconds. A test sets up a Rig, lets initialize() step the clock
 * until the service's coroutine ends, then checks the chosen host, the stored keys and the probe
 * calls. The choice falls in stages: a race of quick probes, then endpoint probes one after the
 * other, then a fixed host for the region. Options are handed over when the service is first asked
 * for, so a test changes them before that.
 */
#include "core/network/failover_service.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "core/services/preferences_store.h"
#include "core/utils/logger.h"
#include "data/api/rest/rest_api_client.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "scripted_probe.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace std::chrono_literals;
using brelmx::FailoverHosts;
using brelmx::FailoverService;
using brelmx::UserRegion;
using brelmx::testing::ScriptedProbe;

namespace {

// Position matters: currentDomainIndex() is expected to be 1 for edge.test, the second entry.
const QStringList kHosts = {"primary.test", "edge.test", "container.test", "iranproxy.test",
                            "iranfallback.test", "cover1.test", "cover2.test", "cover3.test"};

// The task is taken by value so that it lives in this coroutine's frame. `out` stays empty until
// the task ends, which makes has_value() the sign of completion, and it must outlive the run.
QCoro::Task<void> into(QCoro::Task<QString> task, std::optional<QString>& out) { out = co_await std::move(task); }

}  // namespace

class FailoverServiceTest : public QObject {
  Q_OBJECT

  struct Rig {
    // The default locale and zone give the region "other", so a plain Rig starts with the short
    // list of three hosts.
    explicit Rig(QString locale = "en_us", QString zone = "Europe/Berlin")
        : prefs(dir.filePath("prefs.json")), probe(clock) {
      options.hosts = FailoverHosts::withMaster(kHosts);
      options.hosts.fallbackAddresses = {{"cover1.test", {"198.51.100.1", "198.51.100.2"}}};
      // Captured by value, since the callbacks are used after the constructor's parameters are
      // gone.
      options.localeName = [locale] { return locale; };
      options.timeZoneId = [zone] { return zone; };
    }
    FailoverService& service() {
      // Built on the first call, which leaves a test room to fill prefs, probe and options
      // beforehand.
      if (!built) built = std::make_unique<FailoverService>(probe, prefs, options, clock);
      return *built;
    }
    // Runs initialize() to its end, moving the clock in small steps.
    QString initialize() {
      std::optional<QString> out;
      auto task = into(service().initialize(), out);
      drive([&] { return out.has_value(); });
      // A run that hits the time limit yields this marker, so it shows up as a failed comparison
      // instead of a hang.
      return out.value_or("<unfinished>");
    }
    void drive(const std::function<bool()>& done, std::chrono::milliseconds limit = 120s) {
      // The limit counts simulated time: 120 s is at most 2400 steps of 50 ms. Events are handled
      // before each step so that waiting coroutines catch up with the clock, and the second check
      // of done() keeps time still once the work has ended.
      for (auto spent = 0ms; !done() && spent < limit; spent += 50ms) {
        QCoreApplication::processEvents();
        if (!done()) clock.advance(50ms);
      }
    }

    // The order of these members matters. The preferences need the directory and the probe needs
    // the clock, so those come first; the service comes last and is destroyed first, while
    // everything it was given still exists.
    QTemporaryDir dir;
    brelmx::PreferencesStore prefs;
    brelmx::testing::ManualClock clock;
    ScriptedProbe probe;
    FailoverService::Options options;
    std::unique_ptr<FailoverService> built;
  };

 private slots:
  void regionFromLocaleAndZone_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("zone");
    QTest::addColumn<QString>("region");
    // The language alone does not decide: zh_tw gives eastAsia, while zh_cn in the next row gives
    // china even with a Berlin zone.
    QTest::newRow("zh_TW Taipei") << "zh_tw" << "Asia/Taipei" << "eastAsia";
    QTest::newRow("zh_CN") << "zh_cn" << "Europe/Berlin" << "china";
    QTest::newRow("PRC en_US") << "en_us" << "PRC" << "china";
    QTest::newRow("Shanghai en_US") << "en_us" << "Asia/Shanghai" << "china";
    QTest::newRow("fa_IR") << "fa_ir" << "UTC" << "iran";
    QTest::newRow("Tehran zone") << "en_us" << "Asia/Tehran" << "iran";
    QTest::newRow("ru_RU") << "ru_ru" << "UTC" << "russia";
    QTest::newRow("Moscow zone") << "en_gb" << "Europe/Moscow" << "russia";
    QTest::newRow("ja_JP") << "ja_jp" << "UTC" << "eastAsia";
    QTest::newRow("Seoul zone") << "en_us" << "Asia/Seoul" << "eastAsia";
    // Zone names are compared with their case, so this spelling of Tehran matches nothing and
    // falls to "other".
    QTest::newRow("zone case matters") << "en_us" << "asia/tehran" << "other";
    QTest::newRow("en_US Berlin") << "en_us" << "Europe/Berlin" << "other";
  }
  void regionFromLocaleAndZone() {
    QFETCH(QString, locale);
    QFETCH(QString, zone);
    QFETCH(QString, region);
    QCOMPARE(brelmx::userRegionName(FailoverService::regionFor(locale, zone)), region);
  }

  void aStoredRegionWinsOverTheLocaleAndAnOtherOverrideIsIgnored() {
    Rig rig("fa_ir", "Asia/Tehran");
    // Locale and zone both point to iran, so a result of russia can come only from the stored
    // value. An override of "other" counts as none; if it were honoured, the region would be
    // other.
    rig.prefs.setString("detected_user_region", "russia");
    rig.prefs.setString("manual_region_override", "other");
    rig.initialize();
    QCOMPARE(rig.service().userRegion(), UserRegion::russia);

    // With nothing stored, the region is detected and then written, ready for the next start.
    Rig fresh("fa_ir", "Asia/Tehran");
    fresh.initialize();
    QCOMPARE(fresh.service().userRegion(), UserRegion::iran);
    QCOMPARE(fresh.prefs.getString("detected_user_region"), std::optional<QString>("iran"));
  }

  void prioritizedHostsPerRegion() {
    Rig other;
    QCOMPARE(other.service().prioritizedDomains(), QStringList({"primary.test", "container.test", "edge.test"}));
    // The region is read from the locale during initialize(), so this order is taken from the
    // probe's record of the race. It holds seven of the eight hosts, cover1.test being left out.
    Rig iran("fa_ir");
    iran.initialize();  // every probe fails: only the order matters here
    QCOMPARE(iran.probe.quickTests, QStringList({"primary.test", "iranfallback.test", "cover2.test", "cover3.test",
                                                 "container.test", "iranproxy.test", "edge.test"}));
  }

  void theFirstHostAnswering200WinsAndIsRemembered() {
    Rig rig;
    // Speed beats priority: primary.test fails at once, and edge.test at 200 ms wins over
    // container.test at 400 ms although it stands last in the order.
    rig.probe.quick = {{"primary.test", {false, 0ms}},
                       {"container.test", {true, 400ms}},
                       {"edge.test", {true, 200ms}}};
    QCOMPARE(rig.initialize(), QString("edge.test"));
    QCOMPARE(rig.service().currentDomainIndex(), 1);
    QCOMPARE(rig.service().currentBaseUrl(), QString("https://edge.test"));
    QCOMPARE(rig.prefs.getString("last_working_domain"), std::optional<QString>("edge.test"));
    // No endpoint probe ran, so the race alone settled the choice.
    QVERIFY(rig.probe.endpointTests.isEmpty());
    QVERIFY(rig.service().lastSuccessfulCheck().has_value());
  }

  void whenEveryProbeFailsTheRegionFallbackIsUsedAndNotStored_data() {
    QTest::addColumn<QString>("locale");
    QTest::addColumn<QString>("expected");
    // The probe's tables are empty in these rows, so each host fails in both phases and the region
    // alone decides the result.
    QTest::newRow("iran") << "fa_ir" << "iranfallback.test";
    QTest::newRow("russia") << "ru_ru" << "edge.test";
    QTest::newRow("china") << "zh_cn" << "cover1.test";
    QTest::newRow("eastAsia") << "ja_jp" << "primary.test";
    QTest::newRow("other") << "en_us" << "primary.test";
  }
  void whenEveryProbeFailsTheRegionFallbackIsUsedAndNotStored() {
    QFETCH(QString, locale);
    QFETCH(QString, expected);
    Rig rig(locale);
    QCOMPARE(rig.initialize(), expected);
    QCOMPARE(rig.probe.endpointTests.size(), 3);  // phase 2: the first three, one after the other
    QCOMPARE(rig.probe.lastTimeout, std::chrono::milliseconds(15s));
    // The fallback host was not shown to work. Stored, it would be tried first at the next start
    // like a host that had answered.
    QVERIFY(!rig.prefs.containsKey("last_working_domain"));
    QVERIFY(rig.service().isInitialized());
  }

  void theRaceEndsAfterFiveSecondsAndPhaseTwoTakesOver() {
    Rig rig;
    // Each host would answer after 30 s, far beyond the race's limit, so no quick probe can win.
    for (const QString& host : kHosts) rig.probe.quick.insert(host, {true, 30s});
    rig.probe.endpoint = {{"container.test", {true, 0ms}}};
    const qint64 start = rig.clock.monotonicMs();
    QCOMPARE(rig.initialize(), QString("container.test"));
    QVERIFY(rig.clock.monotonicMs() - start >= 5000);
    // The upper bound leaves room for the 50 ms steps while still ruling out a wait for the quick
    // answers.
    QVERIFY(rig.clock.monotonicMs() - start < 6000);
    QCOMPARE(rig.probe.endpointTests, QStringList({"primary.test", "container.test"}));
  }

  void concurrentCallersShareOneRace() {
    Rig rig;
    rig.probe.quick = {{"container.test", {true, 300ms}}};
    std::optional<QString> first;
    std::optional<QString> second;
    // Both calls start before the clock moves, so the second finds the first still running and
    // joins it. Two separate races would have made six quick probes instead of three.
    auto a = into(rig.service().initialize(), first);
    auto b = into(rig.service().initialize(), second);
    rig.drive([&] { return first && second; });
    QCOMPARE(first, std::optional<QString>("container.test"));
    QCOMPARE(second, first);
    QCOMPARE(rig.service().raceCount(), 1);
    QCOMPARE(rig.probe.quickTests.size(), 3);
    QCOMPARE(rig.initialize(), QString("container.test"));  // finished: no new run
    QCOMPARE(rig.service().raceCount(), 1);
  }

  void aHostThatOnlyResolvesOverDohIsDialledByItsAddress() {
    Rig rig("zh_cn");
    rig.probe.unresolvable = {"cover1.test"};
    rig.probe.doh = {{"cover1.test", "192.0.2.7"}};
    rig.probe.endpoint = {{"cover1.test", {true, 0ms}}};
    QCOMPARE(rig.initialize(), QString("cover1.test"));
    QCOMPARE(rig.probe.dohQueries.value(0), QString("cover1.test"));
    QCOMPARE(rig.probe.dohFallbacks.value(0), QString("198.51.100.1"));  // the cover host's first edge address
    QCOMPARE(rig.probe.lastAddress, std::optional<QString>("192.0.2.7"));
    QVERIFY(rig.service().isUsingIpFallback("cover1.test"));
    QCOMPARE(rig.service().getResolvedHost("cover1.test"), QString("192.0.2.7"));
    // A host without a DoH address is returned under its own name.
    QCOMPARE(rig.service().getResolvedHost("primary.test"), QString("primary.test"));
  }

  void developmentBuildsUseLocalhost() {
    Rig rig;
    // Set before the service is built. No probe runs in this mode, and the base URL uses http.
    rig.options.development = true;
    QCOMPARE(rig.initialize(), QString("localhost:8080"));
    QCOMPARE(rig.service().currentBaseUrl(), QString("http://localhost:8080"));
    QVERIFY(rig.probe.quickTests.isEmpty());
  }

  void cachedInitialDomain_data() {
    QTest::addColumn<QString>("manual");
    QTest::addColumn<QString>("last");
    QTest::addColumn<QString>("detected");
    QTest::addColumn<QString>("expected");
    // The rows follow the order of precedence: a manual region, then the last working host if it
    // is in the list, then the detected region. Here china beats edge.test and gives cover1.test.
    QTest::newRow("manual override") << "china" << "edge.test" << "iran" << "cover1.test";
    QTest::newRow("manual other ignored") << "other" << "edge.test" << "" << "edge.test";
    QTest::newRow("last working") << "" << "container.test" << "iran" << "container.test";
    // A stored host that is not in the list is passed over, so the detected russia decides and
    // gives edge.test.
    QTest::newRow("unknown last host") << "" << "elsewhere.test" << "russia" << "edge.test";
    QTest::newRow("unknown detected name") << "" << "" << "mars" << "primary.test";
    QTest::newRow("nothing stored") << "" << "" << "" << "";
  }
  void cachedInitialDomain() {
    QFETCH(QString, manual);
    QFETCH(QString, last);
    QFETCH(QString, detected);
    QFETCH(QString, expected);
    Rig rig;
    // An empty column leaves the key unset instead of storing an empty string.
    if (!manual.isEmpty()) rig.prefs.setString("manual_region_override", manual);
    if (!last.isEmpty()) rig.prefs.setString("last_working_domain", last);
    if (!detected.isEmpty()) rig.prefs.setString("detected_user_region", detected);
    std::optional<QString> out;
    // A separate flag is needed because nullopt is a valid result here and cannot serve as the
    // sign of completion.
    bool done = false;
    auto task = [](FailoverService& s, std::optional<QString>& o, bool& d) -> QCoro::Task<void> {
      o = co_await s.loadCachedInitialDomain();
      d = true;
    }(rig.service(), out, done);
    QTRY_VERIFY(done);
    QCOMPARE(out.value_or(QString()), expected);
  }

  void markingDomainsAsWorking() {
    Rig rig;
    rig.probe.quick = {{"primary.test", {true, 0ms}}};
    rig.initialize();
    QSignalSpy found(&rig.service(), &FailoverService::workingDomainFound);
    // A QCoro task starts running when it is called, so the checks below see its effects without a
    // turn of the event loop.
    auto a = rig.service().markDomainAsWorking("container.test");
    QCOMPARE(rig.service().currentDomain(), QString("container.test"));
    QCOMPARE(rig.prefs.getString("last_working_domain"), std::optional<QString>("container.test"));
    auto b = rig.service().markDomainAsWorking("elsewhere.test");  // not ours: stays, announced
    QCOMPARE(rig.service().currentDomain(), QString("container.test"));
    QCOMPARE(found.size(), 2);
    QCOMPARE(found.at(1).at(0).toString(), QString("elsewhere.test"));

    Rig fresh;
    QSignalSpy quiet(&fresh.service(), &FailoverService::workingDomainFound);
    auto c = fresh.service().markDomainAsWorking("elsewhere.test");
    QCOMPARE(quiet.size(), 0);  // never confirmed: nothing to announce
  }

  void theHealthCheckSkipsARecentSuccessAndRestartsFailoverOnFailure() {
    Rig rig;
    // Times from the start of the health check: success at 200 s, tick at 300 s skipped, tick at
    // 600 s probes the host. With the probe's tables empty by then, that probe fails and a second
    // race begins, which explains the final count of 2.
    rig.probe.quick = {{"primary.test", {true, 0ms}}};
    rig.initialize();
    rig.service().startBackgroundHealthCheck();
    QSignalSpy reinit(&rig.service(), &FailoverService::reinitializeRequested);
    rig.clock.advance(200s);
    auto recent = rig.service().markDomainAsWorking("primary.test");  // a request succeeded at 200 s
    rig.clock.advance(100s);  // tick at 300 s: the success is 100 s old
    QCoreApplication::processEvents();
    QVERIFY(rig.probe.endpointTests.isEmpty());

    rig.probe.quick.clear();  // from now on the host is gone
    rig.clock.advance(300s);  // tick at 600 s: 400 s since the last success
    rig.drive([&] { return reinit.size() == 1 && rig.service().isInitialized(); });
    QCOMPARE(rig.probe.endpointTests.value(0), QString("primary.test"));
    QCOMPARE(reinit.size(), 1);
    QCOMPARE(rig.service().raceCount(), 2);
  }

  void aManualOverrideRestartsFailoverForThatRegion() {
    Rig rig;
    rig.probe.quick = {{"primary.test", {true, 0ms}}, {"cover1.test", {true, 0ms}}};
    rig.initialize();
    QSignalSpy reinit(&rig.service(), &FailoverService::reinitializeRequested);
    auto set = rig.service().setManualRegionOverride(UserRegion::china);
    QCOMPARE(reinit.size(), 1);
    QVERIFY(!rig.service().isInitialized());
    QCOMPARE(rig.prefs.getString("manual_region_override"), std::optional<QString>("china"));
    QCOMPARE(rig.initialize(), QString("primary.test"));  // the remembered host goes first
    QCOMPARE(rig.service().userRegion(), UserRegion::china);
    // Choosing "other" removes the key instead of storing the name, and it still asks for a
    // restart, hence the second signal.
    auto clear = rig.service().setManualRegionOverride(UserRegion::other);
    QVERIFY(!rig.prefs.containsKey("manual_region_override"));
    QCOMPARE(reinit.size(), 2);
  }

  void aRequestMadeOneSecondAfterStartWaitsForTheGateWhileFailoverHangs() {
    Rig rig;
    // The race gives up after 5 s and the first endpoint probe takes another 60 s, so failover
    // cannot be what opens the gate at 4 s.
    for (const QString& host : kHosts) rig.probe.quick.insert(host, {true, 60s});
    rig.probe.endpoint.insert("primary.test", {true, 60s});
    brelmx::testing::MemorySecretStore secrets;
    brelmx::RestApiClient client(rig.service(), secrets, "https://primary.test", rig.clock);
    qint64 sentAt = -1;
    brelmx::Logger::setSink([&](brelmx::Logger::Level, const QString& module, const QString& line) {
      // Keeps the time of the first GET line; -1 means that nothing has been sent yet.
      if (module == "RestApiClient" && line.startsWith("GET ") && sentAt < 0) sentAt = rig.clock.monotonicMs();
    });
    auto init = client.initialize();
    QVERIFY(!client.isGateOpen());
    rig.clock.advance(1s);
    auto request = [](brelmx::RestApiClient& c) -> QCoro::Task<void> {
      try {
        co_await c.get("/servers");
      } catch (const std::exception&) {
        // Where it was sent does not answer; only the moment it left counts.
      }
    }(client);
    // The gate counts from the client's start, not from the request: 1000 + 2900 = 3900 ms is
    // still closed, and 100 ms later it opens. The request made at 1000 ms has then waited 3 s.
    rig.clock.advance(2900ms);
    QCOMPARE(sentAt, -1);
    QVERIFY(!client.isGateOpen());
    rig.clock.advance(100ms);
    QVERIFY(client.isGateOpen());
    QCOMPARE(sentAt, 4000);
    client.setTimeouts({1ms, 1ms, 1ms});
    // Failover is run to its end while the client and the rig that the tasks refer to still exist.
    rig.drive([&] { return rig.service().isInitialized(); }, 200s);
    // The sink holds references to this function's locals, so it is removed before they go.
    brelmx::Logger::setSink({});
  }
};

BRELM_QTEST_GUILESS_MAIN(FailoverServiceTest)

#include "failover_service_test.moc"

}  // namespace BRELM_TEST_FILE
