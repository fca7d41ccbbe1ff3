/*
 * Runs the documentation site's client against a local server and checks both directions: what it
 * sends (query parameters, feedback body, no authorization header) and how it takes answers.
 * Reading calls raise on a failure after one console line, except that a missing article comes
 * back as an empty value; feedback calls turn failures into false. Tests either read the seeded
 * site or script an answer for one route just before the call. The timeout test drives a client of
 * its own with a manual clock.
 */
#include <QtTest>

#include "features/support/api/docs_help_api.h"
#include "manual_clock.h"
#include "support_devserver_rig.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using brelmx::testing::attempt;
using brelmx::testing::runToEnd;
using Json = nlohmann::json;

// The documentation site's client against the devserver's second origin.
class DocsHelpApiTest : public QObject {
  Q_OBJECT

  testing::SupportDevserverRig m_rig;
  // Built from the rig's origin, so it has to stay declared after m_rig: members are initialised
  // in declaration order.
  DocsHelpApi m_api{m_rig.docsOrigin()};

 private slots:
  void init() {
    // The rig lives as long as the test object, so scripted answers, logged requests and console
    // lines would leak from one test into the next without these resets.
    m_rig.stack.server.request("DELETE", "/__dev/fail");
    m_rig.clearLog();
    m_rig.console.clear();
  }

  void readsTheSeededSiteInALanguage() {
    const QList<DocsHelpCategory> categories = runToEnd(m_api.getCategories(QStringLiteral("fa")));
    // The counts and slugs in this test come from the server's seed data and change with it.
    QCOMPARE(categories.size(), 5);
    QCOMPARE(categories.first().slug, QStringLiteral("troubleshoot"));
    QCOMPARE(categories.first().locale, QStringLiteral("fa"));
    const std::optional<DocsHelpArticle> article =
        runToEnd(m_api.getArticle(QStringLiteral("install-on-linux"), QStringLiteral("fa")));
    // Checked before the arrow is used below, since an article that was not found comes back as an
    // empty optional.
    QVERIFY(article);
    QCOMPARE(article->title, QStringLiteral("نصب روی لینوکس"));
    QCOMPARE(article->readingTime, qint64(1));
    QCOMPARE(article->relatedArticles.size(), 4);
    const DocsArticlesResponse services = runToEnd(m_api.getArticles(QStringLiteral("services"), QStringLiteral("en")));
    QCOMPARE(services.articles.size(), 2);
    QCOMPARE(services.locale, std::optional<QString>(QStringLiteral("en")));
    const DocsSearchResponse found = runToEnd(m_api.searchArticles(QStringLiteral("bridge"), QStringLiteral("en")));
    QCOMPARE(found.results.size(), 1);
    QCOMPARE(found.results.first().article.slug, QStringLiteral("connection-keeps-failing"));
  }

  // Each call's query: the locale as given, the fixed limits, no paging for a category.
  void sendsTheQueryParameters() {
    runToEnd(m_api.getFeaturedArticles(QStringLiteral("ru")));
    runToEnd(m_api.searchArticles(QStringLiteral("a+b & c"), QStringLiteral("ru")));
    runToEnd(m_api.getArticles(QStringLiteral("services"), QStringLiteral("ru")));
    // The log was cleared in init, so the first query to each route is the one sent above.
    const QUrlQuery featured = m_rig.queriesTo("/api/help/featured").first();
    QCOMPARE(featured.queryItemValue(QStringLiteral("limit")), QStringLiteral("5"));
    QCOMPARE(featured.queryItemValue(QStringLiteral("locale")), QStringLiteral("ru"));
    const QUrlQuery search = m_rig.queriesTo("/api/help/search").first();
    QCOMPARE(search.queryItemValue(QStringLiteral("limit")), QStringLiteral("10"));
    // QUrlQuery leaves a plus sign as it is, so its own getter could not tell a literal plus from
    // an encoded space; the value is read through the rig's helper instead.
    QCOMPARE(testing::SupportDevserverRig::serverValue(search, QStringLiteral("q")), QStringLiteral("a+b & c"));
    const QUrlQuery articles = m_rig.queriesTo("/api/help/articles").first();
    QCOMPARE(articles.queryItemValue(QStringLiteral("category")), QStringLiteral("services"));
    QVERIFY(!articles.hasQueryItem(QStringLiteral("limit")));
    QVERIFY(!articles.hasQueryItem(QStringLiteral("page")));
    // No token goes to the site.
    for (const nlohmann::json& entry : m_rig.stack.server.requests()) {
      QVERIFY(!entry.at("headers").contains("authorization"));
    }
  }

