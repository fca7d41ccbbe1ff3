/*
 * Checks the text, colour role and image path the home page shows for a given state, server or
 * duration. The functions under test are called directly with plain values and, where they produce
 * text, a language object, so no page, engine or clock is needed. Each function named with _data
 * fills a table, and QtTest runs the function of the same name once per row. Expected texts are
 * either written out or taken from the language object itself, which then checks the choice of
 * text and not its wording.
 */
#include "presentation/screens/home/home_format.h"

#include <QtTest>

#include "app_localizations.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectionState;
using brelmx::ConnectionStatus;
using brelmx::HomeFormat;

namespace {

// Built on first use and then shared, so the tables and the tests compare against the same object.
const brelmx::l10n::AppLocalizationsEn& en() {
  static const brelmx::l10n::AppLocalizationsEn value;
  return value;
}

// A null pointer gives an absent value; passed to fromUtf8 directly it would give a null QString
// inside a filled optional, which is a different case.
std::optional<QString> opt(const char* text) { return text ? std::optional(QString::fromUtf8(text)) : std::nullopt; }

}  // namespace

class HomeFormatTest : public QObject {
  Q_OBJECT

 private slots:
  void stateTables_data() {
    QTest::addColumn<ConnectionState>("state");
    QTest::addColumn<QString>("header");
    QTest::addColumn<QString>("dot");
    QTest::addColumn<QString>("pill");
    QTest::addColumn<QString>("role");
    QTest::addColumn<QString>("darkEmblem");
    QTest::addColumn<QString>("lightEmblem");
    QTest::newRow("disconnected") << ConnectionState::disconnected << "Not Connected" << "dim" << "Not Protected" << "dim"
                                  << "brelm-idle" << "brelm-idle-light";
    QTest::newRow("connecting") << ConnectionState::connecting << "Connecting" << "neutral" << "Connecting" << "neutral"
                                << "brelm-connecting" << "brelm-connecting-light";
    QTest::newRow("connected") << ConnectionState::connected << "Connected" << "accent" << "Protected" << "accent"
                               << "brelm-connected" << "brelm-connected";
    QTest::newRow("disconnecting") << ConnectionState::disconnecting << "Disconnecting" << "neutral" << "Disconnecting"
                                   << "neutral" << "brelm-connecting" << "brelm-connecting-light";
    // The header treats reconnecting as connecting, while the pill has its own text for it.
    QTest::newRow("reconnecting") << ConnectionState::reconnecting << "Connecting" << "neutral" << "Reconnecting VPN..."
                                  << "neutral" << "brelm-connecting" << "brelm-connecting-light";
    // After a failure the header looks as if simply disconnected, and the pill carries the error.
    // The emblem has one image for both themes, as in the connected row.
    QTest::newRow("error") << ConnectionState::error << "Not Connected" << "dim" << "Connection Failed" << "danger"
                           << "brelm-state-error" << "brelm-state-error";
  }
  void stateTables() {
    QFETCH(ConnectionState, state);
    QFETCH(QString, header);
    QFETCH(QString, dot);
    QFETCH(QString, pill);
    QFETCH(QString, role);
    QFETCH(QString, darkEmblem);
    QFETCH(QString, lightEmblem);
    QCOMPARE(HomeFormat::headerStatusText(state, en()), header);
    QCOMPARE(HomeFormat::headerDotRole(state), dot);
    QCOMPARE(HomeFormat::statusText(state, en()), pill);
    QCOMPARE(HomeFormat::statusRole(state), role);
    // The emblem is found in two steps, state to status and status to file; the flag picks the
    // dark (true) or light image.
    const ConnectionStatus status = HomeFormat::indicatorStatus(state);
    QCOMPARE(HomeFormat::emblemAsset(status, true), "assets/logo/" + darkEmblem + ".svg");
    QCOMPARE(HomeFormat::emblemAsset(status, false), "assets/logo/" + lightEmblem + ".svg");
  }

