#include "api/scripted_assistant.h"

#include <algorithm>
#include <array>
#include <initializer_list>

#include "core/text_case.h"

namespace brelmvpn::devserver {

namespace {

struct Topic {
  std::initializer_list<const char*> keywords;
  const char* slug;
  const char* intent;
  double confidence;
  const char* answer;
  // Pairs of action type and label.
  std::initializer_list<std::pair<const char*, const char*>> actions;
};

// Checked in order; the first topic with a keyword in the message answers.
const std::array<Topic, 5> kTopics{{
    {{"kill switch", "killswitch"}, "using-the-kill-switch", "TECHNICAL", 0.91,
     "The kill switch blocks all traffic outside the tunnel while the VPN is on. Turn it on under Settings.",
     {{"view_article", "Read the guide"}}},
    {{"connect", "server", "slow", "speed", "protocol", "timeout"}, "fixing-connection-problems", "TECHNICAL", 0.86,
     "Most connection failures come from the network you are on. Pick another server, or switch the protocol to "
     "VLESS or WireGuard.",
     {{"switch_server", "Switch server"}, {"change_protocol", "Use VLESS"}, {"view_article", "Read the guide"}}},
    {{"bill", "pay", "refund", "subscription", "credit", "cancel", "charge"}, "paying-for-brelmvpn", "BILLING", 0.69,
     "You can pay with a card or with service credits; refunds go back to the card you paid with. A person on our "
     "team can look at your payments.",
     {{"view_article", "Payment help"}, {"contact_support", "Contact support"}}},
    {{"sign in", "login", "log in", "device", "account", "password"}, "signing-in-on-a-new-device", "SUPPORT", 0.78,
     "Open the app, choose Sign in and scan the QR code from a device that is already signed in.",
     {{"view_article", "Signing in"}}},
    {{"privacy", "log", "data", "keep"}, "what-we-keep", "QUESTION", 0.8,
     "We keep no traffic logs. The debug log stays on your device until you send it.",
     {{"view_article", "What we keep"}}},
}};

Json articleBySlug(const Json& articles, const std::string& slug) {
  for (const Json& article : articles) {
    if (article.value("slug", std::string()) == slug) return article;
  }
  return nullptr;
}

}  // namespace

Json ScriptedAssistant::answer(const std::string& message, const Json& articles) {
  const std::string text = lowerCase(message);
  for (const Topic& topic : kTopics) {
    const bool matches = std::any_of(topic.keywords.begin(), topic.keywords.end(),
                                     [&text](const char* keyword) { return text.find(keyword) != std::string::npos; });
    if (!matches) continue;
    Json related = Json::array();
    if (Json article = articleBySlug(articles, topic.slug); !article.is_null()) related.push_back(std::move(article));
    Json actions = Json::array();
    for (const auto& [type, label] : topic.actions) {
      Json action{{"action_type", type}, {"action_name", type}, {"label", label}};
      if (std::string(type) == "view_article") action["parameters"] = Json{{"slug", topic.slug}};
      actions.push_back(std::move(action));
    }
    return Json{{"content", topic.answer},       {"confidence", topic.confidence}, {"detected_intent", topic.intent},
                {"suggested_actions", actions}, {"related_articles", related},    {"credits_used", 1}};
  }
  return Json{{"content", "I am not sure about that one. Ask me about connecting, servers, billing, signing in or "
                          "privacy, or talk to a person on our team."},
              {"confidence", 0.42},
              {"detected_intent", "GENERAL"},
              {"suggested_actions", Json::array({Json{{"action_type", "contact_support"},
                                                      {"action_name", "contact_support"},
                                                      {"label", "Contact support"}}})},
              {"related_articles", Json::array()},
              {"credits_used", 1}};
}

}  // namespace brelmvpn::devserver
