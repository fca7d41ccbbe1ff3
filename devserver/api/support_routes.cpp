/*
 * Serves the help centre, tickets, AI chat, documentation help and service status from seeded
 * content, with what users change kept in memory. registerSupportRoutes creates one SupportState;
 * the handlers that use it share it through a shared_ptr and lock its mutex first. An account's
 * tickets are seeded the first time its list is needed, and later tickets go to the front of that
 * list. No timer runs here: a customer's reply queues a staff answer, and a later read of the
 * tickets adds it once it is due.
 */
#include <algorithm>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "api/assistant_usage.h"
#include "api/routes.h"
#include "api/scripted_assistant.h"
#include "api/support_content.h"
#include "core/text_case.h"

namespace brelmvpn::devserver {

namespace {

// What the support routes keep for the life of the process: each account's tickets, the AI
// conversations, and the votes on articles of both sources.
struct SupportState {
  // Guards every field below. The helpers that take a SupportState do not lock it themselves,
  // because std::mutex is not recursive and their callers already hold it.
  std::mutex mutex;
  std::map<std::int64_t, Json> tickets;  // by user: the list, newest first
  // One counter for all accounts, used for seeded and new tickets alike, so a ticket id is unique
  // across the process.
  std::int64_t nextTicketId = 1000;
  std::int64_t nextConversationId = 500;
  std::int64_t nextResponseId = 9000;
  // A private copy of the seeded articles, so that votes can raise their counters; the AI chat
  // answers from the same copy.
  Json helpArticles = SupportContent::helpArticles();
  // Net votes by article id: a helpful vote adds 1 and an unhelpful one takes 1 away, so two
  // helpful and one unhelpful leave 1.
  std::map<std::string, std::int64_t> docsVotes;
  // Staff answers to the user's replies, each shown once its time (seconds) has come.
  struct PendingStaffReply {
    // The queue is shared by all accounts, so each entry names its owner as well as the ticket.
    std::int64_t userId;
    std::int64_t ticketId;
    // In seconds on the clock of ctx.now(); the answer may be delivered from this very second on.
    std::int64_t due;
  };
  std::vector<PendingStaffReply> pendingStaffReplies;
};

// How long the support team takes to answer a reply, so a reload shows it a little later.
constexpr std::int64_t kStaffReplyDelaySeconds = 2;

// Builds the list that an ordinary account starts with: one ticket waiting for the customer and
// one resolved. It advances nextId by two, so the caller must pass the shared counter and hold the
// lock.
Json seededTickets(std::int64_t& nextId, const std::string& now) {
  // Staff replies carry user id 1 and customer replies user id 2 in the seeded data.
  const auto reply = [](std::int64_t id, std::int64_t ticketId, const char* name, bool staff, const char* content,
                        const char* at) {
    return Json{
        {"id", id},          {"ticket_id", ticketId}, {"user_id", staff ? 1 : 2}, {"user_name", name},
        {"is_staff", staff}, {"content", content},    {"is_internal", false},     {"attachments", Json::array()},
        {"created_at", at},  {"updated_at", at}};
  };
  // Both ids are drawn before the JSON is built, because an id appears several times: with 1000
  // the first ticket gets id 1000, number TKT-1000 and a reply whose ticket_id is 1000.
  const std::int64_t first = nextId++;
  const std::int64_t second = nextId++;
  // The December ticket stands before the November one, which matches the newest-first order that
  // later inserts keep.
  return Json::array(
      {Json{{"id", first},
            {"ticket_number", "TKT-" + std::to_string(first)},
            {"subject", "Cannot connect from the office network"},
            {"description", "WireGuard times out at work; at home it connects."},
            {"status", "WAITING_CUSTOMER"},
            {"priority", "HIGH"},
            {"assigned_to_name", "Sara"},
            {"reply_count", 1},
            {"created_at", "2026-12-01T10:00:00Z"},
            {"updated_at", "2026-12-01T10:05:00Z"},
            {"replies", Json::array({reply(1, first, "Sara", true, "Please try the VLESS protocol and tell us.",
                                           "2026-12-01T11:00:00Z")})},
            {"attachments", Json::array()},
            {"category", Json{{"id", 1}, {"name", "Connection"}, {"slug", "connection"}, {"icon", "connection"}}}},
       Json{{"id", second},
            {"ticket_number", "TKT-" + std::to_string(second)},
            {"subject", "Refund for a double payment"},
            {"status", "RESOLVED"},
            {"priority", "MEDIUM"},
            {"reply_count", 0},
            {"created_at", "2026-11-20T09:00:00Z"},
            {"updated_at", now},
            {"replies", Json::array()}}});
}

// The second demo account's one ticket, open and not yet answered.
Json secondDemoAccountTickets(std::int64_t& nextId) {
  const std::int64_t id = nextId++;
  return Json::array({Json{{"id", id},
                           {"ticket_number", "TKT-" + std::to_string(id)},
                           {"subject", "Smart DNS does not unblock my TV app"},
                           {"description", "The TV app still says it is not available in my region."},
                           {"status", "OPEN"},
                           {"priority", "LOW"},
                           {"reply_count", 0},
                           {"created_at", "2026-12-10T18:20:00Z"},
                           {"updated_at", "2026-12-10T18:20:00Z"},
                           {"replies", Json::array()},
                           {"attachments", Json::array()},
                           {"category", Json{{"id", 1}, {"name", "Connection"}, {"slug", "connection"}, {"icon", "connection"}}}}});
}

// Returns the account's list and seeds it on first use, so a new account never meets a missing
// entry. The caller must hold the mutex. The reference stays valid when other accounts are added,
// since std::map does not move its elements.
Json& ticketsOf(SupportState& state, ApiContext& ctx, std::int64_t userId) {
  auto found = state.tickets.find(userId);
  if (found == state.tickets.end()) {
    // Ids depend on who comes first: if an ordinary account is seeded first it takes 1000 and
    // 1001, and the second demo account then gets 1002.
    Json seeded = ctx.isSecondDemoAccount(userId) ? secondDemoAccountTickets(state.nextTicketId)
                                                  : seededTickets(state.nextTicketId, ctx.nowIso());
    found = state.tickets.emplace(userId, std::move(seeded)).first;
  }
  return found->second;
}

// Finds a ticket within one account's list, so the id of another account's ticket gives the same
// 404 as an unknown one. The result points into the list, and changes made through it are kept.
Json& ticketById(Json& tickets, const std::string& idText) {
  for (Json& ticket : tickets) {
    // The number is turned into text instead of parsing the path, so "abc" or "01000" simply
    // matches nothing and ends in the 404.
    if (std::to_string(ticket.at("id").get<std::int64_t>()) == idText) return ticket;
  }
  throw HttpError(404, "Ticket not found", "not_found");
}

// Returns a reference into the given array, so for the shared articles the lock must be held until
// the result has been copied.
const Json& helpArticleBySlug(const Json& articles, const std::string& slug) {
  for (const Json& article : articles) {
    if (article.at("slug") == slug) return article;
  }
  throw HttpError(404, "Article not found", "not_found");
}

// Takes the article by value, so the category is added to a copy and the shared articles stay as
// they were. An article whose category_id matches no category comes back without the "category"
// key.
Json withCategory(Json article) {
  for (const Json& category : SupportContent::helpCategories()) {
    if (category.at("id") == article.at("category_id")) article["category"] = category;
  }
  return article;
}

// Only a missing or empty locale becomes "en"; other values are passed on unchanged and echoed in
// the list answers.
std::string docsLocale(const RouteRequest& req) {
  const std::string locale = req.queryParam("locale");
  return locale.empty() ? "en" : locale;
}

// Works on a copy and removes the body and the fields that only the full article needs. Erasing a
// key that is not there does nothing, so articles may lack some of them.
Json summaryOf(Json article) {
  for (const char* key : {"content", "contentHtml", "readingTime", "relatedArticles"}) article.erase(key);
  return article;
}

// The handlers here and in the other groups hold ctx by reference, so the ApiContext must outlive
// the router. The state is held by shared_ptr and needs no such care.
void registerHelpCentre(Router& router, ApiContext& ctx, const std::shared_ptr<SupportState>& state) {
  router.add("GET", "/api/v1/support/categories", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", SupportContent::supportCategories()}});
  });
  router.add("GET", "/api/v1/support/channels/status", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200,
                        Json{{"data", Json{{"live_agents_online", true},
                                           {"estimated_wait_minutes", 3},
                                           {"telegram_username", "BrelmVPNSupport"},
                                           {"whatsapp_number", "+44 (20) 7946-0958"},
                                           {"in_app_chat_available", true},
                                           {"support_email", "support@brelmvpn.com"},
                                           {"channel_availability", Json{{"telegram", true}, {"whatsapp", true}}}}}});
  });
  router.add("GET", "/api/v1/help/categories", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    return jsonResponse(200, Json{{"data", Json{{"categories", SupportContent::helpCategories()}}}});
  });
  // This path also fits the {slug} pattern registered further down, with "featured" as the slug;
  // the fixed path is added first.
  router.add("GET", "/api/v1/help/articles/featured", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    std::lock_guard lock(state->mutex);
    Json featured = Json::array();
    for (const Json& article : state->helpArticles) {
      if (article.at("is_featured").get<bool>()) featured.push_back(withCategory(article));
    }
    return jsonResponse(200, Json{{"data", Json{{"articles", featured}}}});
  });
  router.add("GET", "/api/v1/help/categories/{slug}/articles", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    std::lock_guard lock(state->mutex);
    const std::string& slug = req.params.at("slug");
    // An unknown slug leaves the id at 0, so the answer is still a 200 with whatever articles have
    // category_id 0, not a 404.
    std::int64_t categoryId = 0;
    for (const Json& category : SupportContent::helpCategories()) {
      if (category.at("slug") == slug) categoryId = category.at("id").get<std::int64_t>();
    }
    Json articles = Json::array();
    for (const Json& article : state->helpArticles) {
      if (article.at("category_id") == categoryId) articles.push_back(article);
    }
    return jsonResponse(200, Json{{"data", Json{{"articles", articles}}}});
  });
  router.add("GET", "/api/v1/help/articles/{slug}", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    std::lock_guard lock(state->mutex);
    // withCategory receives its own copy of the article while the lock is held, so the answer does
    // not refer to shared data.
    return jsonResponse(200,
                        Json{{"data", withCategory(helpArticleBySlug(state->helpArticles, req.params.at("slug")))}});
  });
  router.add("GET", "/api/v1/help/search", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    std::lock_guard lock(state->mutex);
    const std::string query = req.queryParam("q");
    Json articles = Json::array();
    for (const Json& article : state->helpArticles) {
      // The test for an empty query comes first because every text contains the empty string;
      // without it a blank search would list all articles. Hits keep their seeded order and their
      // whole content.
      if (!query.empty() && (containsIgnoringCase(article.at("title").get<std::string>(), query) ||
                             containsIgnoringCase(article.at("content").get<std::string>(), query))) {
        articles.push_back(article);
      }
    }
    return jsonResponse(200, Json{{"data", Json{{"articles", articles}, {"query", query}}}});
  });
  router.add("POST", "/api/v1/help/articles/{id}/feedback", [&ctx, state](const RouteRequest& req) {
    ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    // The type is checked before get<bool>(), so 1 or "true" gets a validation error that names
    // the field. It also runs before the lookup, so a bad body is reported even for an unknown
    // article.
    if (!body.contains("is_helpful") || !body.at("is_helpful").is_boolean()) {
      throw validationError("field 'is_helpful' must be a boolean");
    }
    std::lock_guard lock(state->mutex);
    for (Json& article : state->helpArticles) {
      if (std::to_string(article.at("id").get<std::int64_t>()) != req.params.at("id")) continue;
      // Both counters only grow: a vote adds 1 to the one it names and leaves the other alone, and
      // a second vote from the same account counts again.
      const char* key = body.at("is_helpful").get<bool>() ? "helpful_count" : "not_helpful_count";
      article[key] = article.at(key).get<std::int64_t>() + 1;
      return jsonResponse(200, Json{{"success", true}});
    }
    throw HttpError(404, "Article not found", "not_found");
  });
}

