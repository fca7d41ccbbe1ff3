/*
 * Answers a support message from a fixed table of topics. The message is lower-cased and searched
 * for the English and Persian keywords of one topic after another; the first hit supplies the
 * text, confidence, actions and help article, and a message without a hit gets a general reply
 * that offers support. The language chooses only the wording of the reply, not which keywords
 * count. Nothing is kept between calls.
 */
#include "api/scripted_assistant.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/text_case.h"

namespace brelmvpn::devserver {

namespace {

struct Topic {
  // Written in lower case because they are looked up in the lower-cased message.
  std::initializer_list<const char*> keywords;
  const char* slug;
  const char* intent;
  // Billing's 0.69 keeps it just under the 0.7 hand-off confidence; the other topics lie above it.
  double confidence;
  const char* answer;
  // Pairs of action type and label.
  std::initializer_list<std::pair<const char*, const char*>> actions;
  // The same topic in Persian: its keywords, answer and action labels in the order above.
  std::initializer_list<const char*> persianKeywords;
  const char* persianAnswer;
  // Needs one entry per action: answer() walks both lists in step and checks only for the end of
  // the actions, so a shorter list would be read past its end.
  std::initializer_list<const char*> persianLabels;
};

// Checked in order; the first topic with a keyword in the message answers.
const std::array<Topic, 5> kTopics{{
    {{"kill switch", "killswitch"}, "using-the-kill-switch", "TECHNICAL", 0.91,
     "The kill switch blocks all traffic outside the tunnel while the VPN is on. Turn it on under Settings.",
     {{"view_article", "Read the guide"}},
     {"کیل سوییچ", "قطع اضطراری"},
     "کیل سوییچ تا وقتی وی‌پی‌ان روشن است همهٔ ترافیک بیرون از تونل را می‌بندد. آن را در تنظیمات روشن کنید.",
     {"خواندن راهنما"}},
    {{"connect", "server", "slow", "speed", "protocol", "timeout"}, "fixing-connection-problems", "TECHNICAL", 0.86,
     "Most connection failures come from the network you are on. Pick another server, or switch the protocol to "
     "VLESS or WireGuard.",
     {{"switch_server", "Switch server"}, {"change_protocol", "Use VLESS"}, {"view_article", "Read the guide"}},
     {"اتصال", "وصل", "سرور", "کند", "سرعت", "پروتکل"},
     "بیشتر خطاهای اتصال از شبکه‌ای است که به آن وصل هستید. سرور دیگری انتخاب کنید یا پروتکل را به VLESS یا "
     "WireGuard تغییر دهید.",
     {"تغییر سرور", "استفاده از VLESS", "خواندن راهنما"}},
    {{"bill", "pay", "refund", "subscription", "credit", "cancel", "charge"}, "paying-for-brelmvpn", "BILLING", 0.69,
     "You can pay with a card or with service credits; refunds go back to the card you paid with. A person on our "
     "team can look at your payments.",
     {{"view_article", "Payment help"}, {"contact_support", "Contact support"}},
     {"پرداخت", "اشتراک", "بازپرداخت", "اعتبار", "لغو"},
     "می‌توانید با کارت یا با اعتبار سرویس پرداخت کنید؛ بازپرداخت به همان کارت برمی‌گردد. یکی از همکاران ما "
     "می‌تواند پرداخت‌های شما را بررسی کند.",
     {"راهنمای پرداخت", "تماس با پشتیبانی"}},
    {{"sign in", "login", "log in", "device", "account", "password"}, "signing-in-on-a-new-device", "SUPPORT", 0.78,
     "Open the app, choose Sign in and scan the QR code from a device that is already signed in.",
     {{"view_article", "Signing in"}},
     {"ورود", "حساب", "دستگاه", "رمز"},
     "برنامه را باز کنید، ورود را بزنید و کد QR را از دستگاهی که وارد شده است اسکن کنید.",
     {"ورود به حساب"}},
    {{"privacy", "log", "data", "keep"}, "what-we-keep", "QUESTION", 0.8,
     "We keep no traffic logs. The debug log stays on your device until you send it.",
     {{"view_article", "What we keep"}},
     {"حریم", "گزارش", "داده"},
     "ما هیچ گزارشی از ترافیک نگه نمی‌داریم. گزارش اشکال‌زدایی تا وقتی آن را نفرستید روی دستگاه شما می‌ماند.",
     {"آنچه نگه می‌داریم"}},
}};

// Gives a null Json when no article has the slug, which the caller tests for. An article without a
// slug is compared as empty text and so matches no topic.
Json articleBySlug(const Json& articles, const std::string& slug) {
  for (const Json& article : articles) {
    if (article.value("slug", std::string()) == slug) return article;
  }
  return nullptr;
}

// A plain substring search: "pay" is also found in "payment", and "connect" in "disconnected".
bool mentions(const std::string& text, std::initializer_list<const char*> keywords) {
  return std::any_of(keywords.begin(), keywords.end(),
                     [&text](const char* keyword) { return text.find(keyword) != std::string::npos; });
}

}  // namespace

// Codes are compared exactly: "fa" is taken, "fa-IR" and "FA" are not.
bool ScriptedAssistant::answersIn(const std::string& language) { return language == "en" || language == "fa"; }

Json ScriptedAssistant::answer(const std::string& message, const Json& articles, const std::string& language) {
  const bool persian = language == "fa";
  const std::string text = lowerCase(message);
  // Table order settles messages that fit several topics: "my payment is slow" holds both "slow"
  // and "pay" and gets the connection answer, because that topic stands before billing. Likewise
  // "login" reaches the sign-in topic before the privacy topic's "log" can match.
  for (const Topic& topic : kTopics) {
    if (!mentions(text, topic.keywords) && !mentions(text, topic.persianKeywords)) continue;
    Json related = Json::array();
    // A topic whose article is not among those served still answers, with related_articles left
    // empty.
    if (Json article = articleBySlug(articles, topic.slug); !article.is_null()) related.push_back(std::move(article));
    Json actions = Json::array();
    const auto* persianLabel = topic.persianLabels.begin();
    for (const auto& [type, label] : topic.actions) {
      // The label iterator moves on only for Persian replies, once per action, which keeps it
      // level with the action being built.
      Json action{{"action_type", type}, {"action_name", type}, {"label", persian ? *persianLabel++ : label}};
      // Wrapped in std::string because comparing two character pointers would compare addresses,
      // not text.
      if (std::string(type) == "view_article") action["parameters"] = Json{{"slug", topic.slug}};
      actions.push_back(std::move(action));
    }
    return Json{{"content", persian ? topic.persianAnswer : topic.answer},       {"confidence", topic.confidence}, {"detected_intent", topic.intent},
                {"suggested_actions", actions}, {"related_articles", related},    {"credits_used", 1}};
  }
  return Json{{"content", persian ? "در این مورد مطمئن نیستم. دربارهٔ اتصال، سرورها، پرداخت، ورود یا حریم خصوصی "
                                    "بپرسید، یا با یکی از همکاران ما صحبت کنید."
                                  : "I am not sure about that one. Ask me about connecting, servers, billing, signing in or "
                                    "privacy, or talk to a person on our team."},
              {"confidence", 0.42},
              {"detected_intent", "GENERAL"},
              {"suggested_actions", Json::array({Json{{"action_type", "contact_support"},
                                                      {"action_name", "contact_support"},
                                                      {"label", persian ? "تماس با پشتیبانی" : "Contact support"}}})},
              {"related_articles", Json::array()},
              {"credits_used", 1}};
}

}  // namespace brelmvpn::devserver
