/*
 * Builds the fixed JSON answers for the help centre, support categories, docs pages, service
 * status and uptime. Help articles pair Markdown constants with their metadata directly, while
 * docs articles come from a table whose texts carry up to three languages and fall back to English
 * one by one. Callers influence only the docs locale, the status timestamp and the uptime period.
 * The methods share constant data and change none of it, so they can be called in any order.
 * Article counts and cross-references are written by hand and have to be kept in step.
 */
#include "api/support_content.h"

namespace brelmvpn::devserver {

namespace {

// Used for every date of the help categories and articles, so created, updated and published times
// are equal.
const char* const kSeedTime = "2026-11-02T09:30:00Z";

// The summary is a Json value so that a caller can pass nullptr and have null sent, as article 104
// does. Title, slug and content are plain C strings and must not be null.
Json helpArticle(std::int64_t id, std::int64_t categoryId, const char* title, const char* slug, Json summary,
                 const char* content, std::int64_t views, std::int64_t helpful, std::int64_t notHelpful, Json tags,
                 bool featured) {
  return Json{{"id", id},
              {"category_id", categoryId},
              {"title", title},
              {"slug", slug},
              {"content", content},
              {"summary", summary},
              {"status", "published"},
              {"view_count", views},
              {"helpful_count", helpful},
              {"not_helpful_count", notHelpful},
              {"tags", std::move(tags)},
              {"author_id", 1},
              {"is_featured", featured},
              {"published_at", kSeedTime},
              {"created_at", kSeedTime},
              {"updated_at", kSeedTime}};
}

// Adjacent literals join into one string, so each line carries its own newline and a lone "\n" is
// the blank line that separates Markdown blocks. The change from "-" to "*" begins a new list in
// CommonMark, and the four spaces inside the fence are part of the code.
const char* const kConnectionArticle =
    "# Fixing connection problems\n"
    "\n"
    "Most connection failures come from the network you are on, not from your account.\n"
    "\n"
    "## Quick checks\n"
    "\n"
    "1. Make sure you are online without the VPN.\n"
    "2. Pick another server from the **server list**.\n"
    "3. Switch the protocol to *WireGuard* or `VLESS`.\n"
    "\n"
    "### Still failing?\n"
    "\n"
    "- Turn Smart Connect **on** so the app tries every road for you.\n"
    "- Check that the system clock is right: TLS fails when it is off.\n"
    "* Restart the service:\n"
    "\n"
    "```\n"
    "    sudo systemctl restart brelmvpn-service\n"
    "```\n"
    "\n"
    "> If nothing helps, send us your debug logs from the Debug tab.\n"
    "\n"
    "More in [the troubleshooting guide](https://docs.brelmvpn.com/en/docs/troubleshoot).\n"
    "\n"
    "![Connection screen](https://docs.brelmvpn.com/img/connect.png)\n";

const char* const kBillingArticle =
    "# Paying for BrelmVPN\n"
    "\n"
    "You can pay with a card or with **service credits**.\n"
    "\n"
    "## Service credits\n"
    "\n"
    "- One credit is one minute of VPN time.\n"
    "- Credits never expire.\n"
    "\n"
    "> Refunds go back to the card you paid with.\n";

const char* const kAccountArticle =
    "# Signing in on a new device\n"
    "\n"
    "1. Open the app and choose **Sign in**.\n"
    "2. Scan the QR code from a device that is already signed in.\n"
    "\n"
    "Your plan allows a fixed number of devices; remove an old one under *Devices*.\n";

// The last line is indented after a list, so CommonMark reads it as a further paragraph of the
// last item. The same indent after an ordinary paragraph, as at the end of kProtocolBody, makes a
// code block.
const char* const kPrivacyArticle =
    "# What we keep\n"
    "\n"
    "We keep **no traffic logs**. The debug log stays on your device until you send it.\n"
    "\n"
    "## What a debug log holds\n"
    "\n"
    "- the server and protocol of each attempt\n"
    "- the error text of a failure\n"
    "\n"
    "    VLESS ids are masked before a log leaves the app\n";

const char* const kKillSwitchArticle =
    "# The kill switch\n"
    "\n"
    "The kill switch blocks all traffic outside the tunnel while the VPN is on.\n"
    "\n"
    "## Turning it on\n"
    "\n"
    "1. Open **Settings**.\n"
    "2. Turn on *Kill switch*.\n"
    "\n"
    "> Traffic to your local network still works.\n";

}  // namespace

// The description is a Json value because the Privacy category sends null for it.
Json SupportContent::helpCategories() {
  const auto category = [](std::int64_t id, const char* name, const char* slug, Json description,
                           const char* icon, std::int64_t order, std::int64_t count) {
    return Json{{"id", id},          {"name", name},       {"slug", slug},
                {"description", std::move(description)}, {"icon", icon}, {"parent_id", nullptr},
                {"sort_order", order}, {"is_active", true}, {"article_count", count},
                {"created_at", kSeedTime}, {"updated_at", kSeedTime}};
  };
  // The last number is the article count, which must match the category ids in helpArticles():
  // category 1 has articles 101 and 102, the others one each.
  return Json::array({category(1, "Connection", "connection", "Connecting, servers and protocols", "connection", 1, 2),
                      category(2, "Billing", "billing", "Plans, payments and credits", "billing", 2, 1),
                      category(3, "Account", "account", "Signing in and devices", "account", 3, 1),
                      category(4, "Privacy", "privacy", nullptr, "privacy", 4, 1)});
}

// The second argument is an id from helpCategories(). The entries differ in their edge cases: 103
// has no votes either way, so a helpful share would divide by zero, and 104 has a null summary and
// an empty tag list.
Json SupportContent::helpArticles() {
  return Json::array({
      helpArticle(101, 1, "Fixing connection problems", "fixing-connection-problems",
                  "What to try when the VPN does not connect", kConnectionArticle, 1840, 212, 31,
                  Json::array({"connection", "troubleshooting"}), true),
      helpArticle(102, 1, "Using the kill switch", "using-the-kill-switch", "Block traffic outside the tunnel",
                  kKillSwitchArticle, 655, 2, 1, Json::array({"security"}), false),
      helpArticle(103, 2, "Paying for BrelmVPN", "paying-for-brelmvpn", "Cards and service credits", kBillingArticle,
                  402, 0, 0, Json::array({"billing"}), true),
      helpArticle(104, 3, "Signing in on a new device", "signing-in-on-a-new-device", nullptr, kAccountArticle, 977, 1,
                  2, Json::array(), false),
      helpArticle(105, 4, "What we keep", "what-we-keep", "Logs and privacy", kPrivacyArticle, 1290, 88, 4,
                  Json::array({"privacy", "logs"}), true),
  });
}

// These ids are separate from those of helpCategories(): 3 is the bug report here and Account
// there. The billing icon is null, so a reader must cope without one.
Json SupportContent::supportCategories() {
  return Json::array({Json{{"id", 1}, {"name", "Connection"}, {"slug", "connection"}, {"icon", "connection"},
                           {"description", "Problems connecting"}, {"is_active", true}},
                      Json{{"id", 2}, {"name", "Billing"}, {"slug", "billing"}, {"icon", nullptr},
                           {"description", "Payments"}, {"is_active", true}},
                      Json{{"id", 3}, {"name", "Bug report"}, {"slug", "bug"}, {"icon", "bug"},
                           {"description", "Something is broken"}, {"is_active", true}}});
}

namespace {

// One text in up to three languages. A null fa or ru means there is no translation; en must be
// set, since it is the last resort.
struct DocsText {
  const char* en;
  const char* fa;
  const char* ru;