  void headerLocation_data() {
    QTest::addColumn<std::optional<QString>>("country");
    QTest::addColumn<std::optional<QString>>("city");
    QTest::addColumn<std::optional<QString>>("name");
    QTest::addColumn<std::optional<QString>>("ip");
    QTest::addColumn<std::optional<QString>>("line");
    QTest::newRow("both") << opt("Germany") << opt("Frankfurt") << opt("de-1") << opt("1.2.3.4") << opt("Germany, Frankfurt");
    // The three-letter country is left out and the city stands alone; in the next row equal
    // country and city are written once.
    QTest::newRow("short country") << opt("UAE") << opt("Dubai") << opt("ae-1") << opt("1.2.3.4") << opt("Dubai");
    QTest::newRow("same city") << opt("Singapore") << opt("Singapore") << opt("sg") << opt("1.2.3.4") << opt("Singapore");
    // Without country and city the address goes ahead of the name, but an address with no name
    // gives nothing, as the last row shows.
    QTest::newRow("address") << opt(nullptr) << opt(nullptr) << opt("de-1") << opt("1.2.3.4") << opt("1.2.3.4");
    QTest::newRow("name") << opt(nullptr) << opt(nullptr) << opt("de-1") << opt(nullptr) << opt("de-1");
    QTest::newRow("nothing") << opt(nullptr) << opt(nullptr) << opt(nullptr) << opt("1.2.3.4") << opt(nullptr);
  }
  void headerLocation() {
    QFETCH(std::optional<QString>, country);
    QFETCH(std::optional<QString>, city);
    QFETCH(std::optional<QString>, name);
    QFETCH(std::optional<QString>, ip);
    QFETCH(std::optional<QString>, line);
    const std::optional<QString> location = HomeFormat::formattedServerLocation(country, city, name, ip, en());
    QCOMPARE(location, line);
    const QString connected = HomeFormat::headerLocationLine(ConnectionState::connected, location, en());
    // Connected shows the location, or the tap text when there is none; reconnecting and error
    // ignore a location that is present.
    QCOMPARE(connected, line ? *line : en().tapToggleToConnect());
    QCOMPARE(HomeFormat::headerLocationLine(ConnectionState::reconnecting, location, en()), en().pleaseWait());
    QCOMPARE(HomeFormat::headerLocationLine(ConnectionState::error, location, en()), en().tapToggleToConnect());
  }

  // Country and city take the language's own comma: Persian writes U+060C, not a Latin comma.
  void headerLocationUsesTheLanguagesComma() {
    const brelmx::l10n::AppLocalizationsFa fa;
    QCOMPARE(HomeFormat::formattedServerLocation(opt("آلمان"), opt("فرانکفورت"), opt("de-1"), std::nullopt, fa),
             opt("آلمان، فرانکفورت"));
  }

  void subtitle() {
    brelmx::BrelmXServer server;
    server.ipAddress = QStringLiteral("10.1.1.1");
    brelmx::TrafficVerificationResult verified;
    verified.vpnIp = QStringLiteral("203.0.113.9");
    // A result with no address set: the subtitle then falls back to the server's own, 10.1.1.1.
    brelmx::TrafficVerificationResult ended;
    using V = brelmx::VerificationStatus;
    const auto sub = [](ConnectionState s, std::optional<brelmx::BrelmXServer> current,
                        std::optional<brelmx::TrafficVerificationResult> result, V v, std::optional<QString> error) {
      return HomeFormat::subtitle(s, current, result, v, error, en());
    };
    QCOMPARE(sub(ConnectionState::connected, server, verified, V::verified, {}), "203.0.113.9");
    QCOMPARE(sub(ConnectionState::connected, server, {}, V::verifying, {}), en().verifyingConnection());
    QCOMPARE(sub(ConnectionState::connected, server, ended, V::partial, {}), "10.1.1.1");
    QCOMPARE(sub(ConnectionState::connected, {}, verified, V::verified, {}), en().tapToggleToConnect());
    QCOMPARE(sub(ConnectionState::reconnecting, server, {}, V::pending, {}), en().establishingSecureTunnel());
    QCOMPARE(sub(ConnectionState::disconnecting, server, {}, V::pending, {}), en().tapToggleToConnect());
    QCOMPARE(sub(ConnectionState::error, {}, {}, V::failed, {}), en().error());
  }

  // A failed connect shows a text for the user, never the engine's diagnostic chain.
  void failureTextsForTheUser_data() {
    QTest::addColumn<QString>("engineMessage");
    QTest::addColumn<QString>("shown");
    // This row and the network row both contain "Connection failed", so the text has to be chosen
    // by the cause further inside the message. A refusal counts as a server problem, not as the
    // user's own network.
    QTest::newRow("server refused") << "Exception: Connection failed: Failed to connect: WireGuard peer registration failed: "
                                       "failed to get WireGuard status: dial tcp 127.0.0.1:8443: Connection refused"
                                    << en().errorServerError();
    QTest::newRow("no token") << "Exception: No authentication token found. Please login first." << en().errorSessionExpired();
    QTest::newRow("smart connect auth") << "Authentication failed" << en().errorSessionExpired();
    QTest::newRow("timeout") << "VLESS connection failed: handshake timed out" << en().errorRequestTimeout();
    QTest::newRow("own network") << "Connection failed: Network is unreachable" << en().errorNetworkConnection();
    QTest::newRow("anything else") << "Failed to reconnect: bad state" << en().errorGeneric();
  }
  void failureTextsForTheUser() {
    QFETCH(QString, engineMessage);
    QFETCH(QString, shown);
    QCOMPARE(HomeFormat::subtitle(ConnectionState::error, {}, {}, brelmx::VerificationStatus::failed, engineMessage, en()), shown);
    // This looks at the expected text, so a language entry holding engine wording would fail as
    // well.
    QVERIFY(!shown.contains(QStringLiteral("Exception")));
  }

