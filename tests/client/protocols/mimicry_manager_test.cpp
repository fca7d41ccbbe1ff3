#include <QSslConfiguration>
#include <QTest>

#include "../foundation/fake_failover.h"
#include "../foundation/memory_secret_store.h"
#include "../network/devserver_tls.h"
#include "control_plane_devserver.h"
#include "core/constants/mimicry_protocols.h"
#include "core/services/mimicry_manager.h"
#include "data/api/rest/rest_api_client.h"
#include "data/repositories/auth_repository.h"
#include "manual_clock.h"
#include "task_runner.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::BrelmXServer;
using brelmx::MimicryManager;
using brelmx::MimicryProtocol;
using brelmx::ProtocolStatus;
using brelmx::testing::Running;
using brelmx::testing::runToEnd;
using brelmx::testing::scriptAnswer;
using M = MimicryProtocol;
using Offered = QList<MimicryProtocol>;
using Country = std::optional<QString>;
using namespace std::chrono_literals;

}  // namespace BRELM_TEST_FILE
Q_DECLARE_METATYPE(brelmx::MimicryProtocol)
Q_DECLARE_METATYPE(brelmx::ProtocolStatus)
Q_DECLARE_METATYPE(std::optional<brelmx::MimicryProtocol>)
Q_DECLARE_METATYPE(std::optional<QString>)
namespace BRELM_TEST_FILE {

namespace {

const char* const kToken = "mimicry-probe-token-7f3";

// A 200 answer on a probe path, `delayMs` after the request.
struct Answer {
  const char* path;
  int delayMs = 0;
};

// A header of a request in the devserver's log, its name in any case.
QString headerOf(const nlohmann::json& entry, const std::string& name) {
  for (const auto& [key, value] : entry["headers"].items()) {
    if (QString::fromStdString(key).compare(QString::fromStdString(name), Qt::CaseInsensitive) == 0) {
      return QString::fromStdString(value.get<std::string>());
    }
  }
  return {};
}

}  // namespace

}  // namespace BRELM_TEST_FILE
Q_DECLARE_METATYPE(std::vector<BRELM_TEST_FILE::Answer>)
namespace BRELM_TEST_FILE {

// The disguise choice: its decisions as tables, and its probes against the devserver playing
// the VPN server's control plane (a certificate of the devserver's CA, trusted by this process
// except where a case says otherwise).
class MimicryManagerTest : public QObject {
  Q_OBJECT

  brelmx::testing::ControlPlaneDevserver m_control;
  brelmx::testing::FakeFailover m_failover{m_control.apiAuthority()};
  brelmx::testing::MemorySecretStore m_keyring;
  brelmx::RestApiClient m_rest{m_failover, m_keyring, QStringLiteral("http://") + m_control.apiAuthority()};
  brelmx::AuthRepository m_signedIn{m_rest, m_keyring};
  QSslConfiguration m_systemTls;

  BrelmXServer server(Offered offered = {M::https, M::teams}) const {
    BrelmXServer s = m_control.server();
    s.port = 8443;
    s.protocols = std::move(offered);
    return s;
  }
  void script(const std::vector<Answer>& answers) const {
    for (const Answer& a : answers)
      scriptAnswer(m_control.devserver(), {}, a.path, 200, nlohmann::json::object(), 100, a.delayMs);
  }
  // The paths the devserver was asked for since the case began, in order.
  QStringList probedPaths() const {
    QStringList paths;
    for (const auto& entry : m_control.devserver().requests()) paths.append(QString::fromStdString(entry["path"]));
    return paths;
  }

 private slots:
  void initTestCase() {
    m_systemTls = QSslConfiguration::defaultConfiguration();
    runToEnd(m_signedIn.storeTokens(QString::fromLatin1(kToken), std::nullopt));
  }
  void init() {
    m_control.devserver().request("DELETE", "/__dev/fail");
    m_control.devserver().request("DELETE", "/__dev/requests");
    QSslConfiguration::setDefaultConfiguration(m_systemTls);
    brelmx::testing::trustDevserverCa(m_control.devserver());
  }