  // A 404 is no article and no line; a 500 raises after one line.
  void takesA404AsNoArticle() {
    QVERIFY(!runToEnd(m_api.getArticle(QStringLiteral("no-such-article"), QStringLiteral("en"))));
    QVERIFY(m_rig.console.isEmpty());
    // This slug exists in the seed, so only the scripted 500 can make the call fail.
    m_rig.script("GET", "/api/help/articles/install-on-linux", 500, Json{{"detail", "boom"}});
    const auto failed = attempt(m_api.getArticle(QStringLiteral("install-on-linux"), QStringLiteral("en")));
    QVERIFY(!failed.value);
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("DocsHelpApi.getArticle error: ")).size(), 1);
  }

  // A read failure fails the whole call, after its one line.
  void failsOnAMistypedField_data() {
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("fails");
    // The value is whole but written as a floating-point number; it is refused, not converted to
    // 3.
    QTest::newRow("articleCount 3.0") << QByteArray(R"({"categories":[{"articleCount":3.0}]})") << true;
    QTest::newRow("id 17") << QByteArray(R"({"categories":[{"id":17}]})") << true;
    QTest::newRow("not a list") << QByteArray(R"({"categories":{"id":"a"}})") << true;
    QTest::newRow("a list") << QByteArray(R"([{"id":"a"}])") << true;
    // A missing list and a null body both count as no categories, while a value of the wrong type
    // in the list's place is a failure.
    QTest::newRow("no categories") << QByteArray(R"({"locale":"en"})") << false;
    QTest::newRow("null body") << QByteArray("null") << false;
  }
  void failsOnAMistypedField() {
    QFETCH(QByteArray, answer);
    QFETCH(bool, fails);
    m_rig.script("GET", "/api/help/categories", 200, Json::parse(answer.toStdString()));
    const auto outcome = attempt(m_api.getCategories(QStringLiteral("en")));
    // attempt leaves the value empty when the call raised, so an empty value stands for failure
    // here.
    QCOMPARE(!outcome.value, fails);
    if (!fails) QCOMPARE(outcome.value->size(), 0);
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("DocsHelpApi.getCategories error: ")).size(), fails ? 1 : 0);
  }

  // Only the JSON true counts as success; nothing makes the call raise.
  void readsFeedbackAnswers_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("true") << 200 << QByteArray(R"({"success":true})") << true;
    QTest::newRow("text true") << 200 << QByteArray(R"({"success":"true"})") << false;
    QTest::newRow("missing") << 200 << QByteArray(R"({})") << false;
    // The status outweighs the body: success is true in the JSON, yet a 500 gives false.
    QTest::newRow("server error") << 500 << QByteArray(R"({"success":true})") << false;
  }
  void readsFeedbackAnswers() {
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(bool, accepted);
    m_rig.script("POST", "/api/help/feedback", status, Json::parse(answer.toStdString()));
    QCOMPARE(runToEnd(m_api.submitFeedback(QStringLiteral("doc-1"), true, QStringLiteral("fa"))), accepted);
  }
  void sendsFeedbackInKeyOrder() {
    QVERIFY(runToEnd(m_api.submitFeedback(QStringLiteral("doc-2"), false, QStringLiteral("ru"))));
    for (const nlohmann::json& entry : m_rig.stack.server.requests()) {
      if (entry.at("path") != "/api/help/feedback") continue;
      // Compared as raw text, because parsing into nlohmann::json would sort the keys and hide the
      // order they were sent in.
      QCOMPARE(QString::fromStdString(entry.at("body").get<std::string>()),
               QStringLiteral(R"({"articleId":"doc-2","isHelpful":false,"locale":"ru"})"));
    }
    // No server is expected on this port, so the call fails at the connection; the result is still
    // false, not an exception.
    DocsHelpApi unreachable(QStringLiteral("http://127.0.0.1:1"));
    QVERIFY(!runToEnd(unreachable.submitFeedback(QStringLiteral("doc-2"), true, QStringLiteral("en"))));
  }

  // A site that stalls for 11 s is given up at 10 s of the client's clock.
  void timesOutAStalledSite() {
    // A clock of its own lets the test pass ten seconds without waiting for them.
    testing::ManualClock clock;
    DocsHelpApi api(m_rig.docsOrigin(), clock);
    m_rig.script("GET", "/api/help/categories", 200, Json{{"categories", Json::array()}}, 1, 11000);
    // Starts the call without running it to its end, so the test can move the clock while the
    // request is open.
    const testing::Running<QList<DocsHelpCategory>> running(api.getCategories(QStringLiteral("en")));
    // The request must have arrived before the clock moves; otherwise the advance could come
    // before the timeout started counting.
    QVERIFY(QTest::qWaitFor([&] { return m_rig.requestsTo("/api/help/categories") == 1; }, 5000));
    clock.advance(std::chrono::milliseconds(9900));
    // Gives the event loop real time to deliver a timeout that fired too early.
    QTest::qWait(50);
    QVERIFY(!running.done());
    // 9900 ms and 100 ms make exactly 10000 ms, the point where the client gives up.
    clock.advance(std::chrono::milliseconds(100));
    QVERIFY(running.wait(2000));
    QCOMPARE(running.error(), QStringLiteral("Connection timeout. Please check your network."));
    QCOMPARE(m_rig.consoleLinesStartingWith(QStringLiteral("DocsHelpApi.getCategories error: ")).size(), 1);
  }
};

BRELM_QTEST_GUILESS_MAIN(DocsHelpApiTest)

#include "docs_help_api_test.moc"

}  // namespace BRELM_TEST_FILE