// Adds the staff answers that are due to the account's tickets; an answer to a ticket that has
// since been closed or resolved is dropped, and an answered ticket waits for its customer.
void deliverStaffReplies(SupportState& state, ApiContext& ctx, std::int64_t userId) {
  // The list is fetched once, before the queue is walked; the walk adds no accounts or tickets, so
  // the reference holds throughout. The caller must hold the mutex.
  Json& tickets = ticketsOf(state, ctx, userId);
  // The predicate does the delivery as well as the choice: true removes the entry from the queue,
  // false keeps it for a later read.
  std::erase_if(state.pendingStaffReplies, [&](const SupportState::PendingStaffReply& pending) {
    // Entries of other accounts stay queued until their owner reads. With a reply sent at second
    // 100 the answer is due at 102: a read at 101 keeps it and a read at 102 delivers it.
    if (pending.userId != userId || pending.due > ctx.now()) return false;
    for (Json& ticket : tickets) {
      if (ticket.at("id") != pending.ticketId) continue;
      const std::string status = ticket.at("status");
      // Leaves the search without adding anything, and the entry is still removed below. The
      // status is judged at the time of this read, so a ticket closed and reopened in between
      // still gets its answer.
      if (status == "CLOSED" || status == "RESOLVED") break;
      // Reply ids count from 1 within their ticket: with one reply already there, the new one gets
      // id 2 and reply_count becomes 2.
      ticket["replies"].push_back(Json{{"id", ticket.at("replies").size() + 1},
                                       {"ticket_id", pending.ticketId},
                                       {"user_id", 1},
                                       {"user_name", "Sara"},
                                       {"is_staff", true},
                                       {"content", "Thanks, we are looking into it and will follow up here."},
                                       {"created_at", ctx.nowIso()}});
      ticket["reply_count"] = ticket.at("replies").size();
      ticket["status"] = "WAITING_CUSTOMER";
      break;
    }
    // Reached after a delivery, for a closed or resolved ticket, and when no ticket has the id, so
    // a due entry is never tried twice.
    return true;
  });
}