  // The region row's profiles, when the server offers one of them, win without a probe.
  void regionChoice_data() {
    QTest::addColumn<Country>("country");
    QTest::addColumn<Offered>("offered");
    QTest::addColumn<std::optional<MimicryProtocol>>("expected");
    const std::optional<MimicryProtocol> none;
    QTest::newRow("Iran's primary") << Country("IR") << Offered{M::teams, M::shaparak} << std::optional(M::shaparak);
    QTest::newRow("lower-case code") << Country("ir") << Offered{M::teams, M::shaparak} << std::optional(M::shaparak);
    QTest::newRow("alternates in the row's order")
        << Country("IR") << Offered{M::doh, M::teams} << std::optional(M::teams);
    QTest::newRow("China's primary") << Country("CN") << Offered{M::google, M::wechat} << std::optional(M::wechat);
    QTest::newRow("China's second alternate")
        << Country("CN") << Offered{M::https, M::google} << std::optional(M::google);
    QTest::newRow("Russia's alternate") << Country("RU") << Offered{M::vk, M::teams} << std::optional(M::vk);
    QTest::newRow("Belarus's primary") << Country("BY") << Offered{M::teams, M::yandex} << std::optional(M::yandex);
    QTest::newRow("Hong Kong's alternate")
        << Country("HK") << Offered{M::google, M::wechat} << std::optional(M::wechat);
    QTest::newRow("a country of the global row")
        << Country("DE") << Offered{M::https, M::teams} << std::optional(M::teams);
    QTest::newRow("the global row's last alternate")
        << Country("DE") << Offered{M::zoom, M::https} << std::optional(M::https);
    QTest::newRow("Emirates' alternate") << Country("AE") << Offered{M::zoom} << std::optional(M::zoom);
    QTest::newRow("nothing of Iran's row") << Country("IR") << Offered{M::https} << none;
    QTest::newRow("a blank before the code: global row") << Country(" IR") << Offered{M::shaparak} << none;
    QTest::newRow("no country") << Country() << Offered{M::teams} << none;
    QTest::newRow("empty country") << Country("") << Offered{M::teams} << none;
  }
  void regionChoice() {
    QFETCH(Country, country);
    QFETCH(Offered, offered);
    QFETCH(std::optional<MimicryProtocol>, expected);
    QCOMPARE(MimicryManager::regionChoice(offered, country), expected);
  }

  // Among the working profiles: the country's own, then one for everywhere, then the first.
  void choiceAmongWorking_data() {
    QTest::addColumn<Offered>("working");
    QTest::addColumn<Country>("country");
    QTest::addColumn<MimicryProtocol>("expected");
    QTest::newRow("none working") << Offered{} << Country("DE") << M::https;
    QTest::newRow("none working, no country") << Offered{} << Country() << M::https;
    QTest::newRow("the country's own first") << Offered{M::zoom, M::vk} << Country("KZ") << M::vk;
    QTest::newRow("codes compared as given") << Offered{M::zoom, M::vk} << Country("kz") << M::zoom;
    QTest::newRow("China's own") << Offered{M::google, M::wechat} << Country("CN") << M::wechat;
    QTest::newRow("first for everywhere") << Offered{M::vk, M::doh, M::zoom} << Country() << M::doh;
    QTest::newRow("none for everywhere: the first") << Offered{M::vk, M::wechat} << Country() << M::vk;
    QTest::newRow("no profile is for everywhere") << Offered{M::none, M::yandex} << Country("DE") << M::none;
  }
  void choiceAmongWorking() {
    QFETCH(Offered, working);
    QFETCH(Country, country);
    QFETCH(MimicryProtocol, expected);
    QCOMPARE(MimicryManager::choiceAmongWorking(working, country), expected);
  }

