/*
 * Adapts the assistant, support and mesh providers to the callback structs the services page
 * reads, so the page needs to know none of them. The callbacks keep a plain pointer to their
 * provider and read it anew on each call, so the provider must outlive the struct and its running
 * tasks.
 */
#include "features/profile/services/services_sources.h"

#include "features/assistant/ai/ai_provider.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/support/support_provider.h"

namespace brelmx {

namespace {

QCoro::Task<void> nothing() { co_return; }

// The provider appends the reply, or an error line of its own on failure; only a reply counts.
QCoro::Task<std::optional<QString>> sendOver(SupportProvider* provider, QString text) {
  // The size beforehand tells whether the call added anything: from 4 messages to 6, the last is
  // examined; still 4, there is no reply.
  const qsizetype before = provider->aiMessages().size();
  co_await provider->sendAIMessage(text);
  const QList<AIChatMessage>& messages = provider->aiMessages();
  if (messages.size() <= before) co_return std::nullopt;
  const AIChatMessage& last = messages.constLast();
  if (last.isUser || last.isLoading || !last.aiResponse) co_return std::nullopt;
  co_return last.content;
}

QCoro::Task<std::optional<QString>> sendOver(AIProvider* provider, QString text) {
  std::optional<AIMessage> reply = co_await provider->sendMessage(std::move(text));
  if (!reply) co_return std::nullopt;
  co_return reply->content;
}

}  // namespace

ServicesAi ServicesAi::over(AIProvider& provider) {
  AIProvider* p = &provider;
  // The initializers match the struct's fields by position. Three of them return bool, so swapping
  // those would still compile.
  return {[p] { return p->isInitialized(); },
          [p] { return p->initialize(); },
          [p] { return p->refresh(); },
          [p] { return p->isServiceAvailable(); },
          [p] { return p->credits() ? p->credits()->remainingCredits : qint64(0); },
          [p] { return p->isSending(); },
          [p](QString text) { return sendOver(p, std::move(text)); }};
}

ServicesAi ServicesAi::over(SupportProvider& provider) {
  SupportProvider* p = &provider;
  // Reporting itself as initialized makes the page's start skip initialize, and the finished tasks
  // let refreshAll await this source like the other one.
  return {[] { return true; },
          [] { return nothing(); },
          [] { return nothing(); },
          [] { return false; },
          [] { return qint64(0); },
          [p] { return p->isAIChatLoading(); },
          [p](QString text) { return sendOver(p, std::move(text)); }};
}

ServicesMesh ServicesMesh::over(BrelmMeshProvider& provider) {
  BrelmMeshProvider* p = &provider;
  return {[p] { return p->isInitialized(); }, [p] { return p->initialize(); }, [p] { return p->refresh(); },
          [p] {
            const auto& s = p->userSummary();
            return s ? Summary{s->totalNodes, s->onlineNodes, s->totalEarnings} : Summary{};
          }};
}

}  // namespace brelmx