  // Matches the locale exactly, so "fa-IR" or an unknown language gets English. On fallback it
  // returns the en pointer itself, which docsSummary relies on.
  const char* in(const std::string& locale) const {
    if (locale == "fa" && fa) return fa;
    if (locale == "ru" && ru) return ru;
    return en;
  }
};

// The members are filled by position: English, Persian, Russian. The comma after the last line of
// each text is what separates the languages; without it the next literal would join the same
// string and the later texts would move up one place. The English text also holds component tags,
// which docsArticles sends as they stand.
const DocsText kInstallBody{
    "# Installing on Linux\n"
    "\n"
    "BrelmVPN runs on Debian 12 and newer.\n"
    "\n"
    "## Install the package\n"
    "\n"
    "1. Download the `.deb` from the site.\n"
    "2. Install it with **apt**:\n"
    "\n"
    "```\n"
    "    sudo apt install ./brelmvpn_amd64.deb\n"
    "```\n"
    "\n"
    "3. Start the app from your menu.\n"
    "\n"
    "## What gets installed\n"
    "\n"
    "- the app, `brelmx`\n"
    "- the root service, `brelmvpn-service`\n"
    "\n"
    "<Callout type=\"info\">\n"
    "<Steps items={steps} />\n"
    "\n"
    "> The service starts at boot; the app only talks to it.\n"
    "\n"
    "![The app after installing](/img/installed.png)\n",
    "# نصب روی لینوکس\n"
    "\n"
    "برلم‌وی‌پی‌ان روی دبیان ۱۲ و نسخه‌های جدیدتر اجرا می‌شود.\n"
    "\n"
    "## نصب بسته\n"
    "\n"
    "1. فایل `.deb` را از سایت دریافت کنید.\n"
    "2. آن را با **apt** نصب کنید:\n"
    "\n"
    "```\n"
    "    sudo apt install ./brelmvpn_amd64.deb\n"
    "```\n"
    "\n"
    "- برنامه، `brelmx`\n"
    "- سرویس سیستمی، `brelmvpn-service`\n"
    "\n"
    "> سرویس هنگام راه‌اندازی سیستم اجرا می‌شود.\n",
    nullptr};

// The one body with all three languages. The translations are shorter than the English and need
// not match it line by line; the raw HTML image at the end is in the English text only.
const DocsText kConnectBody{
    "# Connection keeps failing\n"
    "\n"
    "Work through these steps in order.\n"
    "\n"
    "## 1. Check the network\n"
    "\n"
    "- Open any site without the VPN.\n"
    "- On public Wi-Fi, sign in to the portal first.\n"
    "\n"
    "## 2. Try another road\n"
    "\n"
    "Turn on **Smart Connect**: it tries *WireGuard*, `VLESS` and the bridges for you.\n"
    "\n"
    "### Blocked networks\n"
    "\n"
    "Pick a bridge under **Settings > Bridges**.\n"
    "\n"
    "> Send your debug logs from the Debug tab if nothing works.\n"
    "\n"
    "<img src=\"http://127.0.0.1:9/tracker.png\" alt=\"diagram\">\n",
    "# اتصال برقرار نمی‌شود\n"
    "\n"
    "این مراحل را به ترتیب انجام دهید.\n"
    "\n"
    "## ۱. شبکه را بررسی کنید\n"
    "\n"
    "- یک سایت را بدون وی‌پی‌ان باز کنید.\n"
    "- در وای‌فای عمومی، ابتدا وارد صفحه ورود شوید.\n"
    "\n"
    "## ۲. مسیر دیگری را امتحان کنید\n"
    "\n"
    "**اتصال هوشمند** را روشن کنید تا *WireGuard* و `VLESS` را امتحان کند.\n"
    "\n"
    "> اگر مشکل ادامه داشت، گزارش اشکال را از زبانه اشکال‌زدایی بفرستید.\n",
    "# Подключение не устанавливается\n"
    "\n"
    "Выполните шаги по порядку.\n"
    "\n"
    "## 1. Проверьте сеть\n"
    "\n"
    "- Откройте любой сайт без VPN.\n"
    "\n"
    "> Если ничего не помогает, отправьте журналы.\n"};

const DocsText kProtocolBody{
    "# Choosing a protocol\n"
    "\n"
    "Each protocol trades speed against how hard it is to block.\n"
    "\n"
    "## WireGuard\n"
    "\n"
    "The **fastest** choice on open networks.\n"
    "\n"
    "## VLESS\n"
    "\n"
    "Looks like ordinary HTTPS; use it where *WireGuard* is blocked.\n"
    "\n"
    "    Tip: Smart Connect picks one for you\n",
    "# انتخاب پروتکل\n"
    "\n"
    "هر پروتکل میان سرعت و مقاومت در برابر مسدودسازی تعادل برقرار می‌کند.\n"
    "\n"
    "## WireGuard\n"
    "\n"
    "**سریع‌ترین** گزینه در شبکه‌های باز.\n",
    nullptr};

// No translations, so each locale gets the English text.
const DocsText kKillSwitchBody{
    "# Kill switch\n"
    "\n"
    "Blocks every connection outside the tunnel while the VPN is on.\n"
    "\n"
    "1. Open **Settings**.\n"
    "2. Turn on *Kill switch*.\n",
    nullptr, nullptr};

const DocsText kStartBody{
    "# Get started\n"
    "\n"
    "Sign in, pick a server and connect.\n"
    "\n"
    "- Your plan: **free** or *premium*\n"
    "- Your devices: up to five\n",
    "# شروع کنید\n"
    "\n"
    "وارد شوید، یک سرور انتخاب کنید و وصل شوید.\n",
    nullptr};

// Filled by position in kDocsArticles, so a new field in the middle shifts the values after it.
struct DocsArticleSeed {
  const char* id;
  const char* slug;
  const char* categoryId;
  const char* categoryName;
  DocsText title;
  DocsText summary;
  // Must point to a body, since docsArticles dereferences it without a check.
  const DocsText* body;
  // Sent unchanged for every locale. The entries put the language before or after "docs", or leave
  // "docs" out, so a reader cannot count on one path shape.
  const char* url;
  bool featured;
  std::int64_t readingTime;  // 0: not sent
};

// The position in this list becomes the sortOrder, starting at 1. Each categoryId must be an id
// from docsCategories(), and adding or moving an article means correcting the counts there.
const DocsArticleSeed kDocsArticles[] = {
    {"doc-1", "connection-keeps-failing", "troubleshoot", "Troubleshooting",
     {"Connection keeps failing", "اتصال برقرار نمی‌شود", "Подключение не устанавливается"},
     {"Step by step, from the network to the bridges", "گام به گام، از شبکه تا پل‌ها", "Шаг за шагом"}, &kConnectBody,
     "/docs/en/troubleshoot/connection-keeps-failing", true, 4},
    {"doc-2", "choosing-a-protocol", "services", "Services",
     {"Choosing a protocol", "انتخاب پروتکل", nullptr}, {"WireGuard or VLESS?", "WireGuard یا VLESS؟", nullptr},
     &kProtocolBody, "/en/docs/services/choosing-a-protocol", true, 3},
    {"doc-3", "install-on-linux", "tutorials", "Tutorials", {"Installing on Linux", "نصب روی لینوکس", nullptr},
     {"", "", nullptr}, &kInstallBody, "/en/tutorials/install-on-linux", true, 0},
    {"doc-4", "kill-switch", "services", "Services", {"Kill switch", nullptr, nullptr},
     {"Block traffic outside the tunnel", nullptr, nullptr}, &kKillSwitchBody, "/docs/en/services/kill-switch", false,
     2},
    {"doc-5", "get-started", "guides", "guides", {"Get started", "شروع کنید", nullptr},
     {"Your first connection", "نخستین اتصال شما", nullptr}, &kStartBody, "/en/docs/guides/get-started", true, 1},
};

// The fields an article shares with its entries in other articles' related lists. The caller
// supplies the order because the two lists are numbered separately.
Json docsSummary(const DocsArticleSeed& seed, const std::string& locale, std::int64_t order) {
  // Compares pointers, not text: in() hands back title.en itself when it falls back. For "ru",
  // doc-1 has a Russian title and reports "ru", while doc-2 has none and reports "en". The title
  // alone decides this; the summary and body fall back on their own.
  const bool translated = seed.title.in(locale) != seed.title.en;
  return Json{{"id", seed.id},
              {"title", seed.title.in(locale)},
              {"slug", seed.slug},
              {"summary", seed.summary.in(locale)},
              {"categoryId", seed.categoryId},
              {"categoryName", seed.categoryName},
              {"tags", Json::array({seed.categoryId, "linux"})},
              {"isFeatured", seed.featured},
              {"sortOrder", order},
              {"locale", translated ? locale : "en"},
              {"url", seed.url}};
}

}  // namespace

// Names and descriptions are English for every locale; the locale is only echoed in each entry.
Json SupportContent::docsCategories(const std::string& locale) {
  const auto category = [&](const char* id, const char* name, const char* slug, const char* description,
                            const char* icon, std::int64_t count, std::int64_t order) {
    return Json{{"id", id},       {"name", name},      {"slug", slug},   {"description", description},
                {"icon", icon},   {"articleCount", count}, {"sortOrder", order}, {"locale", locale}};
  };
  // The first number is the article count and must match kDocsArticles: "services" has doc-2 and
  // doc-4, while "developers" has none and shows an empty category.
  return Json::array({category("troubleshoot", "Troubleshooting", "troubleshoot", "Fix connection problems", "bug", 1, 1),
                      category("services", "Services", "services", "What each feature does", "shield", 2, 2),
                      category("tutorials", "Tutorials", "tutorials", "Step-by-step guides", "rocket", 1, 3),
                      category("guides", "Guides", "guides", "Get started with BrelmVPN", "briefcase", 1, 4),
                      category("developers", "Developers", "developers", "The API and the CLI", "code", 0, 5)});
}

// Returns the full articles, each with summaries of all the others, so the five entries carry four
// related ones apiece. Related entries have no body, which keeps the nesting one level deep.
Json SupportContent::docsArticles(const std::string& locale) {
  Json list = Json::array();
  std::int64_t order = 0;
  for (const DocsArticleSeed& seed : kDocsArticles) {
    Json article = docsSummary(seed, locale, ++order);
    article["content"] = seed.body->in(locale);
    article["contentHtml"] = "";
    // The field is left out rather than sent as 0, as for doc-3.
    if (seed.readingTime > 0) article["readingTime"] = seed.readingTime;
    Json related = Json::array();
    // Counts only the entries that are added, so the numbers have no gap: doc-3 is third in the
    // main list but second among the articles related to doc-2.
    std::int64_t relatedOrder = 0;
    for (const DocsArticleSeed& other : kDocsArticles) {
      // Leaves out the article itself by address. This works because both loops take references
      // into the same array; with copies the addresses would differ and each article would be
      // related to itself.
      if (&other != &seed) related.push_back(docsSummary(other, locale, ++relatedOrder));
    }
    article["relatedArticles"] = related;
    list.push_back(article);
  }
  return list;
}

// Only last_updated follows `now`; the incident's dates are fixed. The parts tell one story and
// should change together: the incident names region "DE" and component "vpn", and both are marked
// degraded. Updates run newest first, and updated_at equals the time of the first one. Some fields
// are optional: the United States has no load_percent, and only entries with something to report
// have a message.
Json SupportContent::status(const std::string& now) {
  return Json{{"overall", "degraded"},
              {"components",
               Json::array({Json{{"id", "api"}, {"name", "API"}, {"status", "operational"}},
                            Json{{"id", "vpn"}, {"name", "VPN network"}, {"status", "degraded"},
                                 {"message", "Slower handshakes in Frankfurt"}},
                            Json{{"id", "payments"}, {"name", "Payments"}, {"status", "operational"}}})},
              {"regions",
               Json::array({Json{{"name", "Germany"}, {"code", "DE"}, {"status", "degraded"}, {"server_count", 24},
                                 {"load_percent", 78}},
                            Json{{"name", "Netherlands"}, {"code", "NL"}, {"status", "operational"},
                                 {"server_count", 18}, {"load_percent", 41}},
                            Json{{"name", "United States"}, {"code", "US"}, {"status", "operational"},
                                 {"server_count", 40}},
                            Json{{"name", "Japan"}, {"code", "JP"}, {"status", "maintenance"},
                                 {"message", "Planned upgrade"}, {"server_count", 9}, {"load_percent", 12}}})},
              {"incidents",
               Json::array({Json{{"id", "inc-42"},
                                 {"title", "Slow connections in Frankfurt"},
                                 {"description", "Handshakes take longer than usual on some servers."},
                                 {"status", "monitoring"},
                                 {"impact", "minor"},
                                 {"affected_regions", Json::array({"DE"})},
                                 {"affected_components", Json::array({"vpn"})},
                                 {"updates", Json::array({Json{{"id", "u-2"},
                                                               {"message", "A fix is out; we are watching the servers."},
                                                               {"status", "monitoring"},
                                                               {"created_at", "2026-12-01T08:10:00Z"}},
                                                          Json{{"id", "u-1"},
                                                               {"message", "We are looking into slow handshakes."},
                                                               {"status", "investigating"},
                                                               {"created_at", "2026-12-01T07:40:00Z"}}})},
                                 {"created_at", "2026-12-01T07:35:00Z"},
                                 {"updated_at", "2026-12-01T08:10:00Z"}}})},
              {"last_updated", now}};
}

// The period is echoed without a range check and the figures do not depend on it, so 7 and 90 days
// give the same percentages. The Netherlands' 100 is a JSON integer among fractions, so a reader
// must accept both kinds of number.
Json SupportContent::uptime(std::int64_t days) {
  return Json{{"uptime_percent", 99.956},
              {"total_incidents", 3},
              {"total_downtime_minutes", 95},
              {"measurement_period_days", days},
              {"component_uptime", Json{{"api", 99.99}, {"vpn", 99.9}}},
              {"region_uptime", Json{{"DE", 99.8}, {"NL", 100}}}};
}

}  // namespace brelmvpn::devserver
