/*
 * Runs ProfileProvider through real HTTP requests against a ProfileDevserver and checks its state,
 * error texts and change signals. Each test builds its own rig, signs in, may script replies for
 * one method and path, starts a provider coroutine and drives it to its end with finish() or
 * Running. A scripted reply carries a status, a body, the number of requests it serves and a delay
 * in milliseconds; once it is used up the devserver's own route answers again. Several tests rely
 * on that to follow a failure with a success.
 */
#include <QtTest>

#include <memory>
#include <optional>

#include "core/services/client_metadata_service.h"
#include "core/utils/logger.h"
#include "profile_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ClientMetadataService;
using brelmx::ProfileProvider;
using brelmx::testing::finish;
using brelmx::testing::ProfileDevserver;
using Json = nlohmann::json;

namespace {

// Reads the identifier from the metadata service, so the tests need no fixed value for it. When
// the service has none, the result is an empty string.
QString thisDeviceId() { return finish(ClientMetadataService::collect()).deviceId.value_or(QString()); }

// Keeps the order of the list, so comparing two results also notices devices that changed places.
QStringList idsOf(const std::vector<brelmx::UserDevice>& devices) {
  QStringList ids;
  for (const auto& d : devices) ids << d.id;
  return ids;
}

}  // namespace

// Qt Test runs each private slot as a test of its own, and a slot with a matching _data function
// once per row. A failed QVERIFY or QCOMPARE returns from the slot at once, so later checks may
// build on earlier ones.
class ProfileProviderDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  void refreshLoadsTheSevenDataSets() {
    ProfileDevserver rig;
    rig.signIn();
    rig.reportLiveConnections();
    int notifications = 0;
    // Connected before refresh() starts, so signals sent at the beginning of the loads are counted
    // too.
    connect(&rig.provider, &ProfileProvider::changed, this, [&notifications] { ++notifications; });
    finish(rig.provider.refresh());
    const ProfileProvider& p = rig.provider;
    QVERIFY(!p.error());
    QVERIFY(!p.isLoading());
    QVERIFY(!p.isLoadingConnections());
    // Signing in registered this device, which the list marks as the current one.
    QCOMPARE(p.devices().size(), size_t(1));
    QVERIFY(p.devices()[0].isCurrent);
    QCOMPARE(p.devices()[0].deviceId, thisDeviceId());
    QCOMPARE(p.activeConnections().size(), size_t(2));
    QCOMPARE(p.activeConnections()[0].displayName(), QStringLiteral("Toronto #3"));
    QCOMPARE(p.activeConnections()[1].displayName(), QStringLiteral("Frankfurt #1"));
    QCOMPARE(p.activeConnections()[1].countryCode(), QStringLiteral("DE"));
    QCOMPARE(p.provisionedDevices().size(), size_t(1));
    QCOMPARE(p.provisionedDevices()[0].deviceName, QStringLiteral("Living Room Router"));
    QVERIFY(p.deviceStats());
    QCOMPARE(p.deviceStats()->totalAllowedDevices, 5);
    QCOMPARE(p.deviceStats()->currentlyActiveDevices, 1);
    // The three numbers belong together: 5 allowed less 1 active leaves 4 slots.
    QCOMPARE(p.deviceStats()->availableSlots, 4);
    QVERIFY(p.referralInfo());
    // The referral programme's own answers: its code and its statistics.
    QVERIFY(p.referralInfo()->code.value_or(QString()).startsWith(QLatin1String("BRX")));
    QVERIFY(p.referralInfo()->totalReferrals > 0);
    QVERIFY(p.referralInfo()->pendingEarnings > 0);
    QVERIFY(p.bandwidthStatus());
    // The usage routes' account: 46 GB used of a 50 GB plan and 15 GB of live add-ons.
    QCOMPARE(p.bandwidthStatus()->formattedTotal(), QStringLiteral("65.00 GB"));
    // The percentage is measured against plan and add-ons together: 46 of 65 GB is about 70.77,
    // where the plan alone would give 92. The tolerance absorbs floating-point rounding.
    QVERIFY(qAbs(p.bandwidthStatus()->usagePercent - 100.0 * 46 / 65) < 0.01);
    QVERIFY(p.vpnUsageStats());
    // Seconds are dropped from this text: 187h 25m stands for any total from 674700 to 674759
    // seconds.
    QCOMPARE(p.vpnUsageStats()->formattedDuration(), QStringLiteral("187h 25m"));
    // At least eight signals are required, so one signal for each of the seven sets would not be
    // enough.
    QVERIFY(notifications > 7);
  }

  // A device list of the wrong type fails the load; what was shown stays.
  void aStringFlagFailsTheDeviceLoad() {
    ProfileDevserver rig;
    rig.signIn();
    finish(rig.provider.loadDevices());
    const QStringList before = idsOf(rig.provider.devices());
    QCOMPARE(before.size(), 1);
    // The numeric id is acceptable, as ids are turned into text, so the quoted "true" is the one
    // thing wrong in this reply. The status is 200, which shows that the load fails while reading
    // the body and not because of the transport.
    rig.script("GET", "/users/me/devices", 200, Json{{"data", Json::array({Json{{"id", 9}, {"is_current", "true"}}})}});
    finish(rig.provider.loadDevices());
    QCOMPARE(rig.provider.error(), QStringLiteral("Failed to load devices"));
    QCOMPARE(idsOf(rig.provider.devices()), before);
    QVERIFY(!rig.provider.isLoading());
  }

  // The installation's own identifier marks the device, whatever "is_current" says; without a
  // "device_id" only "is_current" does.
  void theDeviceIdMarksTheCurrentDevice() {
    ProfileDevserver rig;
    rig.signIn();
    // The three rows separate the two rules. The first matches this installation although its flag
    // is false, the second matches neither way, and the third has no "device_id", so its flag
    // decides.
    const Json list = Json::array({Json{{"id", 1}, {"device_id", thisDeviceId().toStdString()}, {"is_current", false}},
                                   Json{{"id", 2}, {"device_id", "someone-else"}, {"is_current", false}},
                                   Json{{"id", 3}, {"is_current", true}}});
    rig.script("GET", "/users/me/devices", 200, Json{{"data", list}});
    finish(rig.provider.loadDevices());
    const auto& devices = rig.provider.devices();
    QCOMPARE(devices.size(), size_t(3));
    QVERIFY(devices[0].isCurrent);
    QVERIFY(!devices[1].isCurrent);
    QVERIFY(devices[2].isCurrent);
    // No "data" list: an empty list and no error.
    rig.script("GET", "/users/me/devices", 200, Json{{"items", list}});
    finish(rig.provider.loadDevices());
    QVERIFY(rig.provider.devices().empty());
    QVERIFY(!rig.provider.error());
  }

  // Overlapping loads of one set: the newest started wins even when it answers first, and the
  // loading flag stays up until both are done.
  void theNewerLoadWins() {
    ProfileDevserver rig;
    rig.signIn();
    rig.reportLiveConnections();
    // Serves one request and holds it for 1500 ms. The second load therefore gets the devserver's
    // own quick answer, with this device in it.
    rig.script("GET", "/users/me/devices", 200, Json{{"data", Json::array({Json{{"id", "stale"}}})}}, 1, 1500);
    // Running starts the load without waiting for its end, which finish() could not do here.
    // asBool gives the void task a result that Running<bool> can hold.
    brelmx::testing::Running<bool> slow(brelmx::testing::asBool(rig.provider.loadDevices()));
    // Gives the first request time to reach the devserver and take the delayed reply. Without the
    // pause the second load could take it, and the two would change roles.
    QTest::qWait(200);
    brelmx::testing::Running<bool> fast(brelmx::testing::asBool(rig.provider.loadDevices()));
    QVERIFY(fast.wait());
    // Proves that the loads really overlapped; if the slow one had already ended, the checks below
    // would say nothing about order.
    QVERIFY(!slow.done());
    QVERIFY(rig.provider.isLoading());
    QCOMPARE(rig.provider.devices().size(), size_t(1));
    QVERIFY(rig.provider.devices()[0].isCurrent);
    QVERIFY(slow.wait());
    QVERIFY(!rig.provider.isLoading());
    // The stale reply has arrived by now and must have been discarded. Had it been applied, the
    // list would hold the single id "stale".
    QVERIFY(idsOf(rig.provider.devices()) != QStringList{QStringLiteral("stale")});

    rig.script("GET", "/connections/active", 200, Json{{"connections", Json::array({Json{{"server_name", "old"}}})}},
               1, 1500);
    brelmx::testing::Running<bool> slowConnections(brelmx::testing::asBool(rig.provider.loadActiveConnections()));
    QTest::qWait(200);
    // The temporary lives until the end of the statement, long enough to start the newer load and
    // wait for it while the older one is still held back.
    QVERIFY(brelmx::testing::Running<bool>(brelmx::testing::asBool(rig.provider.loadActiveConnections())).wait());
    QVERIFY(rig.provider.isLoadingConnections());
    QVERIFY(slowConnections.wait());
    QVERIFY(!rig.provider.isLoadingConnections());
    // The two reported connections remain; the late reply would have left one, named "old".
    QCOMPARE(rig.provider.activeConnections().size(), size_t(2));
  }

  // A request that fails after its provider went touches nothing of the provider: no error, no
  // log line, no notification (each would write into freed memory).
  void aFailureAfterTheProviderWentTouchesNothing_data() {
    QTest::addColumn<QString>("method");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("logged");
    // The last column is the start of the log line this operation would write on failure, and the
    // test requires that it does not appear.
    QTest::newRow("devices") << "GET" << "/users/me/devices" << "Failed to load devices: ";
    QTest::newRow("profile update") << "PUT" << "/users/me" << "Failed to update profile: ";
    QTest::newRow("device removal") << "DELETE" << "/users/me/devices/7" << "Failed to delete device: ";
  }
  void aFailureAfterTheProviderWentTouchesNothing() {
    QFETCH(QString, method);
    QFETCH(QString, path);
    QFETCH(QString, logged);
    ProfileDevserver rig;
    rig.signIn();
    QStringList log;
    // The sink writes into a local list by reference, so it must be taken out again before this
    // function returns.
    brelmx::Logger::setSink([&log](brelmx::Logger::Level, const QString&, const QString& line) { log.append(line); });
    // The order in time matters: the request goes out, the provider is destroyed after about 100
    // ms, the 500 arrives after about 600 ms, and the test watches until about 1300 ms.
    rig.script(method.toStdString(), path.toStdString(), 500, Json{{"error", "down"}}, 1, 600);
    // A second provider on the rig's client and clock. Destroying it leaves the client running, so
    // the failed reply still comes back to a coroutine whose provider has gone.
    auto gone = std::make_unique<ProfileProvider>(rig.stack.client, rig.clock);
    // The tasks are declared outside the conditions so that they outlive the provider. Only the
    // one named by the row's method is started.
    std::optional<QCoro::Task<void>> loading;
    std::optional<QCoro::Task<std::optional<brelmx::User>>> updating;
    std::optional<QCoro::Task<ProfileProvider::DeleteDeviceResult>> deleting;
    if (method == QLatin1String("GET")) loading.emplace(gone->loadDevices());
    if (method == QLatin1String("PUT")) updating.emplace(gone->updateProfile(brelmx::ProfileUpdate{}));
    if (method == QLatin1String("DELETE")) deleting.emplace(gone->deleteDevice(QStringLiteral("7")));
    QTest::qWait(100);
    gone.reset();
    QTest::qWait(1200);
    // Done before the check below, because a failed QVERIFY2 returns at once and would leave the
    // logger with a sink that refers to a destroyed list.
    brelmx::Logger::setSink({});
    QVERIFY2(log.filter(logged).isEmpty(), qPrintable(log.join(QLatin1Char('\n'))));
  }

  void deleteAccountFailureTexts_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("text");
    // Four statuses have texts of their own. Other failures share the connection text, and that
    // includes 502 and 503, so the server error text belongs to 500 alone and not to the whole 5xx
    // range.
    QTest::newRow("401") << 401 << "Session expired. Please log in again.";
    QTest::newRow("403") << 403 << "You do not have permission to delete this account.";
    QTest::newRow("404") << 404 << "Account not found.";
    QTest::newRow("500") << 500 << "Server error. Please try again later.";
    QTest::newRow("502") << 502 << "Failed to delete account. Please check your connection.";
    QTest::newRow("503") << 503 << "Failed to delete account. Please check your connection.";
    QTest::newRow("400") << 400 << "Failed to delete account. Please check your connection.";
  }
  void deleteAccountFailureTexts() {
    QFETCH(int, status);
    QFETCH(QString, text);
    ProfileDevserver rig;
    rig.signIn();
    // A 401 is retried once after a token refresh, so it is scripted for both tries.
    rig.script("DELETE", "/users/me/account", unsigned(status), Json{{"detail", "scripted"}}, 2);
    QVERIFY(!finish(rig.provider.deleteAccount()));
    QCOMPARE(rig.provider.error(), text);
  }

  void deleteAccountTimeOutAndSuccess() {
    ProfileDevserver rig;
    rig.signIn();
    // With limits of 300 ms the reply delayed by 3000 ms cannot arrive in time, so the first
    // deletion ends as a timeout and gets the same text as an unlisted status.
    rig.stack.client.setTimeouts({std::chrono::milliseconds(300), std::chrono::milliseconds(300), std::chrono::milliseconds(300)});
    rig.script("DELETE", "/users/me/account", 200, Json::object(), 1, 3000);
    QVERIFY(!finish(rig.provider.deleteAccount()));
    QCOMPARE(rig.provider.error(), QStringLiteral("Failed to delete account. Please check your connection."));
    // The scripted reply was meant for one request, so this call reaches the devserver's real
    // route. Its success must also clear the error left by the timeout.
    QVERIFY(finish(rig.provider.deleteAccount()));
    QVERIFY(!rig.provider.error());
    // The account is gone: its token no longer opens anything.
    QVERIFY(brelmx::testing::attempt(rig.stack.repository.fetchUser()).error.size() > 0);
  }

  void deleteDeviceRefusesIdsThatAreNoSegment() {
    ProfileDevserver rig;
    rig.signIn();
    finish(rig.provider.refresh());
    // Forgets the requests of signing in and refreshing, so that calls() shows only what the
    // deletions send.
    rig.clearRequests();
    // None of these can stand as one path segment: "" leaves the list's own path, the dots climb
    // out of it ("../account" would resolve to the account route), "?" starts a query and "/" adds
    // a segment.
    for (const char* id : {"", "..", "../account", "1?x=2", "a/b"}) {
      const auto result = finish(rig.provider.deleteDevice(QString::fromLatin1(id)));
      QVERIFY(!result.success);
      QCOMPARE(rig.provider.error(), QStringLiteral("Failed to delete device"));
    }
    QVERIFY(rig.calls().empty());
    // An id not in the list is still sent; the device shown is kept when the backend says no.
    const auto unknown = finish(rig.provider.deleteDevice(QStringLiteral("424242")));
    QVERIFY(!unknown.success);
    // The list was not cleared after the loop, so finding exactly one call here shows again that
    // the refused ids sent nothing.
    QCOMPARE(rig.calls(), std::vector<std::string>{"DELETE /api/v1/users/me/devices/424242"});
    QCOMPARE(rig.provider.devices().size(), size_t(1));
    const auto current = finish(rig.provider.deleteDevice(rig.provider.devices()[0].id));
    QVERIFY(current.success);
    QVERIFY(current.wasCurrentDevice);
    QVERIFY(rig.provider.devices().empty());
    QVERIFY(!rig.provider.error());
  }

  // Only the fields given are sent; an emptied field is sent as "" and reads back as cleared.
  void updateProfileSendsGivenFieldsAndClears() {
    ProfileDevserver rig;
    rig.signIn();
    brelmx::ProfileUpdate fill;
    fill.city = QStringLiteral("Berlin");
    fill.telegramUsername = QStringLiteral("brelm_demo");
    fill.postalCode = QStringLiteral("10115");
    const auto filled = finish(rig.provider.updateProfile(fill));
    QVERIFY(filled);
    QCOMPARE(filled->city, QStringLiteral("Berlin"));
    QCOMPARE(filled->telegramUsername, QStringLiteral("brelm_demo"));
    QCOMPARE(filled->postalCode, QStringLiteral("10115"));

    brelmx::ProfileUpdate clear;
    // An empty QString inside the optional is a given value and means "clear this field". An
    // optional left unset means "do not send it".
    clear.city = QString();
    const auto cleared = finish(rig.provider.updateProfile(clear));
    QVERIFY(cleared);
    QCOMPARE(cleared->city, std::nullopt);
    // The second update did not mention this field, so the value from the first one has to
    // survive.
    QCOMPARE(cleared->telegramUsername, QStringLiteral("brelm_demo"));
    const auto bodies = rig.stack.bodies("/users/me");
    QCOMPARE(bodies.back(), Json::parse(R"({"city":""})"));

    // The backend's own explanation is not shown to the user; the provider reports its fixed text
    // instead.
    rig.script("PUT", "/users/me", 422, Json{{"detail", "field 'city' must be text or null"}});
    QVERIFY(!finish(rig.provider.updateProfile(fill)));
    QCOMPARE(rig.provider.error(), QStringLiteral("Failed to update profile"));
  }

  void disconnectEmptiesAndReloadsTheConnections() {
    ProfileDevserver rig;
    rig.signIn();
    rig.reportLiveConnections();
    finish(rig.provider.loadActiveConnections());
    QCOMPARE(rig.provider.activeConnections().size(), size_t(2));
    // Makes the reload after the disconnect fail. The list is then empty because the disconnect
    // emptied it, and not because the backend reported no connections.
    rig.script("GET", "/connections/active", 500, Json{{"detail", "down"}});
    finish(rig.provider.onVpnDisconnected());
    QVERIFY(rig.provider.activeConnections().empty());
    // An element of the wrong type keeps what was there.
    finish(rig.provider.loadActiveConnections());
    // The quoted number breaks the type of "bytes_in". A failed load keeps the previous two
    // connections, unlike a disconnect, which drops them first.
    rig.script("GET", "/connections/active", 200, Json{{"connections", Json::array({Json{{"bytes_in", "1"}}})}});
    finish(rig.provider.loadActiveConnections());
    QCOMPARE(rig.provider.activeConnections().size(), size_t(2));
  }
};

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included after it
// for its meta-object code to be compiled.
BRELM_QTEST_GUILESS_MAIN(ProfileProviderDevserverTest)

#include "profile_provider_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