  void durations_data() {
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("text");
    QTest::newRow("59") << qint64(59) << "59s";
    // Smaller units stay even when zero; larger ones appear once they are reached.
    QTest::newRow("60") << qint64(60) << "1m 0s";
    QTest::newRow("3599") << qint64(3599) << "59m 59s";
    QTest::newRow("3600") << qint64(3600) << "1h 0m 0s";
    // 25 * 3600 + 60 + 1 = 90061: hours keep counting past 24 instead of turning into days.
    QTest::newRow("90061") << qint64(90061) << "25h 1m 1s";
  }
  void durations() {
    QFETCH(qint64, seconds);
    QFETCH(QString, text);
    // The table's h, m and s are replaced by the language's abbreviations one after another, so
    // this relies on the hour's holding no m or s and the minute's no s.
    text.replace(QLatin1Char('h'), en().hourAbbrev()).replace(QLatin1Char('m'), en().minuteAbbrev());
    text.replace(QLatin1Char('s'), en().secondAbbrev());
    QCOMPARE(HomeFormat::formatDuration(seconds, QStringLiteral("en"), en()), text);
  }
  void durationInPersianDigits() {
    const brelmx::l10n::AppLocalizationsFa fa;
    // 61 seconds is one minute and one second; the digits change to Persian ones along with the
    // units.
    QCOMPARE(HomeFormat::formatDuration(61, QStringLiteral("fa"), fa),
             QString::fromUtf8("۱") + fa.minuteAbbrev() + ' ' + QString::fromUtf8("۱") + fa.secondAbbrev());
  }

  void signalRoles_data() {
    QTest::addColumn<int>("ms");  // -1: not measured
    QTest::addColumn<QString>("role");
    QTest::newRow("none") << -1 << "dim";
    // The limits are 50, 100 and 200 ms, and each belongs to the slower class: 49 is accent, 50 is
    // neutral.
    QTest::newRow("49") << 49 << "accent";
    QTest::newRow("50") << 50 << "neutral";
    QTest::newRow("99") << 99 << "neutral";
    QTest::newRow("100") << 100 << "warning";
    QTest::newRow("199") << 199 << "warning";
    QTest::newRow("200") << 200 << "danger";
  }
  void signalRoles() {
    QFETCH(int, ms);
    QFETCH(QString, role);
    QCOMPARE(HomeFormat::signalRole(ms < 0 ? std::nullopt : std::optional(ms)), role);
  }

  void locationLine_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("line");
    // A region goes ahead of the name; it is split at the capital and before the number, and its
    // first letter is raised: northPole42 becomes North Pole 42.
    QTest::newRow("camel region with number") << QByteArray(R"({"region": "northPole42", "name": "x"})") << "North Pole 42";
    QTest::newRow("city") << QByteArray(R"({"location": "Frankfurt", "country_code": "DE"})") << en().cityFrankfurt();
    // With just a country code, a city is assumed for the country, here London for GB.
    QTest::newRow("default city") << QByteArray(R"({"country_code": "GB"})") << en().cityLondon();
    QTest::newRow("name") << QByteArray(R"({"name": "edge-7"})") << "edge-7";
    // An empty name counts as no name.
    QTest::newRow("nothing") << QByteArray(R"({"name": ""})") << "Server";
  }
  void locationLine() {
    QFETCH(QByteArray, json);
    QFETCH(QString, line);
    // Built from JSON, so the row also covers how fromJson fills the server; parse() throws on
    // malformed text.
    const auto server = brelmx::BrelmXServer::fromJson(nlohmann::ordered_json::parse(json.toStdString()));
    QCOMPARE(HomeFormat::locationText(server, en()), line);
  }
};

BRELM_QTEST_MAIN(HomeFormatTest)

#include "home_format_test.moc"

}  // namespace BRELM_TEST_FILE
