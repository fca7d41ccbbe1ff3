/*
 * Reads system status and uptime through the status client and checks what it keeps between
 * fetches. Each page that reads well becomes the last status and is the base for comparing the
 * next one; from that comparison come the signals for new incidents and the console lines for
 * resolved ones. A page that fails changes neither the last status nor that base. Every test makes
 * a fresh service, because this memory lives in the service, while the server rig is shared and
 * reset in init.
 */
#include <QSignalSpy>
#include <QtTest>

#include "features/support/status/status_service.h"
#include "support_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::runToEnd;
using Json = nlohmann::json;

namespace {

// The id is what ties an incident to the one on an earlier page; title and status may differ
// between pages. Both times are fixed and no updates are included.
Json incident(const char* id, const char* title, const char* status) {
  return Json{{"id", id},
              {"title", title},
              {"status", status},
              {"created_at", "2026-12-01T07:00:00Z"},
              {"updated_at", "2026-12-01T08:00:00Z"}};
}

// Wraps the incidents in the "data" envelope. The overall level is fixed to degraded, so tests
// using it should look at incidents, not at the level.
Json page(Json incidents) { return Json{{"data", {{"overall", "degraded"}, {"incidents", std::move(incidents)}}}}; }

}  // namespace

// The status client over the devserver's status routes and scripted pages.
class StatusServiceTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_rig;

 private slots:
  void init() {
    m_rig.stack.server.request("DELETE", "/__dev/fail");
    m_rig.clearLog();
    m_rig.console.clear();
  }

  void readsTheSeededPage() {
    StatusService service(m_rig.stack.client);
    const SystemStatus status = runToEnd(service.fetchStatus());
    QCOMPARE(status.overall, StatusLevel::degraded);
    QCOMPARE(status.regions.size(), 4);
    // A region without a load figure keeps an empty optional; 0 would read as an idle region.
    QCOMPARE(status.regions.at(2).loadPercent, std::optional<qint64>());
    QCOMPARE(status.incidents.first().updates.first().message,
             QStringLiteral("A fix is out; we are watching the servers."));
    QCOMPARE(service.overallStatusMessage(), QStringLiteral("Some systems experiencing issues"));
    const std::optional<UptimeStats> uptime = runToEnd(service.getUptimeStats());
    QVERIFY(uptime);
    QCOMPARE(uptime->formattedUptime(), QStringLiteral("99.96%"));
    // getUptimeStats was called without an argument, so 90 days is its default span.
    QCOMPARE(m_rig.queriesTo("/api/v1/status/uptime").first().queryItemValue(QStringLiteral("days")),
             QStringLiteral("90"));
  }

  // New incidents are published once; one that is now resolved gets a line with its earlier
  // title; one that has left the list gets nothing.
  void followsTheIncidentSequence() {
    StatusService service(m_rig.stack.client);
    QSignalSpy published(&service, &StatusService::newIncident);
    m_rig.script("GET", "/api/v1/status", 200,
                 page(Json::array({incident("a", "Slow Frankfurt", "investigating"),
                                   incident("b", "Payments delayed", "monitoring")})));
    runToEnd(service.fetchStatus());
    // The first page only sets the base: its two incidents are not announced, though the service
    // had not seen them before.
    QCOMPARE(published.count(), 0);
    // Same id as before under a new title. The resolved line below must still say "Slow
    // Frankfurt", the title from the earlier page.
    Json resolved = incident("a", "Frankfurt back to normal", "resolved");
    m_rig.script("GET", "/api/v1/status", 200,
                 page(Json::array({resolved, incident("c", "Tokyo maintenance", "identified"),
                                   incident("d", "Old outage", "resolved")})));
    runToEnd(service.fetchStatus());
    QCOMPARE(published.count(), 2);
    QCOMPARE(published.at(0).at(0).value<Incident>().id, QStringLiteral("c"));
    // An incident that is already resolved when first seen is still published as new, and it gets
    // no resolved line, since no earlier open state is known for it.
    QCOMPARE(published.at(1).at(0).value<Incident>().id, QStringLiteral("d"));
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("StatusService: New incident: ")),
             QStringList({QStringLiteral("StatusService: New incident: Tokyo maintenance"),
                          QStringLiteral("StatusService: New incident: Old outage")}));
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("StatusService: Incident resolved: ")),
             QStringList({QStringLiteral("StatusService: Incident resolved: Slow Frankfurt")}));
  }

  // A failed or unreadable page keeps the last status; a first failure gives the placeholder.
  void keepsTheLastStatusThroughFailures() {
    StatusService service(m_rig.stack.client);
    QSignalSpy updates(&service, &StatusService::statusUpdated);
    m_rig.script("GET", "/api/v1/status", 500, Json{{"detail", "down"}});
    const SystemStatus placeholder = runToEnd(service.fetchStatus());
    QCOMPARE(placeholder.overall, StatusLevel::operational);
    QVERIFY(placeholder.incidents.isEmpty());
    // The placeholder is only returned, not stored: no last status exists and no update is
    // signalled.
    QVERIFY(!service.lastStatus());
    QCOMPARE(updates.count(), 0);

    m_rig.script("GET", "/api/v1/status", 200, page(Json::array({incident("a", "First", "investigating")})));
    runToEnd(service.fetchStatus());
    Json halfRead = page(Json::array({incident("z", "Never seen", "investigating")}));
    // The load 45.5 is not a whole number, so the entire page is refused, including the incident
    // "z" that would have read well.
    halfRead["data"]["regions"] = Json::array({{{"name", "DE"}, {"code", "DE"}, {"load_percent", 45.5}}});
    m_rig.script("GET", "/api/v1/status", 200, halfRead);
    const SystemStatus kept = runToEnd(service.fetchStatus());
    QCOMPARE(kept.incidents.first().id, QStringLiteral("a"));
    // One line for the 500 and one for the half-read page; the console is not cleared between
    // them.
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("StatusService: Failed to fetch status: ")).size(), 2);
    // Only the good page in the middle counted as an update.
    QCOMPARE(updates.count(), 1);

    // The next good page is compared with the last one read, not with the half-read one.
    QSignalSpy published(&service, &StatusService::newIncident);
    m_rig.script("GET", "/api/v1/status", 200, page(Json::array({incident("a", "First", "investigating")})));
    runToEnd(service.fetchStatus());
    // Had the half-read page become the base, "a" would be missing from it and would be published
    // as new here.
    QCOMPARE(published.count(), 0);
  }

  void readsEnvelopesOfAnyShape_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::newRow("wrapped") << QByteArray(R"({"data":{"overall":"maintenance"}})");
    QTest::newRow("bare") << QByteArray(R"({"overall":"maintenance"})");
    // "data" is unwrapped only when it holds an object; with null or a list there, the fields are
    // read from the outer level.
    QTest::newRow("data null") << QByteArray(R"({"data":null,"overall":"maintenance"})");
    QTest::newRow("data list") << QByteArray(R"({"data":[1],"overall":"maintenance"})");
  }
  void readsEnvelopesOfAnyShape() {
    QFETCH(QByteArray, answer);
    StatusService service(m_rig.stack.client);
    m_rig.script("GET", "/api/v1/status", 200, Json::parse(answer.toStdString()));
    QCOMPARE(runToEnd(service.fetchStatus()).overall, StatusLevel::maintenance);
    QCOMPARE(service.overallStatusMessage(), QStringLiteral("Scheduled maintenance in progress"));
  }

  void givesNoUptimeOnFailure() {
    StatusService service(m_rig.stack.client);
    // The status is 200, but the count is text and not a number, so the whole answer is given up
    // and the result is empty.
    m_rig.script("GET", "/api/v1/status/uptime", 200, Json{{"data", {{"total_incidents", "3"}}}});
    QVERIFY(!runToEnd(service.getUptimeStats()));
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("StatusService: Failed to fetch uptime stats: ")).size(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(StatusServiceTest)

#include "status_service_test.moc"

}  // namespace BRELM_TEST_FILE
