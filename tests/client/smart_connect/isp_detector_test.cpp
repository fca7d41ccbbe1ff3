#include <QtTest>

#include "../foundation/scripted_http_server.h"
#include "core/services/isp_detector.h"
#include "core/utils/completion_wait.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::ConnectivityResult;
using brelmx::GeoIpSource;
using brelmx::ISPDetector;
using brelmx::NetworkInfo;
using brelmx::testing::ManualClock;
using brelmx::testing::Running;
using brelmx::testing::ScriptedHttpServer;

}  // namespace BRELM_TEST_FILE
Q_DECLARE_METATYPE(brelmx::GeoIpSource::Form)
namespace BRELM_TEST_FILE {

namespace {

ScriptedHttpServer::Response answer(int status, QByteArray body) {
  ScriptedHttpServer::Response r;
  r.status = status;
  r.body = std::move(body);
  return r;
}

ScriptedHttpServer::Response hanging() {
  ScriptedHttpServer::Response r;
  r.hang = true;
  return r;
}

class FixedConnectivity final : public brelmx::ConnectivityMonitor {
 public:
  explicit FixedConnectivity(QList<ConnectivityResult> kinds) : m_kinds(std::move(kinds)) {}
  QList<ConnectivityResult> current() const override { return m_kinds; }

 private:
  QList<ConnectivityResult> m_kinds;
};

const QByteArray kIpapiCo = R"({"ip":"203.0.113.7","org":"Example Telecom","asn":"AS64500","country_code":"DE",
  "country_name":"Germany","city":"Berlin","region":"Land Berlin","latitude":52.5,"longitude":13,"timezone":"Europe/Berlin"})";
const QByteArray kIpApi = R"({"status":"success","query":"203.0.113.8","isp":"Example Mobile","org":"Example Org",
  "as":"AS64501 Example Mobile GmbH","countryCode":"FR","country":"France","city":"Paris","regionName":"Ile-de-France",
  "lat":48.8,"lon":2.3,"timezone":"Europe/Paris"})";
const QByteArray kIpwhois = R"({"ip":"203.0.113.9","country_code":"IR","country":"Iran","city":"Tehran","region":"Tehran",
  "latitude":35.7,"longitude":51.4,"connection":{"asn":64502,"isp":"Example Cable","org":"Example Cable Org"},
  "timezone":{"id":"Asia/Tehran"}})";

// Three sources on one loopback server, each under its own prefix, in the usual order.
struct Fixture {
  ScriptedHttpServer http;
  ManualClock clock;
  QList<GeoIpSource> sources;
  Fixture() {
    const QString base = QStringLiteral("http://") + http.authority();
    sources = {{base + "/one", GeoIpSource::Form::ipapiCo},
               {base + "/two", GeoIpSource::Form::ipApi},
               {base + "/three", GeoIpSource::Form::ipwhois}};
  }
  void script(QList<ScriptedHttpServer::Response> one, QList<ScriptedHttpServer::Response> two,
              QList<ScriptedHttpServer::Response> three) {
    http.script("/one/json/", {one.begin(), one.end()});
    http.script("/two/json/", {two.begin(), two.end()});
    http.script("/three/", {three.begin(), three.end()});
  }
  int requests() const { return http.requests().size(); }
  NetworkInfo detect(ISPDetector& detector) {
    const Running<NetworkInfo> running(detector.detectNetwork());
    if (!running.wait()) return {};
    return running.value();
  }
};

}  // namespace

class ISPDetectorTest : public QObject {
  Q_OBJECT

 private slots:
  void passesOverAnswersWithoutCountryAndServiceFailures() {
    Fixture f;
    f.script({answer(200, R"({"ip":"203.0.113.7","org":"No Country"})")},
             {answer(200, R"({"status":"fail","message":"reserved range"})")}, {answer(200, kIpwhois)});
    ISPDetector detector(f.sources, f.clock);
    const NetworkInfo info = f.detect(detector);
    QCOMPARE(info.countryCode, std::optional<QString>(QStringLiteral("IR")));
    QCOMPARE(info.ispName, std::optional<QString>(QStringLiteral("Example Cable")));
    QCOMPARE(f.requests(), 3);
    const QByteArray askedTwo = f.http.requests().value(1).path;
    QVERIFY2(askedTwo.contains("fields=status,message,country,countryCode,region,regionName,city,lat,lon,timezone,isp,"
                               "org,as,query"),
             askedTwo.constData());
  }

