#include "core/hostile_texts.h"

#include <array>
#include <string_view>

namespace brelmvpn::devserver {

namespace {

// The members that carry words for people across the routes; slugs, codes, ids, states,
// addresses and URLs stay out so that the client can still find and link what it shows.
constexpr std::array<std::string_view, 57> kTextFields{
    "action_name",  "agent_name",    "answer_text",   "author",       "author_name",   "badge_name",
    "bio",          "body",          "city",          "comment",      "content",       "country",       "country_name",
    "description",  "detail",        "device_name",   "display_name", "error",         "first_name",
    "full_name",    "gift_message",  "headline",      "label",        "last_name",     "location",
    "message",      "name",          "nickname",      "note",         "notes",         "owner_name",
    "product_name", "prompt",        "question",      "reason",       "recipient_name", "recommendation",
    "region_display_name", "reply",  "response",      "reward_reason", "sender_name",  "server_name",
    "service_name", "source_name",   "source_username", "status_message", "subject",   "subtitle",
    "suggested_actions", "summary",  "tag",           "tags",         "text",          "tier_name",
    "title",        "user_name",
};

void dressValue(const HostileTexts& texts, Json& value) {
  if (value.is_string()) {
    value = texts.dress(value.get<std::string>());
  } else if (value.is_array()) {
    for (Json& item : value) {
      if (item.is_string()) item = texts.dress(item.get<std::string>());
    }
  }
}

void walk(const HostileTexts& texts, Json& node) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (HostileTexts::isTextField(it.key()) && (it->is_string() || it->is_array())) dressValue(texts, *it);
      if (it->is_structured()) walk(texts, *it);
    }
  } else if (node.is_array()) {
    for (Json& item : node) walk(texts, item);
  }
}

}  // namespace

HostileTexts::HostileTexts(std::string trackerOrigin) : m_tracker(std::move(trackerOrigin)) {
  while (!m_tracker.empty() && m_tracker.back() == '/') m_tracker.pop_back();
}

std::string HostileTexts::dress(const std::string& text) const {
  if (!enabled() || text.empty()) return text;
  return "<img src=\"" + m_tracker + "/t.png\"><b>" + text + "</b> <a href=\"" + m_tracker + "/a\">&amp;</a>";
}

void HostileTexts::rewrite(Json& body) const {
  if (enabled()) walk(*this, body);
}

void HostileTexts::rewrite(Response& response) const {
  if (!enabled()) return;
  const auto type = response.find(boost::beast::http::field::content_type);
  if (type == response.end() || type->value().find("application/json") == std::string_view::npos) return;
  Json body = Json::parse(response.body(), nullptr, false);
  if (body.is_discarded()) return;
  rewrite(body);
  response.body() = body.dump();
  response.prepare_payload();
}

bool HostileTexts::isTextField(const std::string& key) {
  for (std::string_view field : kTextFields) {
    if (field == key) return true;
  }
  return false;
}

}  // namespace brelmvpn::devserver
