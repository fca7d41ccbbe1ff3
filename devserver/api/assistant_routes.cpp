/*
 * Serves the AI service's routes from a scripted assistant and a per-account credit balance. A
 * message passes from token to user, from body to content, then to the scripted answer, and is
 * sent only once its cost has been booked. The balance is shared by the handlers and also
 * returned, so the caller can let other routes book on it.
 */
#include <atomic>
#include <memory>

#include "api/assistant_usage.h"
#include "api/routes.h"
#include "api/scripted_assistant.h"
#include "api/support_content.h"

namespace brelmvpn::devserver {

namespace {

// How long the scripted assistant takes to answer, as its status and statistics report it.
constexpr std::int64_t kResponseMs = 420;

}  // namespace

// The AI service beside the support chat: its health, each account's credits and statistics,
// and one message answered by the scripted assistant for 1 credit (402 once none are left).
std::shared_ptr<AssistantUsage> registerAssistantRoutes(Router& router, ApiContext& ctx) {
  // The handlers hold copies of these pointers, so both objects live as long as the routes do,
  // even if the caller drops the returned one.
  auto usage = std::make_shared<AssistantUsage>();
  // Atomic, so messages handled at the same time get different ids; the first is "msg_7000".
  auto nextMessageId = std::make_shared<std::atomic<std::int64_t>>(7000);
  router.add("GET", "/api/v1/ai/status", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", Json{{"is_available", true},
                                                {"is_enabled", true},
                                                {"status_message", "All systems operational"},
                                                {"response_time_ms", kResponseMs},
                                                {"last_health_check", ctx.nowIso()}}}});
  });
  router.add("GET", "/api/v1/ai/credits", [&ctx, usage](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", usage->credits(ctx.requireUserId(req))}});
  });
  router.add("GET", "/api/v1/ai/stats", [&ctx, usage](const RouteRequest& req) {
    return jsonResponse(200, Json{{"data", usage->stats(ctx.requireUserId(req), ctx.now())}});
  });
  router.add("POST", "/api/v1/ai/message", [&ctx, usage, nextMessageId](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string content = requireText(parseJsonObject(req.raw), "content");
    // Answered before booking, because the cost and the intent to book come out of the answer.
    const Json answer = ScriptedAssistant::answer(content, SupportContent::helpArticles());
    const std::int64_t cost = answer.value("credits_used", std::int64_t(1));
    const std::string intent = answer.value("detected_intent", std::string("GENERAL"));
    // The balance is checked and charged in one call, so two messages at once cannot both spend
    // the last credit. A refused message costs nothing and uses up no message id.
    if (!usage->book(userId, intent, cost, kResponseMs, ctx.now())) {
      throw HttpError(402, "No AI credits left", "insufficient_credits");
    }
    return jsonResponse(200, Json{{"data", Json{{"id", "msg_" + std::to_string((*nextMessageId)++)},
                                                {"content", answer.at("content")},
                                                {"role", "assistant"},
                                                {"timestamp", ctx.nowIso()},
                                                {"credits_used", cost},
                                                {"intent", intent},
                                                {"sentiment", 0.1}}}});
  });
  return usage;
}

}  // namespace brelmvpn::devserver