  // How long the answer took and what it said, on the manual clock.
  void probeStatus_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("elapsedMs");
    QTest::addColumn<ProtocolStatus>("expected");
    QTest::newRow("200 at once") << 200 << 0 << ProtocolStatus::working;
    QTest::newRow("200 at the limit") << 200 << 3000 << ProtocolStatus::working;
    QTest::newRow("200 just after the limit") << 200 << 3001 << ProtocolStatus::slow;
    QTest::newRow("200 just before the time-out") << 200 << 9999 << ProtocolStatus::slow;
    QTest::newRow("no answer within 10 s") << 200 << 10000 << ProtocolStatus::blocked;
    QTest::newRow("204") << 204 << 0 << ProtocolStatus::blocked;
    QTest::newRow("404") << 404 << 0 << ProtocolStatus::blocked;
    QTest::newRow("500") << 500 << 0 << ProtocolStatus::blocked;
  }
  void probeStatus() {
    QFETCH(int, status);
    QFETCH(int, elapsedMs);
    QFETCH(ProtocolStatus, expected);
    scriptAnswer(m_control.devserver(), {}, "/teams/messages", status, nlohmann::json::object());
    brelmx::testing::ManualClock clock;
    MimicryManager manager(m_signedIn, clock);
    const Running<ProtocolStatus> probe(manager.testProtocol(server(), M::teams));
    // The request is on its way; the answer cannot be taken before the clock has moved.
    clock.advance(std::chrono::milliseconds(elapsedMs));
    QVERIFY(probe.wait());
    QCOMPARE(probe.value(), expected);
  }

  void aProbeIsAnAuthorisedGetOnTheServersPort() {
    MimicryManager manager(m_signedIn);
    runToEnd(manager.testProtocol(server(), M::doh));
    const auto seen = m_control.requestsTo("/dns-query");
    QCOMPARE(seen.size(), size_t(1));
    QCOMPARE(QString::fromStdString(seen[0]["method"]), QStringLiteral("GET"));
    QCOMPARE(headerOf(seen[0], "Authorization"), QStringLiteral("Bearer ") + QString::fromLatin1(kToken));
    QCOMPARE(headerOf(seen[0], "Content-Type"), QStringLiteral("application/json"));
    QCOMPARE(headerOf(seen[0], "Host"), m_control.server().ipAddress + QStringLiteral(":8443"));
  }

  void eachProfileHasItsPath() {
    MimicryManager manager(m_signedIn);
    for (MimicryProtocol profile : brelmx::allMimicryProtocols()) runToEnd(manager.testProtocol(server(), profile));
    QCOMPARE(probedPaths(), (QStringList{"/", "/teams/messages", "/shaparak/transaction", "/dns-query", "/", "/google/",
                                         "/zoom/", "/facetime/", "/vk/", "/yandex/", "/wechat/"}));
  }

  void anIpv6ServerIsProbedAtItsBracketedAddress() {
    BrelmXServer v6 = server();
    v6.ipAddress = QStringLiteral("fd00::7");
    QCOMPARE(MimicryManager::probeUrl(v6, M::zoom).toString(), QStringLiteral("https://[fd00::7]:8443/zoom/"));
  }

  // The ordinary certificate check decides: the record's pin, which the control plane's own
  // client accepts, lets no probe in.
  void anUntrustedCertificateIsBlockedBeforeTheTokenIsSent() {
    QSslConfiguration::setDefaultConfiguration(m_systemTls);
    script({{"/zoom/"}});
    MimicryManager manager(m_signedIn);
    QVERIFY(server().certSpkiSha256.has_value());
    QCOMPARE(runToEnd(manager.testProtocol(server(), M::zoom)), ProtocolStatus::blocked);
    QCOMPARE(probedPaths(), QStringList());
  }

  void aClosedPortIsBlocked() {
    BrelmXServer closed = server();
    closed.port = 9;
    MimicryManager manager(m_signedIn);
    QCOMPARE(runToEnd(manager.testProtocol(closed, M::zoom)), ProtocolStatus::blocked);
  }