  void readsEachAnswerForm_data() {
    QTest::addColumn<GeoIpSource::Form>("form");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("isp");
    QTest::addColumn<qint64>("asn");
    QTest::addColumn<QString>("organization");
    QTest::addColumn<QString>("region");
    QTest::addColumn<QString>("ip");
    QTest::addColumn<double>("longitude");
    QTest::addColumn<QString>("timezone");
    QTest::newRow("flat, ASN as AS text") << GeoIpSource::Form::ipapiCo << kIpapiCo << "Example Telecom" << qint64(64500)
                                          << "Example Telecom" << "Land Berlin" << "203.0.113.7" << 13.0
                                          << "Europe/Berlin";
    QTest::newRow("flat, ASN as integer")
        << GeoIpSource::Form::ipapiCo << QByteArray(kIpapiCo).replace("\"AS64500\"", "64500") << "Example Telecom"
        << qint64(64500) << "Example Telecom" << "Land Berlin" << "203.0.113.7" << 13.0 << "Europe/Berlin";
    QTest::newRow("status form, ASN inside a longer text")
        << GeoIpSource::Form::ipApi << kIpApi << "Example Mobile" << qint64(64501) << "Example Org" << "Ile-de-France"
        << "203.0.113.8" << 2.3 << "Europe/Paris";
    QTest::newRow("status form, ASN as bare digits")
        << GeoIpSource::Form::ipApi << QByteArray(kIpApi).replace("AS64501 Example Mobile GmbH", "64501")
        << "Example Mobile" << qint64(64501) << "Example Org" << "Ile-de-France" << "203.0.113.8" << 2.3
        << "Europe/Paris";
    QTest::newRow("nested objects") << GeoIpSource::Form::ipwhois << kIpwhois << "Example Cable" << qint64(64502)
                                    << "Example Cable Org" << "Tehran" << "203.0.113.9" << 51.4 << "Asia/Tehran";
  }
  void readsEachAnswerForm() {
    QFETCH(GeoIpSource::Form, form);
    QFETCH(QByteArray, body);
    const QDateTime at = QDateTime::fromSecsSinceEpoch(1'700'000'000);
    const NetworkInfo info = GeoIpSource{QStringLiteral("https://geo.test"), form}.read(body, QStringLiteral("wifi"), at);
    QTEST(info.ispName.value_or(QString()), "isp");
    QTEST(info.asn.value_or(-1), "asn");
    QTEST(info.organization.value_or(QString()), "organization");
    QTEST(info.region.value_or(QString()), "region");
    QTEST(info.ipAddress.value_or(QString()), "ip");
    QTEST(info.longitude.value_or(0), "longitude");
    QTEST(info.timezone.value_or(QString()), "timezone");
    QVERIFY(info.countryCode && info.country && info.city && info.latitude);
    QCOMPARE(info.connectionType, QStringLiteral("wifi"));
    QCOMPARE(info.detectedAt, at);
  }

  void nestedFormWithoutItsObjectsLeavesThoseFieldsEmpty() {
    const NetworkInfo info = GeoIpSource{QStringLiteral("https://geo.test"), GeoIpSource::Form::ipwhois}.read(
        R"({"country_code":"IR","city":"Tehran"})", QStringLiteral("ethernet"), QDateTime::currentDateTime());
    QCOMPARE(info.countryCode, std::optional<QString>(QStringLiteral("IR")));
    QVERIFY(!info.ispName && !info.asn && !info.organization && !info.timezone);
  }

  void failingAnswerFallsThrough_data() {
    QTest::addColumn<GeoIpSource::Form>("form");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("bad status") << GeoIpSource::Form::ipapiCo << 503 << kIpapiCo;
    QTest::newRow("not an object") << GeoIpSource::Form::ipapiCo << 200 << QByteArray("[1,2]");
    QTest::newRow("not JSON") << GeoIpSource::Form::ipApi << 200 << QByteArray("<html>");
    QTest::newRow("text member of wrong type")
        << GeoIpSource::Form::ipapiCo << 200 << QByteArray(kIpapiCo).replace("\"Berlin\"", "5");
    QTest::newRow("failure without message") << GeoIpSource::Form::ipApi << 200
                                             << QByteArray(R"({"status":"fail","countryCode":"FR"})");
    QTest::newRow("nested ASN as text")
        << GeoIpSource::Form::ipwhois << 200 << QByteArray(kIpwhois).replace("64502", "\"AS64502\"");
    QTest::newRow("nested object of wrong type")
        << GeoIpSource::Form::ipwhois << 200 << QByteArray(R"({"country_code":"IR","timezone":"Asia/Tehran"})");
  }
  void failingAnswerFallsThrough() {
    QFETCH(GeoIpSource::Form, form);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    Fixture f;
    const QString base = QStringLiteral("http://") + f.http.authority();
    const GeoIpSource failing{base + "/bad", form};
    const GeoIpSource good{base + "/good", GeoIpSource::Form::ipapiCo};
    f.http.script(failing.url().path().toUtf8(), {answer(status, body)});
    f.http.script("/good/json/", {answer(200, QByteArray(kIpapiCo).replace("\"DE\"", "\"NL\""))});
    ISPDetector detector({failing, good}, f.clock);
    const NetworkInfo info = f.detect(detector);
    QCOMPARE(info.countryCode, std::optional<QString>(QStringLiteral("NL")));
    QCOMPARE(f.requests(), 2);
    QVERIFY(f.http.requests().value(0).path.startsWith("/bad/"));
  }

  void allTimingOutGivesConnectionTypeOnlyAndIsNotKept() {
    Fixture f;
    f.script({hanging()}, {hanging()}, {hanging()});
    FixedConnectivity connectivity({ConnectivityResult::mobile, ConnectivityResult::wifi});
    ISPDetector detector(f.sources, f.clock);
    detector.setConnectivityMonitor(&connectivity);
    for (int round = 1; round <= 2; ++round) {
      const Running<NetworkInfo> running(detector.detectNetwork());
      for (int asked = 1; asked <= 3; ++asked) {
        QVERIFY(QTest::qWaitFor([&] { return f.requests() == (round - 1) * 3 + asked; }, 5000));
        QVERIFY(!running.done());
        f.clock.advance(ISPDetector::kRequestLimit);
      }
      QVERIFY(running.wait());
      const NetworkInfo& info = running.value();
      QCOMPARE(info.connectionType, QStringLiteral("cellular"));
      QVERIFY(!info.countryCode && !info.ispName && !info.asn && !info.ipAddress && !info.timezone);
    }
  }

  void connectionTypeFromTheFirstKind_data() {
    QTest::addColumn<QList<ConnectivityResult>>("kinds");
    QTest::addColumn<QString>("type");
    QTest::newRow("wifi first") << QList<ConnectivityResult>{ConnectivityResult::wifi, ConnectivityResult::vpn} << "wifi";
    QTest::newRow("ethernet") << QList<ConnectivityResult>{ConnectivityResult::ethernet} << "ethernet";
    QTest::newRow("vpn") << QList<ConnectivityResult>{ConnectivityResult::vpn} << "vpn";
    QTest::newRow("other") << QList<ConnectivityResult>{ConnectivityResult::other} << "other";
    QTest::newRow("none") << QList<ConnectivityResult>{ConnectivityResult::none} << "none";
    QTest::newRow("empty") << QList<ConnectivityResult>{} << "unknown";
  }
  void connectionTypeFromTheFirstKind() {
    QFETCH(QList<ConnectivityResult>, kinds);
    Fixture f;
    f.script({answer(200, kIpapiCo)}, {}, {});
    FixedConnectivity connectivity(kinds);
    ISPDetector detector(f.sources, f.clock);
    detector.setConnectivityMonitor(&connectivity);
    QTEST(f.detect(detector).connectionType, "type");
  }

  void keepsAGoodAnswerForFiveMinutes() {
    Fixture f;
    f.script({answer(200, kIpapiCo), answer(200, QByteArray(kIpapiCo).replace("Berlin\"", "Hamburg\""))}, {}, {});
    ISPDetector detector(f.sources, f.clock);
    QCOMPARE(f.detect(detector).city, std::optional<QString>(QStringLiteral("Berlin")));
    f.clock.advance(ISPDetector::kCacheLife - std::chrono::seconds(1));
    QCOMPARE(f.detect(detector).city, std::optional<QString>(QStringLiteral("Berlin")));
    QCOMPARE(f.requests(), 1);
    f.clock.advance(std::chrono::seconds(1));
    QCOMPARE(f.detect(detector).city, std::optional<QString>(QStringLiteral("Hamburg")));
    QCOMPARE(f.requests(), 2);
  }

  void aLateAnswerStillFillsTheCache() {
    Fixture f;
    f.script({hanging()}, {answer(200, kIpApi)}, {});
    ISPDetector detector(f.sources, f.clock);
    const Running<std::optional<NetworkInfo>> bounded(
        brelmx::withTimeLimit(detector.detectNetwork(), f.clock, std::chrono::seconds(3)));
    QVERIFY(QTest::qWaitFor([&] { return f.requests() == 1; }, 5000));
    f.clock.advance(std::chrono::seconds(3));
    QVERIFY(bounded.wait());
    QVERIFY(!bounded.value());
    f.clock.advance(std::chrono::seconds(2));
    QVERIFY(QTest::qWaitFor([&] { return f.requests() == 2; }, 5000));
    QTest::qWait(50);
    const NetworkInfo later = f.detect(detector);
    QCOMPARE(later.countryCode, std::optional<QString>(QStringLiteral("FR")));
    QCOMPARE(f.requests(), 2);
  }
};

BRELM_QTEST_GUILESS_MAIN(ISPDetectorTest)

#include "isp_detector_test.moc"

}  // namespace BRELM_TEST_FILE
