/*
 * Checks how the support, help, documentation and status records read JSON, what they write back,
 * and the values they derive, such as icons, reading times and page addresses. The input is short
 * JSON text handed straight to the records, with no server involved. A manual clock stands at one
 * moment for the whole run, so a date that falls back to the present can be compared exactly.
 * Ordered JSON keeps keys in the order they were written, which lets the writing tests compare
 * whole texts and key lists.
 */
#include <QtTest>

#include "app_localizations.h"
#include "core/utils/json_reader.h"
#include "features/support/records/ai_chat_message.h"
#include "features/support/records/docs_help_article.h"
#include "features/support/records/docs_help_category.h"
#include "features/support/records/docs_responses.h"
#include "features/support/records/help_article.h"
#include "features/support/records/support_category.h"
#include "features/support/records/support_channel_status.h"
#include "features/support/records/support_requests.h"
#include "features/support/records/support_ticket.h"
#include "features/support/records/system_status.h"
#include "features/support/records/uptime_stats.h"
#include "features/support/records/vpn_diagnostics.h"
#include "manual_clock.h"
#include "qttest_batch.h"

namespace BRELM_TEST_FILE {

using namespace brelmx;
using Json = nlohmann::ordered_json;

namespace {

// Malformed text throws here, so a slip in a test's literal stops the test instead of being read
// as an empty record.
Json parse(const char* text) { return Json::parse(text); }

// Whether reading `json` as a record throws a type error.
template <typename Record>
bool readFails(const Json& json) {
  // Any other kind of exception passes through to the test, so an unrelated failure is not
  // mistaken for a refusal of the input.
  try {
    Record::fromJson(json);
    return false;
  } catch (const JsonTypeError&) {
    return true;
  }
}

// Words are joined by single spaces with none at the end, so the number of words is exactly
// `count`; zero gives an empty text.
QString words(int count) {
  QStringList list;
  for (int i = 0; i < count; ++i) list << QStringLiteral("word");
  return list.join(QLatin1Char(' '));
}

}  // namespace

class SupportRecordsTest : public QObject {
  Q_OBJECT

  testing::ManualClock m_clock{QDateTime(QDate(2026, 12, 1), QTime(12, 0), Qt::UTC)};

 private slots:
  // The global clock now points at a member of this object, so cleanupTestCase takes it away again
  // before the object is destroyed.
  void initTestCase() { Clock::setCurrent(&m_clock); }
  void cleanupTestCase() { Clock::setCurrent(nullptr); }

  // Status words are upper-cased first; priorities fall back to medium, statuses to open.
  void readsStatusAndPriorityWords_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("priority");
    QTest::newRow("wire words") << QByteArray(R"({"status":"WAITING_STAFF","priority":"URGENT"})")
                                << int(TicketStatus::waitingStaff) << int(TicketPriority::urgent);
    QTest::newRow("lower case") << QByteArray(R"({"status":"in_progress","priority":"low"})")
                                << int(TicketStatus::inProgress) << int(TicketPriority::low);
    // A word that is not known falls back quietly. That differs from a value of the wrong type,
    // which readsTicketsStrictly expects to fail the record.
    QTest::newRow("unknown") << QByteArray(R"({"status":"PENDING","priority":"CRITICAL"})") << int(TicketStatus::open)
                             << int(TicketPriority::medium);
    QTest::newRow("missing") << QByteArray("{}") << int(TicketStatus::open) << int(TicketPriority::medium);
    // Upper-casing is the only repair made to a word. A hyphen is not turned into an underscore,
    // so this one counts as unknown and becomes open.
    QTest::newRow("hyphen is not underscore") << QByteArray(R"({"status":"IN-PROGRESS"})") << int(TicketStatus::open)
                                              << int(TicketPriority::medium);
  }
  void readsStatusAndPriorityWords() {
    QFETCH(QByteArray, json);
    QFETCH(int, status);
    QFETCH(int, priority);
    const SupportTicket ticket = SupportTicket::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(int(ticket.status), status);
    QCOMPARE(int(ticket.priority), priority);
  }