  void signedOutNothingIsProbedAndHttpsIsChosen() {
    brelmx::testing::MemorySecretStore emptyKeyring;
    brelmx::RestApiClient rest(m_failover, emptyKeyring, QStringLiteral("http://") + m_control.apiAuthority());
    brelmx::AuthRepository signedOut(rest, emptyKeyring);
    script({{"/zoom/"}, {"/vk/"}});
    MimicryManager manager(signedOut);
    QCOMPARE(runToEnd(manager.testProtocol(server(), M::zoom)), ProtocolStatus::unknown);
    QCOMPARE(runToEnd(manager.getBestProtocol(server({M::zoom, M::vk}), std::nullopt)), M::https);
    QCOMPARE(probedPaths(), QStringList());
  }

  // The whole choice: which profiles are probed, in which order, and what is chosen.
  void bestProtocol_data() {
    QTest::addColumn<Country>("country");
    QTest::addColumn<Offered>("offered");
    QTest::addColumn<std::vector<Answer>>("answers");
    QTest::addColumn<MimicryProtocol>("expected");
    QTest::addColumn<QStringList>("probed");
    QTest::newRow("Iran's primary offered: no probe")
        << Country("IR") << Offered{M::teams, M::shaparak} << std::vector<Answer>{{"/teams/messages"}} << M::shaparak
        << QStringList();
    QTest::newRow("Iran's row not offered: https probed")
        << Country("IR") << Offered{M::https} << std::vector<Answer>{{"/", 500}} << M::https << QStringList{"/"};
    QTest::newRow("codes as given: the first for everywhere")
        << Country("kz") << Offered{M::zoom, M::vk} << std::vector<Answer>{{"/zoom/"}, {"/vk/"}} << M::zoom
        << QStringList{"/zoom/", "/vk/"};
    QTest::newRow("the country's own") << Country("KZ") << Offered{M::zoom, M::vk}
                                       << std::vector<Answer>{{"/zoom/"}, {"/vk/"}} << M::vk
                                       << QStringList{"/zoom/", "/vk/"};
    QTest::newRow("every probe failing: https though not offered")
        << Country() << Offered{M::teams, M::zoom} << std::vector<Answer>{} << M::https
        << QStringList{"/teams/messages", "/zoom/"};
    QTest::newRow("a slow profile is not working")
        << Country() << Offered{M::zoom, M::vk} << std::vector<Answer>{{"/zoom/", 3100}, {"/vk/"}} << M::vk
        << QStringList{"/zoom/", "/vk/"};
    QTest::newRow("a profile listed twice is probed once")
        << Country() << Offered{M::zoom, M::doh, M::zoom} << std::vector<Answer>{{"/dns-query"}} << M::doh
        << QStringList{"/zoom/", "/dns-query"};
  }
  void bestProtocol() {
    QFETCH(Country, country);
    QFETCH(Offered, offered);
    QFETCH(std::vector<Answer>, answers);
    QFETCH(MimicryProtocol, expected);
    QFETCH(QStringList, probed);
    script(answers);
    MimicryManager manager(m_signedIn);
    QCOMPARE(runToEnd(manager.getBestProtocol(server(offered), country)), expected);
    QCOMPARE(probedPaths(), probed);
  }

  // The next probe starts only once the one before has its answer.
  void probesRunOneAfterTheOther() {
    script({{"/teams/messages", 1000}, {"/zoom/", 1000}});
    MimicryManager manager(m_signedIn);
    const Running<MimicryManager::ProbeResults> all(manager.testAllProtocols(server({M::teams, M::zoom, M::google})));
    QTRY_COMPARE(probedPaths().size(), 1);
    QTest::qWait(300);
    QCOMPARE(probedPaths(), QStringList{"/teams/messages"});
    QVERIFY(all.wait(15000));
    const MimicryManager::ProbeResults expected{
        {M::teams, ProtocolStatus::working}, {M::zoom, ProtocolStatus::working}, {M::google, ProtocolStatus::blocked}};
    QCOMPARE(all.value(), expected);
    QCOMPARE(probedPaths(), (QStringList{"/teams/messages", "/zoom/", "/google/"}));
  }
};

BRELM_QTEST_GUILESS_MAIN(MimicryManagerTest)

#include "mimicry_manager_test.moc"

}  // namespace BRELM_TEST_FILE
