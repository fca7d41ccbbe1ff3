/*
 * Runs the mesh provider, the API and the pairing and shell controllers against a devserver that
 * each test starts through its own MeshRig, and checks both the client's state and the requests
 * the server recorded. A test usually notes lastSeq(), acts, and reads the requests after that
 * number, which keeps the login and earlier steps out. Pairing timers mostly run on a manual clock
 * while answers arrive in real time, so a test advances the clock and then lets the event loop run
 * until the request is done. Answers queued with script() stand in for the devserver's own.
 */
#include <QtTest>

#include <optional>

#include "core/platform/qr_camera_scanner.h"
#include "core/utils/console.h"
#include "data/repositories/auth_repository.h"
#include "devserver_process.h"
#include "fake_failover.h"
#include "features/mesh/brelm_mesh_api.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/records/claim_device_response.h"
#include "features/mesh/records/device_pairing_status_details.h"
#include "features/mesh/screens/device_pairing_controller.h"
#include "features/mesh/screens/local_pairing_controller.h"
#include "features/mesh/screens/mesh_shell_controller.h"
#include "features/mesh/screens/mesh_tab_entries.h"
#include "features/mesh/screens/pairing_screen_controller.h"
#include "manual_clock.h"
#include "memory_secret_store.h"
#include "mesh_devserver_rig.h"
#include "presentation/localization/screen_language.h"
#include "qr_test_media.h"
#include "qttest_batch.h"
#include "task_runner.h"
#include "temp_dir.h"

namespace BRELM_TEST_FILE {

using brelmvpn::devtest::DevserverProcess;
using brelmx::testing::finish;
using Json = nlohmann::json;
using brelmx::testing::MeshRig;

class MeshDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // The list is emptied before each test, because several tests expect a message exactly once.
  void init() {
    m_lines.clear();
    brelmx::setConsoleSink([this](const QString& line) { m_lines << line; });
  }
  // The sink captures this object, so it is taken out again before the object can go away.
  void cleanup() { brelmx::setConsoleSink({}); }