// The two GET routes deliver due staff answers before they read. The POST routes do not, so an
// answer that falls due between two replies waits for the next read.
void registerTickets(Router& router, ApiContext& ctx, const std::shared_ptr<SupportState>& state) {
  router.add("GET", "/api/v1/support/tickets", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    std::lock_guard lock(state->mutex);
    // Must run before the filter below, because a delivery changes the status: a ticket answered
    // now is listed under WAITING_CUSTOMER and no longer under WAITING_STAFF.
    deliverStaffReplies(*state, ctx, userId);
    const std::string status = req.queryParam("status");
    Json list = Json::array();
    for (const Json& ticket : ticketsOf(*state, ctx, userId)) {
      // The filter compares the exact status text, and an empty one lets every ticket through. The
      // total below counts the filtered list, not all tickets of the account.
      if (status.empty() || ticket.at("status") == status) list.push_back(ticket);
    }
    return jsonResponse(200, Json{{"data", list}, {"total", list.size()}});
  });
  router.add("GET", "/api/v1/support/tickets/{id}", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    std::lock_guard lock(state->mutex);
    deliverStaffReplies(*state, ctx, userId);
    return jsonResponse(200, Json{{"data", ticketById(ticketsOf(*state, ctx, userId), req.params.at("id"))}});
  });
  router.add("POST", "/api/v1/support/tickets", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string subject = requireText(body, "subject");
    const std::string message = requireText(body, "message");
    std::lock_guard lock(state->mutex);
    // Fetched before the id is drawn, so that seeding takes its numbers first: if this is the
    // first use by an ordinary account, the seeds get 1000 and 1001 and the new ticket 1002.
    Json& tickets = ticketsOf(*state, ctx, userId);
    const std::int64_t id = state->nextTicketId++;
    Json ticket{{"id", id},
                {"ticket_number", "TKT-" + std::to_string(id)},
                {"subject", subject},
                {"description", message},
                {"status", "OPEN"},
                {"priority", body.value("priority", "MEDIUM")},
                {"reply_count", 0},
                {"created_at", ctx.nowIso()},
                {"updated_at", ctx.nowIso()},
                {"replies", Json::array()}};
    // The ticket carries its category as the backend answers it, so the chosen one shows.
    if (body.contains("category_id") && !body.at("category_id").is_null()) {
      const Json& chosen = body.at("category_id");
      for (const Json& category : SupportContent::supportCategories()) {
        // The ids are compared as JSON values, so the text "1" does not match the number 1.
        if (category.at("id") == chosen) ticket["category"] = category;
      }
      // Thrown before the insert below, so a refused request leaves the list unchanged. The number
      // already drawn is not given out again.
      if (!ticket.contains("category")) throw HttpError(400, "Unknown support category", "invalid_category");
      ticket["category_id"] = chosen;
    }
    if (body.contains("diagnostics")) ticket["diagnostics"] = body.at("diagnostics");
    // Inserting at the front keeps the list newest first. The list gets a copy, since the same
    // ticket is also the answer.
    tickets.insert(tickets.begin(), ticket);
    return jsonResponse(201, Json{{"data", ticket}});
  });
  router.add("POST", "/api/v1/support/tickets/{id}/reply", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const std::string message = requireText(parseJsonObject(req.raw), "message");
    std::lock_guard lock(state->mutex);
    Json& ticket = ticketById(ticketsOf(*state, ctx, userId), req.params.at("id"));
    // The id is the reply's place within the ticket, counted from 1, so it is unique only together
    // with ticket_id.
    Json reply{{"id", ticket.at("replies").size() + 1},
               {"ticket_id", ticket.at("id")},
               {"user_id", userId},
               {"user_name", "You"},
               {"is_staff", false},
               {"content", message},
               {"created_at", ctx.nowIso()}};
    ticket["replies"].push_back(reply);
    ticket["reply_count"] = ticket.at("replies").size();
    ticket["updated_at"] = ctx.nowIso();
    // Set whatever the status was, so a reply to a closed or resolved ticket makes it active again
    // and the queued answer is not dropped for the old status.
    ticket["status"] = "WAITING_STAFF";
    // Each reply queues its own answer: two replies sent before the next read bring two staff
    // answers once both are due.
    state->pendingStaffReplies.push_back(
        {userId, ticket.at("id").get<std::int64_t>(), ctx.now() + kStaffReplyDelaySeconds});
    return jsonResponse(201, Json{{"data", reply}});
  });
  // Both actions differ only in the status they set, and neither looks at the old one: closing
  // twice succeeds twice, and reopening gives OPEN even if the ticket was waiting for staff
  // before.
  for (const auto& [action, status] : {std::pair{"close", "CLOSED"}, std::pair{"reopen", "OPEN"}}) {
    router.add("POST", std::string("/api/v1/support/tickets/{id}/") + action,
               [&ctx, state, status = std::string(status)](const RouteRequest& req) {
                 const std::int64_t userId = ctx.requireUserId(req);
                 std::lock_guard lock(state->mutex);
                 Json& ticket = ticketById(ticketsOf(*state, ctx, userId), req.params.at("id"));
                 ticket["status"] = status;
                 ticket["updated_at"] = ctx.nowIso();
                 return jsonResponse(200, Json{{"success", true}});
               });
  }
}

