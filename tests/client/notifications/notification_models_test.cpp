/*
 * Checks how notification JSON becomes a typed NotificationEvent and back: type words, defaults,
 * refused types, time zones and the exact text written. A manual clock is installed around every
 * test, so a timestamp filled in from the current time can be compared exactly.
 */
#include "core/services/notification_models.h"

#include <QtTest>

#include "core/utils/json_reader.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::NotificationEvent;
using brelmx::NotificationType;
using Json = nlohmann::ordered_json;

}  // namespace BRELM_TEST_FILE
// The macro specialises a Qt template and has to stand at global scope, hence the test namespace
// is closed before it and reopened after.
Q_DECLARE_METATYPE(brelmx::NotificationType)
namespace BRELM_TEST_FILE {

class NotificationModelsTest : public QObject {
  Q_OBJECT

 private slots:
  // The global clock points at a member of this object, so cleanup() must take it away again
  // before the object goes.
  void init() { brelmx::Clock::setCurrent(&m_clock); }
  void cleanup() { brelmx::Clock::setCurrent(nullptr); }

  void typeWords_data() {
    QTest::addColumn<QString>("word");
    QTest::addColumn<NotificationType>("type");
    // Case matters for this one spelling: all capitals means a forced logout, while the same word
    // in other casings below is a kicked device. An exact comparison therefore has to come before
    // any case folding.
    QTest::newRow("DEVICE_KICKED exactly") << "DEVICE_KICKED" << NotificationType::forceLogout;
    QTest::newRow("device_kicked") << "device_kicked" << NotificationType::deviceKicked;
    QTest::newRow("Device_Kicked") << "Device_Kicked" << NotificationType::deviceKicked;
    QTest::newRow("DeviceKicked") << "DeviceKicked" << NotificationType::deviceKicked;
    QTest::newRow("FORCE_LOGOUT") << "FORCE_LOGOUT" << NotificationType::forceLogout;
    QTest::newRow("forceLogout") << "forceLogout" << NotificationType::forceLogout;
    // The longer word is not taken for device_kicked: the whole word decides, not its beginning.
    QTest::newRow("device_kicked_new_login") << "Device_Kicked_New_Login" << NotificationType::forceLogout;
    QTest::newRow("securityAlert") << "securityAlert" << NotificationType::securityAlert;
    QTest::newRow("security_alert") << "SECURITY_ALERT" << NotificationType::securityAlert;
    QTest::newRow("connection_event") << "connection_event" << NotificationType::connectionEvent;
    QTest::newRow("vpn_connected") << "VPN_Connected" << NotificationType::connectionEvent;
    QTest::newRow("vpn_disconnected") << "vpn_disconnected" << NotificationType::connectionEvent;
    QTest::newRow("notification") << "notification" << NotificationType::generic;
    QTest::newRow("empty") << "" << NotificationType::generic;
    // Underscore and camel-case spellings are accepted, a hyphen is not. Unknown and empty words
    // fall back to generic and raise no error.
    QTest::newRow("near miss") << "force-logout" << NotificationType::generic;
  }
  void typeWords() {
    QFETCH(QString, word);
    QFETCH(NotificationType, type);
    QCOMPARE(NotificationEvent::parseNotificationType(word), type);
  }

  void readsDefaultsWithoutData() {
    const auto generic = NotificationEvent::fromJson(Json::object());
    QCOMPARE(generic.type(), NotificationType::generic);
    // The manual clock stands still, so the default timestamp equals now() exactly.
    QCOMPARE(generic.timestamp(), m_clock.now());
    QCOMPARE(generic.as<brelmx::GenericNotificationEvent>()->title, QStringLiteral("Notification"));
    QCOMPARE(generic.as<brelmx::GenericNotificationEvent>()->body, QString());
    QVERIFY(!generic.as<brelmx::GenericNotificationEvent>()->payload);

    const auto alert = NotificationEvent::fromJson(Json{{"type", "security_alert"}});
    QCOMPARE(*alert.as<brelmx::SecurityAlertEvent>(), brelmx::SecurityAlertEvent{});
    // The comparison above would still hold if the struct's own default changed; this fixes the
    // text itself.
    QCOMPARE(alert.as<brelmx::SecurityAlertEvent>()->message, QStringLiteral("Security alert"));

    const auto connection = NotificationEvent::fromJson(Json{{"type", "vpn_connected"}});
    // The type word selects the event class only. eventType is read from the data, so
    // "vpn_connected" does not show up in it.
    QCOMPARE(connection.as<brelmx::ConnectionEvent>()->eventType, QStringLiteral("unknown"));
  }