  void namesStatusesInTheLanguage() {
    const auto texts = l10n::lookupAppLocalizations(QStringLiteral("en"));
    // The names are written from the user's side: waiting for the customer reads "Waiting for
    // you".
    QCOMPARE(localizedName(TicketStatus::waitingCustomer, *texts), QStringLiteral("Waiting for you"));
    QCOMPARE(localizedName(TicketStatus::waitingStaff, *texts), QStringLiteral("Waiting for support"));
    // The wire word does not depend on the language. It is the upper-case form the reading side
    // compares with, so a status that is written reads back as itself.
    QCOMPARE(wireWord(TicketStatus::inProgress), QStringLiteral("IN_PROGRESS"));
    QCOMPARE(wireWord(TicketPriority::urgent), QStringLiteral("URGENT"));
  }

  // A present value of another type fails the whole record, keys it does not keep included;
  // absent and null keys take the defaults.
  void readsTicketsStrictly_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fails");
    QTest::newRow("reply_count as text") << QByteArray(R"({"reply_count":"3"})") << true;
    // A real number is refused, not rounded to 3 or 4.
    QTest::newRow("reply_count as real") << QByteArray(R"({"reply_count":3.5})") << true;
    QTest::newRow("reply_count absent") << QByteArray(R"({"subject":"x"})") << false;
    QTest::newRow("reply_count null") << QByteArray(R"({"reply_count":null})") << false;
    QTest::newRow("user_id as text") << QByteArray(R"({"user_id":"7"})") << true;
    // The check goes down into lists and nested objects: one bad element fails the whole ticket
    // instead of being skipped.
    QTest::newRow("reply not an object") << QByteArray(R"({"replies":["hi"]})") << true;
    QTest::newRow("attachment not an object") << QByteArray(R"({"attachments":[1]})") << true;
    QTest::newRow("attachment size as text") << QByteArray(R"({"attachments":[{"file_size":"1kB"}]})") << true;
    QTest::newRow("diagnostics with a bad field") << QByteArray(R"({"diagnostics":{"devices_used":"2"}})") << true;
    QTest::newRow("category as text") << QByteArray(R"({"category":"billing"})") << true;
    // Only the types count for keys that are not kept. "never" is no date, but it is a text, so
    // the ticket is still accepted.
    QTest::newRow("well-typed ignored keys")
        << QByteArray(R"({"user_id":2,"closed_at":"never","attachments":[{"id":1,"url":"/a"}]})") << false;
  }
  void readsTicketsStrictly() {
    QFETCH(QByteArray, json);
    QFETCH(bool, fails);
    QCOMPARE(readFails<SupportTicket>(Json::parse(json.toStdString())), fails);
  }

  void datesFallBackToNowOrNone() {
    // One date is absent and the other unreadable, and both become the clock's present moment.
    // Neither fails the ticket, because the unreadable one is still a text.
    const SupportTicket ticket = SupportTicket::fromJson(parse(R"({"updated_at":"not a date"})"));
    QCOMPARE(ticket.createdAt, m_clock.now());
    QCOMPARE(ticket.updatedAt, m_clock.now());
    // An optional date behaves differently: unreadable text leaves it empty, so an article does
    // not appear to have been published just now.
    const HelpArticle article = HelpArticle::fromJson(parse(R"({"published_at":"yesterday"})"));
    QVERIFY(!article.publishedAt);
    const HelpArticle dated = HelpArticle::fromJson(parse(R"({"published_at":"2026-11-02T09:30:00Z"})"));
    QCOMPARE(dated.publishedAt->toUTC(), QDateTime(QDate(2026, 11, 2), QTime(9, 30), Qt::UTC));
  }

  // A staff reply counts when strictly after the ticket's last update; the user's never.
  void findsUnreadReplies_data() {
    QTest::addColumn<QByteArray>("replies");
    QTest::addColumn<bool>("unread");
    QTest::newRow("none") << QByteArray("[]") << false;
    // The ticket's last update in these rows is 10:00:00Z. A staff reply at that same second is
    // not unread, while one at 10:00:01Z is.
    QTest::newRow("staff, same moment") << QByteArray(R"([{"is_staff":true,"created_at":"2026-12-01T10:00:00Z"}])")
                                        << false;
    QTest::newRow("staff, later") << QByteArray(R"([{"is_staff":true,"created_at":"2026-12-01T10:00:01Z"}])") << true;
    QTest::newRow("user, later") << QByteArray(R"([{"is_staff":false,"created_at":"2026-12-02T10:00:00Z"}])") << false;
  }
  void findsUnreadReplies() {
    QFETCH(QByteArray, replies);
    QFETCH(bool, unread);
    // The rows supply just the replies; the update time they are measured against is the same for
    // all of them and is set here.
    Json json = parse(R"({"updated_at":"2026-12-01T10:00:00Z"})");
    json["replies"] = Json::parse(replies.toStdString());
    QCOMPARE(SupportTicket::fromJson(json).hasUnreadReplies(), unread);
  }

  void countsReadingTime_data() {
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("minutes");
    // Reading time is the word count divided by 200 and rounded up, but at least one minute: 0
    // words give 1, 200 give 1, 201 give 2 and 401 give 3.
    QTest::newRow("0 words") << QString() << 1;
    QTest::newRow("200 words") << words(200) << 1;
    QTest::newRow("201 words") << words(201) << 2;
    // Every gap becomes a run of four white-space characters, yet the text still has 200 words.
    // Counting the gaps character by character would push the result above one minute.
    QTest::newRow("runs of white space") << words(200).replace(QLatin1Char(' '), QStringLiteral(" \n\t ")) << 1;
    QTest::newRow("401 words") << words(401) << 3;
  }
  void countsReadingTime() {
    QFETCH(QString, content);
    QFETCH(int, minutes);
    HelpArticle article;
    article.content = content;
    QCOMPARE(article.readingTimeMinutes(), minutes);
  }

  // The icon tables compare exactly; a support category without icon uses its slug.
  void picksIconsCaseSensitively_data() {
    // Each row checks two tables, the path of the SVG and the name of the icon. A word added to
    // one needs its entry in the other, or the same category shows two different pictures.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("svg");
    QTest::addColumn<QString>("icon");
    QTest::newRow("bug") << QByteArray(R"({"icon":"bug"})") << "assets/icons/bug.svg" << "bug";
    QTest::newRow("Bug") << QByteArray(R"({"icon":"Bug"})") << "assets/icons/help.svg" << "help_outline";
    QTest::newRow("slug payment") << QByteArray(R"({"slug":"payment"})") << "assets/icons/card.svg" << "payment_card";
    // The slug is a substitute for a missing icon, so "bug" is not consulted while "account" is
    // there.
    QTest::newRow("icon wins over slug") << QByteArray(R"({"icon":"account","slug":"bug"})") << "assets/icons/user.svg"
                                         << "person";
    QTest::newRow("feature_request") << QByteArray(R"({"slug":"feature_request"})") << "assets/icons/lightbulb.svg"
                                     << "light_bulb";
  }
  void picksIconsCaseSensitively() {
    QFETCH(QByteArray, json);
    QFETCH(QString, svg);
    QFETCH(QString, icon);
    const SupportCategory category = SupportCategory::fromJson(Json::parse(json.toStdString()));
    QCOMPARE(category.svgIconPath(), svg);
    QCOMPARE(category.iconData(), icon);
  }

  void picksOtherIconTables() {
    QCOMPARE(HelpCategory::fromJson(parse(R"({"icon":"getting_started"})")).iconData(), QStringLiteral("rocket"));
    QCOMPARE(HelpCategory::fromJson(parse(R"({"icon":"Security"})")).iconData(), QStringLiteral("help_outline"));
    // No icon at all and an unknown one, here "Rocket" with a capital, lead to the same help
    // picture.
    QCOMPARE(DocsHelpCategory::fromJson(parse("{}")).svgIconPath(), QStringLiteral("assets/icons/help.svg"));
    QCOMPARE(DocsHelpCategory::fromJson(parse(R"({"icon":"Rocket"})")).svgIconPath(),
             QStringLiteral("assets/icons/help.svg"));
    QCOMPARE(DocsHelpCategory::fromJson(parse(R"({"icon":"history"})")).svgIconPath(),
             QStringLiteral("assets/icons/history.svg"));
    QCOMPARE(AISuggestedAction::fromJson(parse(R"({"action_type":"switch_server"})")).icon(),
             QStringLiteral("swap_horiz"));
    // Suggested actions have a fallback of their own, play_arrow, and compare case-sensitively as
    // well.
    QCOMPARE(AISuggestedAction::fromJson(parse(R"({"action_type":"Switch_server"})")).icon(),
             QStringLiteral("play_arrow"));
  }

  void writesRequestBodies() {
    // Absent values are not treated alike across the requests. Article feedback writes its missing
    // comment as null, while the ticket below leaves out the category and the diagnostics
    // altogether.
    QCOMPARE(QByteArray::fromStdString(ArticleFeedback{true, std::nullopt}.toJson().dump()),
             QByteArray(R"({"is_helpful":true,"comment":null})"));
    CreateTicketRequest ticket{QStringLiteral("s"), QStringLiteral("m"), std::nullopt, TicketPriority::high, std::nullopt};
    // The texts are compared whole, so the order of the keys is part of what is checked, as is the
    // upper-case priority word.
    QCOMPARE(QByteArray::fromStdString(ticket.toJson().dump()),
             QByteArray(R"({"subject":"s","message":"m","priority":"HIGH"})"));
    ticket.categoryId = 3;
    ticket.diagnostics = VPNDiagnostics{};
    const Json withAll = ticket.toJson();
    QCOMPARE(withAll.at("category_id"), Json(3));
    // Diagnostics with nothing filled in still write 21 keys. Adding or removing a field in the
    // record has to be matched here.
    QCOMPARE(withAll.at("diagnostics").size(), std::size_t(21));
    // The time comes from the fixed clock, noon UTC, and is written with milliseconds and a "Z".
    // The missing third value leaves no key behind.
    const AIFeedback feedback{QStringLiteral("42"), false, std::nullopt, QStringLiteral("wrong"), m_clock.now()};
    QCOMPARE(QByteArray::fromStdString(feedback.toJson().dump()),
             QByteArray(
                 R"({"message_id":"42","is_helpful":false,"feedback_category":"wrong","timestamp":"2026-12-01T12:00:00.000Z"})"));
  }

  void writesHelpRecordsInKeyOrder() {
    HelpCategory category = HelpCategory::placeholder(QStringLiteral("vpn"));
    const Json json = category.toJson();
    QStringList keys;
    // Ordered JSON yields its keys in the order they were inserted, so this list reflects the
    // order in which toJson writes them. A plain nlohmann::json would return them sorted.
    for (const auto& [key, value] : json.items()) keys << QString::fromStdString(key);
    QCOMPARE(keys.join(QLatin1Char(',')), QStringLiteral("id,name,slug,description,icon,parent_id,sort_order,is_active,"
                                                         "article_count,created_at,updated_at"));
    // A placeholder has no icon; the key is kept with a null instead of being dropped.
    QVERIFY(json.at("icon").is_null());
    HelpArticle article = HelpArticle::fromJson(parse(R"({"status":"Archived","category":{"name":"c"}})"));
    const Json written = article.toJson();
    QCOMPARE(written.size(), std::size_t(16));
    // The status was read as "Archived" and is written in lower case, so a round trip can change
    // its spelling.
    QCOMPARE(written.at("status"), Json("archived"));
    QVERIFY(written.at("published_at").is_null());
    // The category in the input is not written back, so an article that is stored and read again
    // comes without it.
    QVERIFY(!written.contains("category"));
  }

  void readsStoredChatMessages() {
    // A stored message is stricter than a ticket: a time that is present but unreadable fails the
    // record, even though it is a text. Only an absent one becomes the present moment.
    QVERIFY(readFails<AIChatMessage>(parse(R"({"timestamp":"soon"})")));
    QVERIFY(readFails<AIChatMessage>(parse(R"({"timestamp":5})")));
    QCOMPARE(AIChatMessage::fromJson(parse("{}")).timestamp, m_clock.now());
    const AIChatMessage loading = AIChatMessage::loading();
    // The placeholder's id is built from the clock's milliseconds, so two placeholders made within
    // the same millisecond would share it.
    QCOMPARE(loading.id, QStringLiteral("loading_") + QString::number(m_clock.now().toMSecsSinceEpoch()));
    AIResponse response = AIResponse::fromJson(parse(R"({"response_id":77,"content":"hi","suggested_actions":[{"label":"Go"}]})"));
    const AIChatMessage answer = AIChatMessage::fromAIResponse(response);
    // Writes the answer and reads it back, as the chat storage needs. The numeric response id 77
    // has become the text "77", and the nested suggestions survive the trip.
    const AIChatMessage again = AIChatMessage::fromJson(answer.toJson());
    QCOMPARE(again.id, QStringLiteral("77"));
    QCOMPARE(again.aiResponse->suggestedActions.first().label, QStringLiteral("Go"));
    // An answer without a hand-over reason leaves the key out instead of writing a null.
    QVERIFY(!answer.toJson().at("ai_response").contains("handoff_reason"));
    QVERIFY(readFails<AIResponse>(parse(R"({"related_articles":[{"id":"1"}]})")));
  }

  // A failed read of the channel status is the caller's to absorb; the default names the handle.
  void readsChannelStatus() {
    QVERIFY(readFails<SupportChannelStatus>(parse(R"({"live_agents_online":"yes"})")));
    QVERIFY(readFails<SupportChannelStatus>(parse(R"({"channel_availability":{"telegram":"on"}})")));
    const SupportChannelStatus status =
        SupportChannelStatus::fromJson(parse(R"({"live_agents_online":true,"whatsapp_number":""})"));
    QVERIFY(status.liveAgentsOnline);
    // An empty number stays a present but empty text. Code that offers the channel has to check
    // for emptiness as well as for a missing value.
    QCOMPARE(status.whatsappNumber, std::optional<QString>(QString()));
    QVERIFY(SupportChannelStatus::builtInDefault().telegramUsername.has_value());
    QVERIFY(!SupportChannelStatus::builtInDefault().whatsappNumber);
  }

  void readsDiagnosticsWithDefaults() {
    // An unreadable time is dropped while the rest of the record takes its defaults. A number in
    // the same place, as in 17 below, fails the record.
    const VPNDiagnostics read = VPNDiagnostics::fromJson(parse(R"({"last_error_time":"garbage"})"));
    QCOMPARE(read.connectionStatus, QStringLiteral("unknown"));
    QCOMPARE(read.platform, QStringLiteral("unknown"));
    QCOMPARE(read.networkType, QStringLiteral("unknown"));
    QCOMPARE(read.subscriptionPlan, QStringLiteral("free"));
    // The plan defaults to "free" with one allowed device, so diagnostics built from an empty
    // object still name a plan and a limit.
    QCOMPARE(read.devicesAllowed, qint64(1));
    QVERIFY(!read.lastErrorTime);
    QVERIFY(readFails<VPNDiagnostics>(parse(R"({"last_error_time":17})")));
    QVERIFY(readFails<VPNDiagnostics>(parse(R"({"recent_errors":[1]})")));
    // The comparison is made on the written form: reading what was written and writing it once
    // more must give the same JSON, which would break if a key were written under one name and
    // read under another.
    QCOMPARE(VPNDiagnostics::fromJson(read.toJson()).toJson(), read.toJson());
  }

  // Documentation records: camel-case keys, strict integers and texts.
  void readsDocsRecords_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fails");
    // Even 3.0 is refused. What matters is that the JSON value is a real number, not whether it
    // happens to be whole.
    QTest::newRow("articleCount as real") << QByteArray(R"({"articleCount":3.0})") << true;
    QTest::newRow("id as number") << QByteArray(R"({"id":17})") << true;
    QTest::newRow("tags not a list") << QByteArray(R"({"tags":"vpn"})") << true;
    QTest::newRow("related not objects") << QByteArray(R"({"relatedArticles":["a"]})") << true;
    // Both values have the wrong type for a count, yet the read succeeds because keys in snake
    // case are never looked at.
    QTest::newRow("snake case ignored") << QByteArray(R"({"article_count":"x","reading_time":"y"})") << false;
  }
  void readsDocsRecords() {
    QFETCH(QByteArray, json);
    QFETCH(bool, fails);
    const Json value = Json::parse(json.toStdString());
    // The same text is read as an article and as a category, and one refusal is enough for the row
    // to count as failing. A row that expects success therefore shows that both accept it.
    QCOMPARE(readFails<DocsHelpArticle>(value) || readFails<DocsHelpCategory>(value), fails);
  }

  void readsDocsDefaults() {
    const DocsHelpArticle article = DocsHelpArticle::fromJson(parse("{}"));
    QCOMPARE(article.readingTime, qint64(1));
    QCOMPARE(article.locale, QStringLiteral("en"));
    // An article without a locale is taken to be English, but a list answer without one leaves it
    // open.
    QVERIFY(!DocsArticlesResponse::fromJson(parse("{}")).locale);
    // A result that lacks its article is kept with an empty title and slug, so a caller has to
    // expect hits without a page to open. The whole number 3 is accepted as a score, a text is
    // not.
    const DocsSearchResponse search = DocsSearchResponse::fromJson(parse(R"({"results":[{"score":3}]})"));
    QCOMPARE(search.results.size(), 1);
    QVERIFY(search.results.first().article.title.isEmpty());
    QVERIFY(search.results.first().article.slug.isEmpty());
    QVERIFY(readFails<DocsSearchResponse>(parse(R"({"results":[{"score":"high"}]})")));
    QVERIFY(readFails<DocsSearchResponse>(parse(R"({"total":"3"})")));
  }

  // Page addresses on the documentation site; a path that is not exactly one leading "/" is refused.
  void buildsWebUrls_data() {
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("page");
    const QString o = QStringLiteral("https://docs.example.org");
    // The server puts "docs" ahead of the language while the site wants the language first, so the
    // two leading segments change places and the rest of the path stays.
    QTest::newRow("docs first") << "/docs/fa/getting-started/install" << o + "/fa/docs/getting-started/install";
    QTest::newRow("page form") << "/ru/docs/vpn" << o + "/ru/docs/vpn";
    // With the language in front and no "docs", that segment is inserted after it: /en/setup
    // becomes /en/docs/setup.
    QTest::newRow("language first") << "/en/setup" << o + "/en/docs/setup";
    // "guides" is too long to be taken for a language, so nothing is inserted and the path is used
    // as it stands.
    QTest::newRow("six letters") << "/guides/setup" << o + "/guides/setup";
    QTest::newRow("one segment") << "/setup" << o + "/setup";
    // After a leading "docs" the next segment moves to the front whatever its length, unlike in
    // the row with "guides".
    QTest::newRow("docs then path") << "/docs/getting-started/install" << o + "/getting-started/docs/install";
    // An empty address is not a refusal: it leads to the site's start page.
    QTest::newRow("empty") << "" << o;
    // Two leading slashes start a host name in a URL reference, so this path would leave the
    // documentation site.
    QTest::newRow("other host") << "//evil.example/x" << "";
    QTest::newRow("user info") << "@evil.example/x" << "";
    QTest::newRow("scheme") << "https://evil.example/x" << "";
    QTest::newRow("relative") << "en/setup" << "";
  }
  void buildsWebUrls() {
    QFETCH(QString, url);
    QFETCH(QString, page);
    DocsHelpArticleSummary article;
    article.url = url;
    const std::optional<QUrl> built = article.webUrl(QStringLiteral("https://docs.example.org"));
    // A refusal is shown as an empty text, which keeps it apart from the empty address above,
    // whose result is the bare origin.
    QCOMPARE(built ? built->toString() : QString(), page);
  }

  // Status records: exact enum names, strict integers, required keys.
  void readsStatusPages_data() {
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("fails");
    QTest::addColumn<int>("overall");
    QTest::newRow("empty") << QByteArray("{}") << false << int(StatusLevel::operational);
    QTest::newRow("camel case") << QByteArray(R"({"overall":"partialOutage"})") << false << int(StatusLevel::partialOutage);
    // Status levels are compared as they stand, without the upper-casing that ticket statuses get.
    // A spelling that does not match reads as operational and does not fail the record.
    QTest::newRow("snake case") << QByteArray(R"({"overall":"partial_outage"})") << false << int(StatusLevel::operational);
    QTest::newRow("capitals") << QByteArray(R"({"overall":"MAINTENANCE"})") << false << int(StatusLevel::operational);
    // In the rows that fail, the last column is a filler: readsStatusPages compares the level only
    // when the read succeeds.
    QTest::newRow("load 45.5") << QByteArray(R"({"regions":[{"name":"DE","code":"DE","load_percent":45.5}]})") << true << 0;
    QTest::newRow("load as text") << QByteArray(R"({"regions":[{"name":"DE","code":"DE","load_percent":"45"}]})")
                                  << true << 0;
    QTest::newRow("region without code") << QByteArray(R"({"regions":[{"name":"DE"}]})") << true << 0;
    QTest::newRow("component not an object") << QByteArray(R"({"components":["api"]})") << true << 0;
    // An incident must have both of its dates. A ticket would put the present moment in their
    // place, but here a missing or unreadable one fails the whole status page.
    QTest::newRow("incident without created_at")
        << QByteArray(R"({"incidents":[{"id":"1","title":"t","updated_at":"2026-12-01T08:00:00Z"}]})") << true << 0;
    QTest::newRow("incident with a bad date")
        << QByteArray(R"({"incidents":[{"id":"1","title":"t","created_at":"x","updated_at":"2026-12-01T08:00:00Z"}]})")
        << true << 0;
    QTest::newRow("region name not a text") << QByteArray(R"({"affected":1,"incidents":[{"id":"1","title":"t",)"
                                                          R"("created_at":"2026-12-01T08:00:00Z","updated_at":"2026-12-01T08:00:00Z",)"
                                                          R"("affected_regions":[1]}]})")
                                            << true << 0;
  }
  void readsStatusPages() {
    QFETCH(QByteArray, json);
    QFETCH(bool, fails);
    QFETCH(int, overall);
    const Json value = Json::parse(json.toStdString());
    QCOMPARE(readFails<SystemStatus>(value), fails);
    // Guarded because fromJson throws for the failing rows, and the exception would leave the test
    // here.
    if (!fails) QCOMPARE(int(SystemStatus::fromJson(value).overall), overall);
  }

  void readsIncidentDefaultsAndUptime() {
    // The two times differ only in the final "Z". The one that has it is read as UTC, the one
    // without as local time, so the same digits can mean different moments.
    const Incident incident = Incident::fromJson(
        parse(R"({"id":"1","title":"t","created_at":"2026-12-01T08:00:00Z","updated_at":"2026-12-01T08:00:00"})"));
    QCOMPARE(incident.status, IncidentStatus::investigating);
    QCOMPARE(incident.impact, IncidentImpact::minor);
    QCOMPARE(incident.createdAt.timeSpec(), Qt::UTC);
    QCOMPARE(incident.updatedAt.timeSpec(), Qt::LocalTime);
    QCOMPARE(SystemStatus::fromJson(parse("{}")).lastUpdatedAt, m_clock.now());
    const UptimeStats empty = UptimeStats::fromJson(parse("{}"));
    // With no figures at all the uptime shown is 99.90%, so this text alone does not prove that
    // anything was measured.
    QCOMPARE(empty.formattedUptime(), QStringLiteral("99.90%"));
    QCOMPARE(empty.totalIncidents, qint64(0));
    QCOMPARE(empty.totalDowntime.count(), 0);
    const UptimeStats stats = UptimeStats::fromJson(parse(R"({"uptime_percent":99.956,"total_downtime_minutes":90})"));
    // The percentage is rounded to two decimals, so 99.956 is shown as 99.96%.
    QCOMPARE(stats.formattedUptime(), QStringLiteral("99.96%"));
    QCOMPARE(stats.totalDowntime, std::chrono::minutes(90));
    QVERIFY(readFails<UptimeStats>(parse(R"({"component_uptime":{"api":"99"}})")));
    // The percentage may have a fraction, but the minutes must be a whole number: 1.5 is refused,
    // not cut to 1.
    QVERIFY(readFails<UptimeStats>(parse(R"({"total_downtime_minutes":1.5})")));
  }
};

BRELM_QTEST_GUILESS_MAIN(SupportRecordsTest)

#include "support_records_test.moc"

}  // namespace BRELM_TEST_FILE