void registerAiChat(Router& router, ApiContext& ctx, const std::shared_ptr<SupportState>& state,
                    const std::shared_ptr<AssistantUsage>& usage) {
  router.add("POST", "/api/v1/support/ai/chat", [&ctx, state, usage](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    const std::string message = requireText(body, "message");
    // Held until the reply is complete, since the assistant reads the shared articles, whose vote
    // counters other requests may change.
    std::lock_guard lock(state->mutex);
    // An integer from the client is taken as it is, without looking it up. Anything else starts a
    // new conversation, the first with id 500 and the next with 501.
    const std::int64_t conversation = body.contains("conversation_id") && body.at("conversation_id").is_number_integer()
                                          ? body.at("conversation_id").get<std::int64_t>()
                                          : state->nextConversationId++;
    // The client names the interface language; without it the reply is English.
    const std::string asked =
        body.contains("language") && body.at("language").is_string() ? body.at("language").get<std::string>() : "en";
    // A second fallback: a language that was named but that the assistant does not answer in also
    // becomes English, and detected_language reports the one really used.
    const std::string language = ScriptedAssistant::answersIn(asked) ? asked : "en";
    Json reply = ScriptedAssistant::answer(message, state->helpArticles, language);
    // The help chat stays free once the account's AI credits are spent; it books while they last.
    usage->book(userId, reply.value("detected_intent", std::string("GENERAL")),
                reply.value("credits_used", std::int64_t(1)), 420, ctx.now());
    reply["response_id"] = state->nextResponseId++;
    reply["conversation_id"] = conversation;
    reply["requires_handoff"] = false;
    reply["detected_language"] = language;
    reply["sentiment_score"] = 0.1;
    reply["processing_time_ms"] = 420;
    return jsonResponse(200, Json{{"data", reply}});
  });
  // Checks the sign-in and the message_id, then confirms; the vote itself is not stored.
  router.add("POST", "/api/v1/support/ai/feedback", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    requireText(parseJsonObject(req.raw), "message_id");
    return jsonResponse(200, Json{{"success", true}});
  });
  // Runs no action: it echoes the given action_name as executed, which is enough for the client to
  // go through its success path.
  router.add("POST", "/api/v1/ai/actions/execute", [&ctx](const RouteRequest& req) {
    ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    return jsonResponse(200, Json{{"data", Json{{"executed", requireText(body, "action_name")}, {"success", true}}}});
  });
  router.add("POST", "/api/v1/support/ai/escalate", [&ctx, state](const RouteRequest& req) {
    const std::int64_t userId = ctx.requireUserId(req);
    const Json body = parseJsonObject(req.raw);
    std::lock_guard lock(state->mutex);
    // As with an ordinary new ticket, the list comes first so that seeded tickets take the lower
    // ids.
    Json& tickets = ticketsOf(*state, ctx, userId);
    const std::int64_t id = state->nextTicketId++;
    Json ticket{{"id", id},
                {"ticket_number", "TKT-" + std::to_string(id)},
                {"subject", "Escalated from AI chat"},
                {"description", body.value("reason", "")},
                {"status", "WAITING_STAFF"},
                {"priority", "MEDIUM"},
                {"created_at", ctx.nowIso()},
                {"updated_at", ctx.nowIso()}};
    tickets.insert(tickets.begin(), ticket);
    return jsonResponse(200, Json{{"data", ticket}});
  });
}

