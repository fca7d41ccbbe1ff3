#pragma once

#include "core/json_reply.h"

#include <string>

namespace brelmvpn::devserver {

// The development backend's assistant: a reply chosen by keywords of the message among the
// seeded help articles, with a confidence, suggested actions, the articles it drew on and the
// credits it cost. Billing questions and unknown ones come back under the hand-off confidence
// (0.7), so the client offers a human for them.
class ScriptedAssistant {
 public:
  // The reply's "content", "confidence", "detected_intent", "suggested_actions",
  // "related_articles" and "credits_used"; `articles` are the help articles as served. The texts
  // are in `language` (a language code) when it is one answersIn() takes, else in English.
  static Json answer(const std::string& message, const Json& articles, const std::string& language = "en");
  static bool answersIn(const std::string& language);
};

}  // namespace brelmvpn::devserver
