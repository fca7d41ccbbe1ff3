/*
 * Runs the security providers and the scam chat on a signed-in client against a seeded devserver.
 * The tests compare two sides: the state a provider shows after a call, and the requests the
 * server recorded since a mark taken with lastSeq. Failures are scripted for single requests and
 * must end up in the provider's state, not as an exception in the caller. Each test has its own
 * server, so settings and histories do not carry over between them.
 */
#include <QtTest>

#include "features/security/app_security_provider.h"
#include "features/security/screens/scam_guard_chat_controller.h"
#include "features/security/security_providers.h"
#include "features/security/threat_intel_provider.h"
#include "features/security/vozu_zadur_provider.h"
#include "manual_clock.h"
#include "security_devserver.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using brelmx::testing::finish;
using brelmx::testing::SecurityDevserver;
using Json = nlohmann::ordered_json;

class SecurityProvidersDevserverTest : public QObject {
  Q_OBJECT

 private slots:
  // 62 seeded indicators: a full page of 50, then 12 and no more.
  void feedPagesOfFiftyThenTwelve() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::ThreatIntelProvider intel(guard.client);
    // Taken after the sign-in and before the first load, so the first feed page falls inside the
    // range.
    const std::uint64_t since = guard.lastSeq();
    finish(intel.initialize());
    QCOMPARE(intel.feed().size(), 50u);
    QVERIFY(intel.hasMore());
    // Counts the pages loaded, which is also the number of the next one to ask for: 1 after
    // "page=0" was sent.
    QCOMPARE(intel.currentPage(), 1);
    QVERIFY(intel.stats());
    QCOMPARE(intel.stats()->totalIndicators, 62);
    finish(intel.loadMoreFeed());
    QCOMPARE(intel.feed().size(), 62u);
    // The second page brought 12 items, fewer than the page size of 50, and that marks the end of
    // the feed.
    QVERIFY(!intel.hasMore());
    finish(intel.loadMoreFeed());  // after the last page: nothing sent
    const auto pages = guard.requestsTo("/intelligence", since);
    QCOMPARE(pages.size(), 2u);
    QCOMPARE(pages[0].at("query").get<std::string>(), std::string("page=0&page_size=50"));
    QCOMPARE(pages[1].at("query").get<std::string>(), std::string("page=1&page_size=50"));
    QVERIFY(!intel.error());
  }

  // A filter set while a page loads wins: the feed ends as page 0 of the filtered list.
  void filterChangeSupersedesALoadingPage() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::ThreatIntelProvider intel(guard.client);
    // The held answer carries an item of severity "low", so it would show up in the checks below
    // if it got into the feed. The rule serves one request, so the filtered one gets the seeded
    // data.
    guard.script("GET", "/intelligence", 200, R"({"data":[{"id":"stale","severity":"low"}]})", 1, 1500);
    const std::uint64_t since = guard.lastSeq();
    auto first = intel.loadFeed(true);
    // The filter may change only once the server has the first request; otherwise the filtered
    // request could be the one to receive the held answer.
    QVERIFY(QTest::qWaitFor([&] { return !guard.requestsTo("/intelligence", since).empty(); }, 5000));
    intel.setSeverityFilter(QStringLiteral("high"));
    // Setting a filter starts a load without giving back a task to wait for, so the test watches
    // isLoading while the event loop runs.
    QVERIFY(QTest::qWaitFor([&] { return !intel.isLoading(); }, 10000));
    finish(std::move(first));  // the stale page has arrived by now
    // The 12 items are those of severity "high". They are fewer than 50, so this first page is
    // also the last.
    QCOMPARE(intel.feed().size(), 12u);
    for (const brelmx::ThreatItem& item : intel.feed()) QCOMPARE(item.severity, QStringLiteral("high"));
    QCOMPARE(intel.currentPage(), 1);
    QVERIFY(!intel.hasMore());
    QVERIFY(!intel.isLoading());
    const auto pages = guard.requestsTo("/intelligence", since);
    QCOMPARE(pages.size(), 2u);
    QCOMPARE(pages[1].at("query").get<std::string>(), std::string("page=0&page_size=50&severity=high"));

    // Clearing the filters loads again by itself, from page 0 and without the severity in the
    // query.
    intel.clearFilters();
    QVERIFY(QTest::qWaitFor([&] { return !intel.isLoading(); }, 10000));
    QCOMPARE(intel.feed().size(), 50u);
    QCOMPARE(guard.requestsTo("/intelligence", since).back().at("query").get<std::string>(),
             std::string("page=0&page_size=50"));
  }

  void failuresLandInTheErrorText() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::ThreatIntelProvider intel(guard.client);
    guard.script("GET", "/intelligence", 503, R"({"error":"Feed offline"})");
    finish(intel.refreshFeed());
    QCOMPARE(intel.error().value_or(QString()), QStringLiteral("Feed offline"));
    QVERIFY(intel.feed().empty());
    // A failed first page does not count as loaded and does not end the feed, so a later load can
    // still ask for page 0.
    QCOMPARE(intel.currentPage(), 0);
    QVERIFY(intel.hasMore());

    guard.script("GET", "/intelligence/lookup", 404, R"({"message":"Unknown indicator"})");
    QVERIFY(!finish(intel.lookup(QStringLiteral("203.0.113.10"))));
    QCOMPARE(intel.error().value_or(QString()), QStringLiteral("Unknown indicator"));
    QVERIFY(!intel.lookupResult());

    // The scripted 404 is used up, so the same address now gets the seeded verdict. The success
    // also clears the error left by the failed lookup.
    const auto found = finish(intel.lookup(QStringLiteral("203.0.113.10")));
    QVERIFY(found);
    QVERIFY(found->isMalicious);
    QCOMPARE(found->severity.value_or(QString()), QStringLiteral("critical"));
    QVERIFY(!intel.error());

    // The answer is a 200, but the total is a string where a number is expected. That ends in the
    // provider's own text, as the service gave none.
    guard.script("GET", "/stats", 200, R"({"total_indicators":"62"})");
    finish(intel.loadStats());
    QCOMPARE(intel.error().value_or(QString()), QStringLiteral("Failed to load statistics"));
  }

  // The history keeps the newest 100 verdicts; the link history is untouched.
  void smsHistoryKeepsTheNewestHundred() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::VozuZadurProvider scam(guard.client);
    // One message more than the limit: "message 0" drops out, and with the newest first, "message
    // 100" is at the front and "message 1" at the back.
    for (int i = 0; i < 101; ++i) {
      const auto verdict = finish(scam.analyzeSMS(QStringLiteral("message %1").arg(i), QStringLiteral("Unknown")));
      QVERIFY(verdict);
    }
    QCOMPARE(scam.smsHistory().size(), 100u);
    QCOMPARE(scam.smsHistory().front().message, QStringLiteral("message 100"));
    QCOMPARE(scam.smsHistory().back().message, QStringLiteral("message 1"));
    QVERIFY(scam.urlHistory().empty());

    const auto phishing = finish(scam.analyzeSMS(
        QStringLiteral("URGENT: your bank account is suspended, verify at http://bit.ly/x"), QStringLiteral("Bank")));
    QVERIFY(phishing && phishing->isScam);
    QVERIFY(phishing->riskScore() > 50);

    // After the failure there must be no result, not the phishing verdict from before, and the
    // busy flag must be down again.
    guard.script("POST", "/scam/sms/analyze", 500, R"({"error":"down"})");
    QVERIFY(!finish(scam.analyzeSMS(QStringLiteral("hello"), QStringLiteral("Unknown"))));
    QVERIFY(!scam.smsResult());
    QVERIFY(!scam.isAnalyzingSms());
    QCOMPARE(scam.smsHistory().size(), 100u);
  }

  void protectionTogglesAndStats() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::VozuZadurProvider scam(guard.client);
    finish(scam.initialize());
    QVERIFY(scam.stats());
    QVERIFY(scam.urlProtection());
    // requestsTo goes by the path and not by the method, so the mark is taken after initialize to
    // keep its requests out of the list.
    const std::uint64_t since = guard.lastSeq();
    // Settings passed as nullopt are left alone and do not appear in the body, which therefore
    // holds the one changed field.
    finish(scam.updateProtectionSettings(std::nullopt, false, std::nullopt, std::nullopt));
    QVERIFY(!scam.urlProtection());
    QCOMPARE(guard.requestsTo("/scam/settings", since).at(0).at("body").get<std::string>(),
             std::string(R"({"url_protection":false})"));

    guard.script("PUT", "/scam/settings", 500, "{}");
    // The server refuses this change, so the value has to remain false and not keep the one asked
    // for.
    finish(scam.updateProtectionSettings(std::nullopt, true, std::nullopt, std::nullopt));
    QVERIFY(!scam.urlProtection());

    // A new provider has no state of its own, so what it loads shows what the server kept: the
    // first change, and message protection still on.
    brelmx::VozuZadurProvider reopened(guard.client);
    finish(reopened.loadProtectionSettings());
    QVERIFY(!reopened.urlProtection());
    QVERIFY(reopened.smsProtection());
  }

  void appChecks() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::AppSecurityProvider apps(guard.client);
    finish(apps.checkForStalkerware({QStringLiteral("com.whatsapp"), QStringLiteral("com.example.stalker.monitor")}));
    QCOMPARE(apps.detected().size(), 1u);
    QVERIFY(apps.detected()[0].isStalkerware);

    // A check that fails empties the list; the package found before must not remain as if it were
    // the answer to this check.
    guard.script("POST", "/app/stalkerware-check", 500, "{}");
    finish(apps.checkForStalkerware({QStringLiteral("com.example.stalker.monitor")}));
    QVERIFY(apps.detected().empty());
    QVERIFY(!apps.isCheckingStalkerware());

    // The second entry has no "app_name", yet it has to be scanned and counted like the first.
    Json list = Json::array({Json{{"package_name", "com.tiktok.android"}, {"app_name", "TikTok"}},
                             Json{{"package_name", "com.whatsapp"}}});
    finish(apps.scanApps(list));
    QCOMPARE(apps.totalApps(), 2);
    QCOMPARE(apps.results().size(), 2u);
    QCOMPARE(apps.threatCount(), 1);

    const auto pegasus = finish(apps.checkForPegasus(Json{{"model", "Pixel 7"}}, {QStringLiteral("com.whatsapp")},
                                                     {QStringLiteral("system_server")}));
    // A negative verdict is still a result: it is returned and also kept in pegasusResult.
    QVERIFY(pegasus);
    QVERIFY(!pegasus->isPegasusDetected);
    QVERIFY(apps.pegasusResult());
  }

  // Opening the dashboard again refreshes the statistics only: no second feed page.
  void providersInitialiseOncePerProcess() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::SecurityProviders providers(guard.client);
    const std::uint64_t since = guard.lastSeq();
    finish(providers.openDashboard());
    QVERIFY(providers.isInitialized());
    QCOMPARE(providers.threatIntel().feed().size(), 50u);
    // Each path is requested once by the first opening. The second adds one request to "/stats"
    // and one to "/scam/stats", which makes 2 for these and leaves 1 for the feed and
    // "/scam/status".
    finish(providers.openDashboard());
    QCOMPARE(guard.requestsTo("/intelligence", since).size(), 1u);
    QCOMPARE(guard.requestsTo("/stats", since).size(), 2u);
    QCOMPARE(guard.requestsTo("/scam/stats", since).size(), 2u);
    QCOMPARE(guard.requestsTo("/scam/status", since).size(), 1u);
    QCOMPARE(providers.threatIntel().feed().size(), 50u);
  }

  // Replies from the service's verdicts (a link, an e-mail judged as a message), and from the
  // labelled offline heuristic when the service does not answer, its score kept within 100.
  void scamGuardChatReplies() {
    SecurityDevserver guard;
    guard.signIn();
    brelmx::testing::ManualClock clock;
    brelmx::VozuZadurProvider scam(guard.client);
    // The label function returns the key itself, so the offline reply contains keys such as
    // "scamGuardOfflineCheck" and the checks do not depend on a translation.
    brelmx::ScamGuardChatController chat(scam, clock, [](const QString& key) { return key; });

    finish(chat.analyze(QStringLiteral("  http://secure-update-2.example/account  ")));
    // One analysis adds two messages, the user's text with the outer spaces removed and then the
    // reply.
    QCOMPARE(chat.messages().size(), 2u);
    QCOMPARE(chat.messages()[0].text, QStringLiteral("http://secure-update-2.example/account"));
    // Used only until the next analyze, which adds messages and may move the ones already there.
    const auto& link = chat.messages()[1];
    QVERIFY(link.verdict && link.verdict->kind == QStringLiteral("URL") && link.verdict->isScam);
    QVERIFY(link.text.startsWith(QStringLiteral("**Warning: Potential URL Scam Detected**\n\nRisk Score: ")));
    QVERIFY(link.text.endsWith(QStringLiteral(
        "**Recommendation:** This URL appears to be malicious. Do not visit this website.\n")));

    chat.setAnalysisType(QStringLiteral("email"));
    // One sentence has 67 characters, so eight make 536. The next line checks that this reaches
    // the threshold, so a higher limit fails there and not in the verdict.
    const QString email = QStringLiteral("URGENT: your bank account will be suspended, verify your password. ").repeated(8);
    QVERIFY(email.size() >= brelmx::ScamGuardChatController::kEmailThreshold);
    finish(chat.analyze(email));
    const auto& mail = chat.messages().back();
    QVERIFY(mail.verdict && mail.verdict->kind == QStringLiteral("Email") && mail.verdict->isScam);
    // The mail goes through the message analysis and so lands in the SMS history, under a heading
    // line and without the space that ends the repeated sentence.
    QCOMPARE(scam.smsHistory().front().message, QStringLiteral("User submitted content\n") + email.trimmed());

    chat.setAnalysisType(QStringLiteral("sms"));
    // The failure hits only the service's analysis. The chat has to answer all the same, without a
    // verdict, and be ready for the next text.
    guard.script("POST", "/scam/sms/analyze", 503, R"({"error":"down"})");
    finish(chat.analyze(QStringLiteral("URGENT winner: send your password via bit.ly to your bank")));
    const auto& offline = chat.messages().back();
    QVERIFY(!offline.verdict);
    QVERIFY(offline.text.startsWith(QStringLiteral("**scamGuardOfflineCheck**")));
    QVERIFY(offline.text.contains(QStringLiteral("Risk Score: 100/100")));
    QVERIFY(offline.text.contains(QStringLiteral("* potentialBrandImpersonation")));
    QVERIFY(!chat.isAnalyzing());
  }
};

BRELM_QTEST_GUILESS_MAIN(SecurityProvidersDevserverTest)

#include "security_providers_devserver_test.moc"

}  // namespace BRELM_TEST_FILE