// The documentation site's help API: camel-case keys, no envelope, no sign-in.
void registerDocsSite(Router& router, const std::shared_ptr<SupportState>& state) {
  router.add("GET", "/api/help/categories", [](const RouteRequest& req) {
    const std::string locale = docsLocale(req);
    return jsonResponse(200, Json{{"categories", SupportContent::docsCategories(locale)}, {"locale", locale}});
  });
  router.add("GET", "/api/help/featured", [](const RouteRequest& req) {
    const std::string limitText = req.queryParam("limit");
    // Five articles unless the client names a limit; a limit of 0 gives an empty list.
    const std::size_t limit = limitText.empty() ? 5 : std::stoul(limitText);
    Json articles = Json::array();
    for (const Json& article : SupportContent::docsArticles(docsLocale(req))) {
      // The size is compared before each push, so the first featured articles in seeded order win
      // and the rest are passed over.
      if (article.at("isFeatured").get<bool>() && articles.size() < limit) articles.push_back(summaryOf(article));
    }
    return jsonResponse(200, Json{{"articles", articles}});
  });
  router.add("GET", "/api/help/articles", [](const RouteRequest& req) {
    const std::string locale = docsLocale(req);
    const std::string category = req.queryParam("category");
    Json articles = Json::array();
    for (const Json& article : SupportContent::docsArticles(locale)) {
      // An empty category lists everything, and the total counts what is left after the filter.
      if (category.empty() || article.at("categoryId") == category) articles.push_back(summaryOf(article));
    }
    return jsonResponse(200, Json{{"articles", articles}, {"total", articles.size()}, {"locale", locale}});
  });
  router.add("GET", "/api/help/articles/{slug}", [](const RouteRequest& req) {
    for (const Json& article : SupportContent::docsArticles(docsLocale(req))) {
      // The one docs route that answers the article with its body; the list routes pass theirs
      // through summaryOf.
      if (article.at("slug") == req.params.at("slug")) return jsonResponse(200, Json{{"article", article}});
    }
    throw HttpError(404, "Article not found", "not_found");
  });
  router.add("GET", "/api/help/search", [](const RouteRequest& req) {
    const std::string locale = docsLocale(req);
    const std::string query = req.queryParam("q");
    Json results = Json::array();
    for (const Json& article : SupportContent::docsArticles(locale)) {
      const bool hit = containsIgnoringCase(article.at("title").get<std::string>(), query) ||
                       containsIgnoringCase(article.at("content").get<std::string>(), query);
      // At most ten hits are kept, in seeded order, and the total below counts those kept, so it
      // never exceeds 10. The score is the same for every hit and says nothing about rank.
      if (!query.empty() && hit && results.size() < 10) {
        results.push_back(Json{{"article", summaryOf(article)}, {"score", 10}, {"highlights", Json::array()}});
      }
    }
    return jsonResponse(200,
                        Json{{"results", results}, {"query", query}, {"total", results.size()}, {"locale", locale}});
  });
  router.add("POST", "/api/help/feedback", [state](const RouteRequest& req) {
    const Json body = parseJsonObject(req.raw);
    const std::string id = requireText(body, "articleId");
    if (!body.contains("isHelpful") || !body.at("isHelpful").is_boolean()) {
      throw validationError("field 'isHelpful' must be a boolean");
    }
    std::lock_guard lock(state->mutex);
    // A first vote creates the entry at 0 before adding, so no article needs to be entered
    // beforehand.
    state->docsVotes[id] += body.at("isHelpful").get<bool>() ? 1 : -1;
    return jsonResponse(200, Json{{"success", true}});
  });
}