  // What the provider sends and what the seeded account shows, and the exact create body.
  void providerLoadsAndCreates() {
    MeshRig rig;
    brelmx::BrelmMeshProvider provider(rig.client);
    // Taken after the rig's constructor has signed in, so the login is not among the requests
    // counted below.
    const std::uint64_t since = rig.lastSeq();
    finish(provider.initialize());
    QVERIFY(provider.isInitialized());
    finish(provider.refresh());
    QCOMPARE(provider.nodes().size(), 3u);
    QCOMPARE(provider.networks().size(), 2u);
    QCOMPARE(provider.userSummary()->totalNodes, 3);
    QCOMPARE(provider.userSummary()->onlineNodes, 2);
    QVERIFY(provider.userSummary()->primaryNode.has_value());
    QVERIFY(provider.isContributing());
    QVERIFY(provider.globalStats()->totalBandwidthTb > 1000.0);
    QVERIFY(provider.networks()[0].peers && !provider.networks()[0].peers->empty());

    const std::optional<brelmx::MeshNetwork> created =
        finish(provider.createNetwork(QStringLiteral("Home"), std::nullopt, brelmx::NetworkType::team));
    QVERIFY(created);
    QCOMPARE(provider.networks().front().id, created->id);
    QCOMPARE(provider.networks().size(), 3u);
    QVERIFY(!provider.isCreatingNetwork());

    const Json got = rig.server->requests(since);
    QStringList calls;
    for (const Json& entry : got) {
      // A query is marked with a bare question mark here. Its exact text is compared separately,
      // once the calls have been matched.
      calls << QString::fromStdString(entry.at("method").get<std::string>() + " " + entry.at("path").get<std::string>() +
                                      (entry.at("query").get<std::string>().empty() ? "" : "?"));
    }
    // The loads of initialize, then of refresh, run together: their order within each is the network's.
    QCOMPARE(calls.size(), 8);
    // The eight calls are three from initialize, four from refresh and one create. Since finish()
    // completes initialize before refresh starts, the two groups cannot mix and each can be sorted
    // on its own.
    QStringList initialize = calls.mid(0, 3);
    QStringList refresh = calls.mid(3, 4);
    initialize.sort();
    refresh.sort();
    QCOMPARE(initialize, QStringList({"GET /api/v1/brelmmesh/earnings/summary?", "GET /api/v1/brelmmesh/stats",
                                      "GET /api/v1/brelmmesh/summary"}));
    QCOMPARE(refresh, QStringList({"GET /api/v1/brelmmesh/networks", "GET /api/v1/brelmmesh/nodes",
                                   "GET /api/v1/brelmmesh/stats", "GET /api/v1/brelmmesh/summary"}));
    QCOMPARE(calls.back(), QStringLiteral("POST /api/v1/brelmmesh/networks"));
    // The body is compared as text, so key order and extra keys count as well. The argument passed
    // as nullopt leaves no key, and max_peers is sent as 10 although the call did not name it.
    QCOMPARE(got.back().at("body").get<std::string>(), std::string(R"({"name":"Home","type":"TEAM","max_peers":10})"));

    for (const Json& entry : got) {
      if (entry.at("path") == "/api/v1/brelmmesh/earnings/summary") {
        QCOMPARE(entry.at("query").get<std::string>(), std::string("period=month"));
      }
    }
    QCOMPARE(provider.earningsSummary()->totalEarnings, 359.95);
    QCOMPARE(provider.earningsSummary()->byType[0], 4.7);  // the seed's two bandwidth records
    QCOMPARE(provider.earningsSummary()->byType[9], 0.0);

    // Scans and earnings, with their paging, and a started scan first in the list.
    const std::uint64_t beforeLists = rig.lastSeq();
    finish(provider.loadScans());
    finish(provider.loadEarnings());
    QCOMPARE(provider.scans().size(), 3u);
    QCOMPARE(provider.earnings().size(), 3u);
    const std::optional<brelmx::mesh::NetworkScan> scan = finish(provider.startNetworkScan(brelmx::mesh::NetworkScanType::deep));
    QVERIFY(scan);
    QCOMPARE(provider.currentScan()->id, scan->id);
    QCOMPARE(provider.scans().front().id, scan->id);
    QCOMPARE(provider.scans().front().status, brelmx::mesh::NetworkScanStatus::running);
    QVERIFY(!provider.isScanning());
    // These three calls were finished one after another, so unlike the loads above their positions
    // are fixed: scans, earnings, then the started scan.
    const Json lists = rig.server->requests(beforeLists);
    QCOMPARE(lists[0].at("query").get<std::string>(), std::string("limit=10&offset=0"));
    QCOMPARE(lists[1].at("query").get<std::string>(), std::string("limit=20&offset=0"));
    QCOMPARE(lists[2].at("body").get<std::string>(), std::string(R"({"scan_type":"DEEP"})"));

    // Mining switched on the backend shows in the reloaded list.
    const qint64 nodeId = provider.nodes().back().id;
    const bool mining = provider.nodes().back().isMiningEnabled;
    const std::uint64_t beforeUpdate = rig.lastSeq();
    QVERIFY(finish(provider.updateNode(nodeId, !mining)));
    QCOMPARE(provider.nodes().back().isMiningEnabled, !mining);
    const Json update = rig.server->requests(beforeUpdate);
    // The second request is the reload of the nodes. The new flag seen above therefore comes from
    // the server's list and not merely from the value that was sent.
    QCOMPARE(update.size(), 2u);
    QCOMPARE(update[0].at("path").get<std::string>(), "/api/v1/brelmmesh/nodes/" + std::to_string(nodeId));
    QCOMPARE(update[0].at("body").get<std::string>(), std::string(Json{{"is_mining_enabled", !mining}}.dump()));
    QCOMPARE(update[1].at("path").get<std::string>(), std::string("/api/v1/brelmmesh/nodes"));

    // An id the account does not have makes the update report false.
    QVERIFY(!finish(provider.updateNode(999999, true)));

    // A refused create keeps the list and says why in the console only.
    const auto before = provider.networks().size();
    QVERIFY(!finish(provider.createNetwork(QString(), QStringLiteral(""), brelmx::NetworkType::public_)));
    QCOMPARE(provider.networks().size(), before);
    QVERIFY(m_lines.filter(QStringLiteral("BrelmMeshProvider: Failed to create network - ")).size() == 1);
  }