  void readsFields() {
    const Json doc = Json::parse(R"({"type":"security_alert","timestamp":"2026-03-01T10:20:30.456Z",
      "data":{"alertType":"new_login","severity":"high","message":"Someone signed in","actionRequired":true}})");
    const auto event = NotificationEvent::fromJson(doc);
    // The milliseconds must survive and the Z must be read as UTC. QDateTime compares instants, so
    // reading the text as local time would fail in any zone with an offset.
    QCOMPARE(event.timestamp(), QDateTime(QDate(2026, 3, 1), QTime(10, 20, 30, 456), Qt::UTC));
    const auto* alert = event.as<brelmx::SecurityAlertEvent>();
    QVERIFY(alert);
    QCOMPARE(alert->alertType, QStringLiteral("new_login"));
    QCOMPARE(alert->severity, QStringLiteral("high"));
    QCOMPARE(alert->message, QStringLiteral("Someone signed in"));
    QVERIFY(alert->actionRequired);
  }

  // A text that is no date is tolerated and replaced by the current time, whereas a timestamp of
  // another JSON type is refused, as the rows below show.
  void unreadableTimeIsNow() {
    const auto event = NotificationEvent::fromJson(Json{{"timestamp", "yesterday"}});
    QCOMPARE(event.timestamp(), m_clock.now());
  }

  void refusesWrongTypes_data() {
    // All of these are valid JSON, so parsing succeeds and the error has to come from fromJson.
    // Nothing is converted: "yes" does not become true, nor 5 a title.
    QTest::addColumn<QString>("document");
    QTest::newRow("data not an object") << R"({"type":"generic","data":"x"})";
    QTest::newRow("title a number") << R"({"data":{"title":5}})";
    QTest::newRow("actionRequired a text") << R"({"type":"security_alert","data":{"actionRequired":"yes"}})";
    QTest::newRow("timestamp a number") << R"({"timestamp":12})";
    QTest::newRow("type a number") << R"({"type":3})";
    QTest::newRow("not an object") << R"([1,2])";
  }
  void refusesWrongTypes() {
    QFETCH(QString, document);
    QVERIFY_THROWS_EXCEPTION(brelmx::JsonTypeError, NotificationEvent::fromJson(Json::parse(document.toStdString())));
  }

  void roundTrips_data() {
    QTest::addColumn<NotificationEvent>("event");
    // The same wall-clock reading once as local time and once as UTC. The single-digit parts check
    // the zero padding: 9 ms written as ".9" would be read back as 900 ms.
    const QDateTime local(QDate(2026, 5, 4), QTime(3, 2, 1, 9), Qt::LocalTime);
    const QDateTime utc(QDate(2026, 5, 4), QTime(3, 2, 1, 9), Qt::UTC);
    // The rows mix set and missing optional fields, so that an absent value must come back absent.
    QTest::newRow("force logout") << NotificationEvent(
        brelmx::ForceLogoutEvent{QStringLiteral("new login"), std::nullopt, QStringLiteral("Pixel")}, local);
    QTest::newRow("device kicked") << NotificationEvent(
        brelmx::DeviceKickedEvent{std::nullopt, QStringLiteral("admin"), QStringLiteral("bye")}, utc);
    QTest::newRow("security alert") << NotificationEvent(
        brelmx::SecurityAlertEvent{QStringLiteral("a"), QStringLiteral("low"), QStringLiteral("m"), true}, local);
    QTest::newRow("connection") << NotificationEvent(
        brelmx::ConnectionEvent{QStringLiteral("vpn_connected"), QStringLiteral("Paris"), std::nullopt}, utc);
    QTest::newRow("generic") << NotificationEvent(
        brelmx::GenericNotificationEvent{QStringLiteral("T"), QString(), QStringLiteral("/security")}, local);
  }
  void roundTrips() {
    QFETCH(NotificationEvent, event);
    const Json doc = event.toJson();
    QCOMPARE(NotificationEvent::fromJson(doc), event);
    const QString time = QString::fromStdString(doc["timestamp"].get<std::string>());
    // Checked separately because equal instants would hide a lost time spec. Only UTC gets the Z;
    // local time is written without a suffix and read back as local.
    QCOMPARE(time.endsWith(QLatin1Char('Z')), event.timestamp().timeSpec() == Qt::UTC);
    QCOMPARE(time.contains(QLatin1Char('+')), false);
  }

  void writesEveryFieldWithNulls() {
    // toUTC() makes the expected text independent of the machine's time zone.
    const NotificationEvent event(brelmx::ForceLogoutEvent{}, m_clock.now().toUTC());
    // Missing optional fields are written as null, not left out. Comparing the dumped text works
    // because ordered_json keeps insertion order, which makes the key order part of what is
    // checked.
    QCOMPARE(QString::fromStdString(event.toJson().dump()),
             QStringLiteral(R"({"type":"force_logout","timestamp":"2023-11-14T22:13:20.000Z",)"
                            R"("data":{"reason":null,"kickedBy":null,"newDeviceInfo":null}})"));
  }

 private:
  brelmx::testing::ManualClock m_clock;
};

BRELM_QTEST_GUILESS_MAIN(NotificationModelsTest)

#include "notification_models_test.moc"

}  // namespace BRELM_TEST_FILE