// Neither status route asks for a sign-in or touches the SupportState. The status is built anew
// for each request with the current time.
void registerStatus(Router& router, ApiContext& ctx) {
  router.add("GET", "/api/v1/status", [&ctx](const RouteRequest&) {
    return jsonResponse(200, Json{{"data", SupportContent::status(ctx.nowIso())}});
  });
  router.add("GET", "/api/v1/status/uptime", [](const RouteRequest& req) {
    const std::string days = req.queryParam("days");
    // Covers 90 days when the client does not name a number.
    return jsonResponse(200, Json{{"data", SupportContent::uptime(days.empty() ? 90 : std::stoll(days))}});
  });
}

}  // namespace

// The support feature's backend: the help centre, tickets and the AI chat under /api/v1, the
// documentation site's help API under /api/help (the client reaches it as a second origin,
// 127.0.0.1 where the API is localhost) and the service status.
void registerSupportRoutes(Router& router, ApiContext& ctx, std::shared_ptr<AssistantUsage> assistantUsage) {
  // The handlers and the callback below share ownership, so the state lives on after this function
  // returns, until the last of them is gone.
  auto state = std::make_shared<SupportState>();
  // Lets code that only has the ApiContext file a finished chat as a ticket. The callback takes
  // the support mutex itself, so calling it while that mutex is held would deadlock.
  ctx.fileChatTranscript = [&ctx, state](std::int64_t userId, const std::string& ticketNumber,
                                         const std::string& subject, Json lines) {
    std::lock_guard lock(state->mutex);
    Json& tickets = ticketsOf(*state, ctx, userId);
    const std::int64_t id = state->nextTicketId++;
    Json replies = Json::array();
    for (Json& line : lines) {
      // Numbers the lines from 1 in their given order: the size is read before the push, so the
      // first line gets 0 + 1.
      line["id"] = replies.size() + 1;
      line["ticket_id"] = id;
      // A line that does not say who wrote it counts as the customer's; staff lines get user id 1,
      // as in the seeded tickets.
      line["user_id"] = line.value("is_staff", false) ? 1 : userId;
      line["is_internal"] = false;
      line["attachments"] = Json::array();
      replies.push_back(std::move(line));
    }
    // Taken before the replies are moved into the ticket, since the moved-from array no longer has
    // its size.
    const std::size_t count = replies.size();
    tickets.insert(tickets.begin(), Json{{"id", id},
                                         {"ticket_number", ticketNumber},
                                         {"subject", subject},
                                         {"status", "CLOSED"},
                                         {"priority", "MEDIUM"},
                                         {"reply_count", count},
                                         {"created_at", ctx.nowIso()},
                                         {"updated_at", ctx.nowIso()},
                                         {"replies", std::move(replies)},
                                         {"attachments", Json::array()}});
  };
  registerHelpCentre(router, ctx, state);
  registerTickets(router, ctx, state);
  registerAiChat(router, ctx, state, assistantUsage);
  registerDocsSite(router, state);
  registerStatus(router, ctx);
}

}  // namespace brelmvpn::devserver