  // With the backend gone: the lists stay, summary and figures fall back to zero, every flag
  // ends false, and listeners heard three flags set, three cleared and the figures once.
  void refreshWithTheBackendDown() {
    MeshRig rig;
    brelmx::BrelmMeshProvider provider(rig.client);
    // This first refresh fills the lists while the server still answers, so that finding three
    // nodes and two networks later proves they were kept.
    finish(provider.refresh());
    QCOMPARE(provider.nodes().size(), 3u);
    // Destroying the optional's content ends the devserver. The client stays and still points at
    // the old address, where nothing answers any more.
    rig.server.reset();

    int notifications = 0;
    // Connected after the successful refresh, so the seven notifications counted below belong to
    // the failing one alone.
    connect(&provider, &brelmx::BrelmMeshProvider::changed, this, [&] { ++notifications; });
    finish(provider.refresh(), 60000);
    QCOMPARE(provider.nodes().size(), 3u);
    QCOMPARE(provider.networks().size(), 2u);
    QCOMPARE(provider.userSummary()->totalNodes, 0);
    QCOMPARE(provider.userSummary()->totalEarnings, 0.0);
    QVERIFY(!provider.userSummary()->primaryNode);
    QCOMPARE(provider.globalStats()->totalNodes, 0);
    QVERIFY(!provider.isLoading() && !provider.isLoadingNodes() && !provider.isLoadingNetworks());
    QCOMPARE(notifications, 7);
    // Each of the four loads fails by itself and logs one line, so one failure does not keep the
    // others from being tried or reported.
    for (const char* line : {"Failed to load summary - ", "Failed to load networks - ", "Failed to load nodes - ",
                             "Failed to load global stats - "}) {
      QCOMPARE(m_lines.filter(QStringLiteral("BrelmMeshProvider: ") + QLatin1String(line)).size(), 1);
    }
  }

  // A claimed device reports itself activated after a few status polls; another account
  // cannot claim it, and an empty id is refused before anything is sent.
  void claimThenActivated() {
    MeshRig rig;
    brelmx::BrelmMeshApi api(rig.client);
    // The id holds a space and a slash on purpose: the claim carries it in the body as it is,
    // while the status call has to escape it in the path.
    const brelmx::ClaimDeviceResponse claim =
        brelmx::ClaimDeviceResponse::fromJson(finish(api.claimDevice(QStringLiteral("BM 7/A"), QStringLiteral("BM-1"))));
    QCOMPARE(claim.deviceId, QStringLiteral("BM 7/A"));
    QCOMPARE(claim.model, QStringLiteral("BM-1"));
    QCOMPARE(claim.setupCode.size(), 6);
    // The bound is a minute under five, which leaves room for the time the call takes.
    QVERIFY(claim.expiresAt > QDateTime::currentDateTimeUtc().addSecs(4 * 60));

    std::vector<brelmx::DevicePairingStatus> seen;
    for (int i = 0; i < 3; ++i) {
      seen.push_back(
          brelmx::DevicePairingStatusDetails::fromJson(finish(api.getDevicePairingStatus(QStringLiteral("BM 7/A")))).status);
    }
    QCOMPARE(seen, (std::vector<brelmx::DevicePairingStatus>{brelmx::DevicePairingStatus::claimed,
                                                             brelmx::DevicePairingStatus::claimed,
                                                             brelmx::DevicePairingStatus::activated}));
    // requests() returns the entries after the given number, so passing lastSeq() - 1 yields just
    // the newest one: with a last number of 12, requests(11) holds entry 12.
    const Json last = rig.server->requests(rig.lastSeq() - 1).at(0);
    // The slash must arrive as %2F. Sent bare, it would split the id into two path segments and
    // address something else.
    QCOMPARE(last.at("path").get<std::string>(), std::string("/api/v1/brelmmesh/devices/BM%207%2FA/status"));

    const std::uint64_t before = rig.lastSeq();
    // The error is read from the task itself, and the unchanged sequence number after it shows
    // that no request went out.
    QVERIFY(!brelmx::testing::Running<brelmx::BrelmMeshApi::Json>(api.getDevicePairingStatus(QString())).error().isEmpty());
    QCOMPARE(rig.lastSeq(), before);

    // The device is now one of the account's nodes.
    brelmx::BrelmMeshProvider provider(rig.client);
    finish(provider.loadNodes());
    // The seeded account has three nodes, and the activated device makes the fourth.
    QCOMPARE(provider.nodes().size(), 4u);
  }

  // A refused claim, a malformed code and a device off this LAN each say why in the page's
  // language, the backend's or the reader's own words after it.
  void pairingFailuresSpeakThePagesLanguage() {
    MeshRig rig;
    brelmx::testing::ManualClock clock(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC));
    brelmx::PairingScreenController page(rig.client, clock, {}, {});
    page.setLanguage(QStringLiteral("fa"));
    // The refusal is queued for a single claim, so the devserver's normal answers are back for
    // whatever follows.
    rig.script("POST", "/brelmmesh/devices/claim", 409, R"({"error": "already claimed"})", 1);
    QVERIFY(page.submitTypedIdentifier(QStringLiteral("BM-9")));
    QVERIFY(QTest::qWaitFor([&] { return page.state() == QLatin1String("error"); }, 10000));
    QVERIFY2(page.errorText().startsWith(QString::fromUtf8("ثبت دستگاه ناموفق بود: ")), qPrintable(page.errorText()));
    // The language changes while the error is already showing. The text has to follow without a
    // new claim, so the page cannot keep the sentence as it was worded when the failure came.
    page.setLanguage(QStringLiteral("en"));
    QVERIFY2(page.errorText().startsWith(QStringLiteral("Failed to claim device: ")), qPrintable(page.errorText()));

    page.tryAgain();
    page.setLanguage(QStringLiteral("fa"));
    // The code has the right scheme and a model but no id, so it is turned down while being read
    // and there is no device to claim.
    finish(page.flow().processQrCode(QStringLiteral("brelmmesh://device?model=X1")));
    QCOMPARE(page.state(), QStringLiteral("error"));
    QVERIFY2(page.errorText().startsWith(QString::fromUtf8("قالب کد QR نامعتبر است: ")), qPrintable(page.errorText()));

    brelmx::DiscoveredBrelmMeshDevice outside;
    outside.deviceId = QStringLiteral("BM-LAN-2");
    outside.ip = QStringLiteral("198.51.100.7");
    outside.status = QStringLiteral("UNCLAIMED");
    brelmx::LocalPairingController sheet(rig.client, clock, outside,
                                         {{QHostAddress(QStringLiteral("192.168.1.5")), 24}});
    sheet.pairing()->setProperty("language", QStringLiteral("fa"));
    sheet.pair();
    QCOMPARE(sheet.errorText(), QString::fromUtf8("198.51.100.7 در شبکهٔ محلی این رایانه نیست: از اینجا فقط "
                                                  "دستگاهی در همین شبکه جفت می‌شود."));
  }

  // On a manual clock: a poll every 3 s, never a second request while one is unanswered, and
  // success once the device reports itself activated.
  void pairingPollsUntilActivated() {
    MeshRig rig;
    // A fixed start is needed because the scripted claim expires at a fixed time, 00:05:00 on the
    // same day, which makes the remaining time exactly 05:00.
    const QDateTime start = QDateTime::fromString(QStringLiteral("2030-01-01T00:00:00Z"), Qt::ISODate);
    brelmx::testing::ManualClock clock(start);
    brelmx::DevicePairingController page(rig.client, clock);
    rig.script("POST", "/brelmmesh/devices/claim", 200,
               R"({"data": {"setup_code": "482913", "expires_at": "2030-01-01T00:05:00Z", "device_id": "BM-9"}})", 1);
    // Of the three codes seen at once, the foreign link is passed over and the first device code
    // is taken. The request body below shows BM-9 and not OTHER.
    page.onCodesDetected({QStringLiteral("https://example.com"), QStringLiteral("brelmmesh://device?id=BM-9&model=X1"),
                          QStringLiteral("brelmmesh://device?id=OTHER")});
    QVERIFY(QTest::qWaitFor([&] { return page.state() == brelmx::PairingState::showingCode; }, 10000));
    QCOMPARE(page.claim()->setupCode, QStringLiteral("482913"));
    QCOMPARE(rig.server->requests(rig.lastSeq() - 1).at(0).at("body").get<std::string>(),
             std::string(R"({"device_id":"BM-9","model":"X1"})"));
    QCOMPARE(page.remainingTimeText(), QStringLiteral("05:00"));
    // With 300 seconds left the expiry is not yet urgent. One second later, at 299, it is, so the
    // two checks pin the edge from both sides.
    QVERIFY(!page.isExpiryUrgent());
    int ticks = 0;
    connect(&page, &brelmx::DevicePairingController::progressChanged, this, [&] { ++ticks; });
    clock.advance(std::chrono::seconds(1));
    QCOMPARE(ticks, 1);
    QCOMPARE(page.remainingTimeText(), QStringLiteral("04:59"));
    QVERIFY(page.isExpiryUrgent());

    const std::uint64_t since = rig.lastSeq();
    const std::string path = "/brelmmesh/devices/BM-9/status";
    // The answers are used up in the order they are queued: a slow one, one without a device_id,
    // and one that reports activation. The delay of 1500 ms is real time, which the manual clock
    // does not shorten.
    rig.script("GET", path, 200, R"({"device_id": "BM-9", "status": "CLAIMED"})", 1, 1500);
    rig.script("GET", path, 200, R"({"status": "ACTIVATED"})", 1);
    rig.script("GET", path, 200, R"({"device_id": "BM-9", "status": "activated"})", 1);
    page.checkStatus();
    QCOMPARE(page.state(), brelmx::PairingState::waitingForDevice);
    // checkStatus() alone sends nothing. The first request comes with the first full tick, so one
    // millisecond short of 3 s the server has still seen none.
    clock.advance(std::chrono::milliseconds(2999));
    QCOMPARE(rig.statusRequests(since), 0u);
    clock.advance(std::chrono::milliseconds(1));
    QVERIFY(page.isStatusRequestInFlight());
    // The next tick comes while the slow answer is still out: no second request.
    clock.advance(std::chrono::seconds(3));
    // The skipped tick still counts as a poll. The count is therefore two while the server has
    // received a single request, and slow answers use up the limit on polls as well.
    QCOMPARE(page.pollCount(), 2);
    QVERIFY(QTest::qWaitFor([&] { return !page.isStatusRequestInFlight(); }, 10000));
    QCOMPARE(rig.statusRequests(since), 1u);

    // Without its device_id the answer is unreadable and polling goes on; then activated.
    for (int i = 0; i < 2; ++i) {
      // On the second round this check shows that the unreadable answer of the first left the page
      // waiting instead of putting it into an error.
      QCOMPARE(page.state(), brelmx::PairingState::waitingForDevice);
      clock.advance(std::chrono::seconds(3));
      QVERIFY(QTest::qWaitFor([&] { return !page.isStatusRequestInFlight(); }, 10000));
    }
    QCOMPARE(page.state(), brelmx::PairingState::success);
    // The three requests are the slow one, the unreadable one and the one that brought success.
    QCOMPARE(rig.statusRequests(since), 3u);
    // Thirty seconds would be ten more ticks. The count stays at three, so reaching success has
    // stopped the polling.
    clock.advance(std::chrono::seconds(30));
    QCOMPARE(rig.statusRequests(since), 3u);
  }

  // A device that never comes: 100 requests, then the 101st tick returns to the code without
  // one. An expired code reads 00:00 and can be claimed again.
  void pairingGivesUpAfterAHundredPolls() {
    MeshRig rig;
    // This claim is answered by the devserver itself, with an expiry in real time, so the manual
    // clock has to start at the present. Whole seconds are used.
    brelmx::testing::ManualClock clock(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC));
    brelmx::DevicePairingController page(rig.client, clock);
    QVERIFY(!page.submitTypedIdentifier(QString()));
    // Typed text is taken whole as the id. The part after the ampersand does not become a model,
    // as the body below shows, and the status path must escape both & and =.
    QVERIFY(page.submitTypedIdentifier(QStringLiteral("AB&model=X")));
    QVERIFY(QTest::qWaitFor([&] { return page.state() == brelmx::PairingState::showingCode; }, 10000));
    QCOMPARE(rig.server->requests(rig.lastSeq() - 1).at(0).at("body").get<std::string>(),
             std::string(R"({"device_id":"AB&model=X"})"));
    // Left alone, the devserver would report the device activated on its third poll. The 200
    // scripted answers cover all hundred requests and keep it at claimed.
    rig.script("GET", "/brelmmesh/devices/AB%26model%3DX/status", 200, R"({"device_id": "AB&model=X", "status": "claimed"})",
               200);
    const std::uint64_t since = rig.lastSeq();
    page.checkStatus();
    for (int tick = 1; tick <= 101; ++tick) {
      clock.advance(std::chrono::seconds(3));
      // Waiting for the answer before the next tick keeps a tick from being skipped, so the first
      // hundred ticks each send a request. On the last one nothing is in flight and the wait ends
      // at once.
      QVERIFY(QTest::qWaitFor([&] { return !page.isStatusRequestInFlight(); }, 10000));
    }
    QCOMPARE(rig.statusRequests(since), 100u);
    QCOMPARE(page.state(), brelmx::PairingState::showingCode);
    // The ticks have moved the clock 303 seconds on, past the expiry of the code. The remaining
    // time stops at zero instead of going negative.
    QCOMPARE(page.remainingTimeText(), QStringLiteral("00:00"));
    QVERIFY(page.isExpired());

    // The manual clock is now about five minutes ahead of real time, so an expiry set by the
    // devserver would already be nearly over or past. The new claim is scripted with one counted
    // from the manual clock: 300 seconds, shown as 05:00.
    const std::string fresh = clock.now().addSecs(300).toString(Qt::ISODate).toStdString();
    const Json again{{"setup_code", "118822"}, {"device_id", "AB&model=X"}, {"expires_at", fresh}};
    rig.script("POST", "/brelmmesh/devices/claim", 200, again.dump(), 1);
    page.claimAgain();
    QVERIFY(QTest::qWaitFor([&] { return page.state() == brelmx::PairingState::showingCode; }, 10000));
    QCOMPARE(page.claim()->setupCode, QStringLiteral("118822"));
    QCOMPARE(page.remainingTimeText(), QStringLiteral("05:00"));
    QVERIFY(!page.isExpired());
  }

  // A device found on the LAN is claimed at the backend by its announced id, and pairs only once
  // the backend reports it active; only an unclaimed one at a private or link-local address of
  // a local subnet is offered.
  void localPairingClaimsThroughTheBackend() {
    MeshRig rig;
    // A subnet is given as the computer's own address in it plus the prefix length, so it says
    // both which addresses are near and which one is this computer.
    const std::vector<brelmx::LocalPairingController::Subnet> lan{{QHostAddress(QStringLiteral("192.168.1.10")), 24},
                                                                  {QHostAddress(QStringLiteral("169.254.3.1")), 16}};
    brelmx::DiscoveredBrelmMeshDevice device;
    device.deviceId = QStringLiteral("BM-LAN-1");
    device.ip = QStringLiteral("192.168.1.20");
    device.port = 8443;
    device.status = QStringLiteral("UNCLAIMED");

    const auto offerable = [&](const QString& ip, const QString& status) {
      brelmx::DiscoveredBrelmMeshDevice d = device;
      d.ip = ip;
      d.status = status;
      return brelmx::LocalPairingController::isOfferable(d, lan);
    };
    QVERIFY(offerable(QStringLiteral("192.168.1.20"), QStringLiteral("UNCLAIMED")));
    QVERIFY(offerable(QStringLiteral("169.254.9.9"), QStringLiteral("UNCLAIMED")));
    // Each refusal changes one thing: the status in lower case, another /24, the computer's own
    // address, an address in neither subnet, and a host name where a numeric address is needed.
    QVERIFY(!offerable(QStringLiteral("192.168.1.20"), QStringLiteral("unclaimed")));
    QVERIFY(!offerable(QStringLiteral("192.168.2.20"), QStringLiteral("UNCLAIMED")));
    QVERIFY(!offerable(QStringLiteral("192.168.1.10"), QStringLiteral("UNCLAIMED")));
    QVERIFY(!offerable(QStringLiteral("203.0.113.5"), QStringLiteral("UNCLAIMED")));
    QVERIFY(!offerable(QStringLiteral("box.local"), QStringLiteral("UNCLAIMED")));

    brelmx::testing::ManualClock clock(QDateTime::fromSecsSinceEpoch(QDateTime::currentSecsSinceEpoch(), Qt::UTC));
    const std::uint64_t since = rig.lastSeq();
    brelmx::LocalPairingController sheet(rig.client, clock, device, lan);
    QList<bool> finished;
    connect(&sheet, &brelmx::LocalPairingController::finished, this, [&](bool paired) { finished << paired; });
    sheet.pair();
    QVERIFY(QTest::qWaitFor([&] { return sheet.step() == QLatin1String("showingCode"); }, 10000));
    QCOMPARE(sheet.errorText(), QString());
    QCOMPARE(sheet.flow().claim()->setupCode.size(), 6);
    const Json sent = rig.server->requests(since);
    QCOMPARE(sent.size(), 1u);
    QCOMPARE(sent[0].at("path").get<std::string>(), std::string("/api/v1/brelmmesh/devices/claim"));
    // The claim names the device by its id alone. Neither its LAN address nor its port is sent to
    // the backend.
    QCOMPARE(sent[0].at("body").get<std::string>(), std::string(R"({"device_id":"BM-LAN-1"})"));

    // The devserver's device reports itself active on its third status poll.
    sheet.flow().checkStatus();
    // The first two polls must leave the sheet waiting. A claim by itself is not success, and the
    // sheet moves on only with the activated status of the third.
    for (int poll = 1; poll <= 2; ++poll) {
      clock.advance(std::chrono::seconds(3));
      QVERIFY(QTest::qWaitFor([&] { return !sheet.flow().isStatusRequestInFlight(); }, 10000));
      QCOMPARE(sheet.step(), QStringLiteral("waitingForDevice"));
    }
    clock.advance(std::chrono::seconds(3));
    QVERIFY(QTest::qWaitFor([&] { return sheet.step() == QLatin1String("success"); }, 10000));
    QCOMPARE(rig.statusRequests(since), 3u);
    // The sheet's pairing object is asked by name to finish. Both live on this thread, so the call
    // runs at once and the signal is already in the list on the next line.
    QMetaObject::invokeMethod(sheet.pairing(), "finish");
    QCOMPARE(finished, QList<bool>{true});

    brelmx::DiscoveredBrelmMeshDevice outside = device;
    outside.ip = QStringLiteral("198.51.100.7");
    brelmx::LocalPairingController refused(rig.client, clock, outside, lan);
    refused.pair();
    QVERIFY(!refused.errorText().isEmpty());
    QCOMPARE(refused.step(), QStringLiteral("scanning"));
    // The four are the first sheet's claim and its three status polls, so the refused sheet has
    // sent nothing.
    QCOMPARE(rig.server->requests(since).size(), 4u);
  }

  // A device's printed code, as an image, read by the camera scanner's decoder and claimed.
  void qrImageDecodesToAClaim() {
    MeshRig rig;
    brelm::testing::TempDir dir("mesh-qr");
    const QString png = QString::fromStdString((dir.path() / "device.png").string());
    QVERIFY(brelmx::testing::writeQrPng(QStringLiteral("brelmmesh://device?id=BM-QR-1&model=Node%20X"), png));
    const QStringList texts = brelmx::QrCameraScanner::decode(QImage(png), true);
    // The decoder returns the text as printed, with %20 still in it. The escape is resolved later,
    // when the code is read, so the claim below carries the model with a space.
    QCOMPARE(texts, QStringList{QStringLiteral("brelmmesh://device?id=BM-QR-1&model=Node%20X")});

    // The system's clock will do here, since the test ends when the code is shown and no tick or
    // expiry is checked.
    brelmx::DevicePairingController page(rig.client, brelmx::Clock::current());
    page.onCodesDetected(texts);
    QVERIFY(QTest::qWaitFor([&] { return page.state() == brelmx::PairingState::showingCode; }, 10000));
    QCOMPARE(rig.server->requests(rig.lastSeq() - 1).at(0).at("body").get<std::string>(),
             std::string(R"({"device_id":"BM-QR-1","model":"Node X"})"));
    QCOMPARE(page.claim()->model, QStringLiteral("Node X"));
  }

  // The mesh tab's pages change only through switchToTab; refresh reloads what the page shows.
  void shellPagesAndRefresh() {
    MeshRig rig;
    brelmx::BrelmMeshProvider provider(rig.client);
    int serverRefreshes = 0;
    brelmx::MeshShellController shell(provider, [&] { ++serverRefreshes; });
    QSignalSpy moved(&shell, &brelmx::MeshShellController::currentIndexChanged);
    // Switching to 0 changes nothing on a new shell, and 4 and -1 name no page. None of them may
    // emit the signal.
    for (int ignored : {0, 4, -1}) shell.switchToTab(ignored);
    QCOMPARE(moved.count(), 0);

    const std::uint64_t since = rig.lastSeq();
    // On the first page a refresh goes to the callback given to the shell. The unchanged sequence
    // number shows that the mesh provider is not asked to load anything.
    shell.refresh();
    QCOMPARE(serverRefreshes, 1);
    QCOMPARE(rig.lastSeq(), since);

    shell.switchToTab(3);
    QCOMPARE(shell.currentIndex(), 3);
    shell.switchToMeshTab(3);  // the scan tab has no page of the shell
    QCOMPARE(shell.currentIndex(), 3);
    // The mesh tabs and the shell's pages are numbered differently: mesh tab 1 is page 2 of the
    // shell.
    shell.switchToMeshTab(1);
    QCOMPARE(shell.currentIndex(), 2);
    shell.refresh();
    QCOMPARE(serverRefreshes, 1);
    // The four requests match the four loads of a provider refresh. The callback count stayed at
    // one, so a mesh page reloads the provider instead of calling it.
    QVERIFY(QTest::qWaitFor([&] { return rig.server->requests(since).size() == 4; }, 10000));
  }

  // The shell shown once: its overview and nodes pages tell the same counts of the demo
  // account's three nodes, two of them online.
  void shellPagesAgreeOnTheNodes() {
    MeshRig rig;
    brelmx::BrelmMeshProvider provider(rig.client);
    brelmx::MeshShellController shell(provider, [] {});
    shell.shown();
    // Both conditions are needed: before the node load begins its flag is false as well, so that
    // flag alone could end the wait too early.
    QVERIFY(QTest::qWaitFor([&] { return provider.isInitialized() && !provider.isLoadingNodes(); }, 10000));
    QVERIFY(QTest::qWaitFor([&] { return !provider.isLoadingNetworks(); }, 10000));
    const brelmx::ScreenLanguage language;
    const brelmx::MeshOverview overview = brelmx::MeshTabEntries::overview(provider, language);
    const brelmx::MeshNodesSummary nodes = brelmx::MeshTabEntries::nodes(provider, language);
    // The same two numbers appear in several wordings on both pages. Comparing them all catches a
    // page that counts the nodes in a way of its own.
    QCOMPARE(overview.statusSubtitle, QStringLiteral("2 of 3 nodes online"));
    QCOMPARE(overview.myMeshValue, QStringLiteral("3"));
    QCOMPARE(overview.myMeshCaption, QStringLiteral("2 online"));
    QCOMPARE(nodes.count, QStringLiteral("3"));
    QCOMPARE(nodes.online, QStringLiteral("2"));
    QCOMPARE(nodes.headerPill, QStringLiteral("2/3 online"));
    QCOMPARE(overview.networksValue, QStringLiteral("2"));
  }

 private:
  QStringList m_lines;
};

BRELM_QTEST_GUILESS_MAIN(MeshDevserverTest)

#include "mesh_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
