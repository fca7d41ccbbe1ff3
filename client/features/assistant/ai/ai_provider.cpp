/*
 * Holds the AI balance, service status and sending flag, filled by coroutines that call AIApi. An
 * operation that stores account state notes the session number before it waits; afterwards it
 * checks that the object is still alive and the session unchanged before it writes.
 * resetForSignOut raises that number, which makes the answers of earlier requests stale. Listeners
 * learn of new values through `changed`.
 */
#include "features/assistant/ai/ai_provider.h"

#include "core/utils/console.h"
#include "features/assistant/ai/ai_api.h"

namespace brelmx {

namespace {

QString textOf(const std::exception& error) { return QString::fromUtf8(error.what()); }

}  // namespace

AIProvider::AIProvider(AIApi& api, QObject* parent) : QObject(parent), m_api(api) {}

// Operations may still be waiting at this point; ending the lifetime lets their ensureAlive notice
// before they touch a member.
AIProvider::~AIProvider() { m_lifetime.end(); }

bool AIProvider::isServiceAvailable() const {
  return m_serviceStatus && m_serviceStatus->isAvailable && m_serviceStatus->isEnabled;
}

QCoro::Task<void> AIProvider::initialize() {
  // The flag is set only at the end, so a second call made while the first still waits starts its
  // own loads.
  if (m_isInitialized) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  const quint64 session = m_session;
  emit changed();
  // Each load absorbs its own failure.
  QCoro::Task<void> credits = loadCredits();
  // A QCoro task starts running when it is created, so both requests are under way before the
  // first wait.
  QCoro::Task<void> status = loadServiceStatus();
  co_await credits;
  co_await status;
  alive.ensureAlive();
  // Without this check, a sign-out during the loads would leave the next account marked as
  // initialized with nothing loaded.
  if (session != m_session) co_return;
  // Failed loads also lead here because they absorb their errors; after that only refresh or a
  // single load tries again.
  m_isInitialized = true;
  printConsoleLine(QStringLiteral("AIProvider: Initialized"));
  emit changed();
}

QCoro::Task<void> AIProvider::refresh() {
  // No member is used after the waits, so this method needs no lifetime watch of its own.
  QCoro::Task<void> credits = loadCredits();
  QCoro::Task<void> stats = loadUsageStats();
  QCoro::Task<void> status = loadServiceStatus();
  co_await credits;
  co_await stats;
  co_await status;
}

QCoro::Task<void> AIProvider::loadCredits() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const quint64 session = m_session;
  emit changed();
  try {
    AICredits loaded = co_await m_api.getCredits();
    alive.ensureAlive();
    if (session != m_session) co_return;
    m_credits = loaded;
    m_creditsKnown = true;
    printConsoleLine(QStringLiteral("AIProvider: Credits loaded - %1 remaining").arg(loaded.remainingCredits));
  } catch (const std::exception& failure) {
    // A failed request jumps past the checks in the try block, so they are repeated before any
    // member is written.
    alive.ensureAlive();
    if (session != m_session) co_return;
    // The balance held stays, as the last one known; a failure says nothing about the balance.
    m_creditsKnown = false;
    printConsoleLine(QStringLiteral("AIProvider: Failed to load credits - ") + textOf(failure));
  }
  emit changed();
}

QCoro::Task<void> AIProvider::loadUsageStats() {
  const Lifetime::Watch alive = m_lifetime.watch();
  emit changed();
  try {
    co_await m_api.getUsageStats();
    printConsoleLine(QStringLiteral("AIProvider: Usage stats loaded"));
  } catch (const std::exception& failure) {
    printConsoleLine(QStringLiteral("AIProvider: Failed to load usage stats - ") + textOf(failure));
  }
  // Nothing from the answer is stored, so a lifetime check is enough and the session does not
  // matter.
  alive.ensureAlive();
  emit changed();
}

QCoro::Task<void> AIProvider::loadServiceStatus() {
  const Lifetime::Watch alive = m_lifetime.watch();
  const quint64 session = m_session;
  AIServiceStatus status;
  try {
    AIServiceStatus loaded = co_await m_api.getServiceStatus();
    status = loaded;
    const QString word = !status.isAvailable ? QStringLiteral("Unavailable")
                         : status.isEnabled  ? QStringLiteral("Operational")
                                             : QStringLiteral("Disabled");
    printConsoleLine(QStringLiteral("AIProvider: Service status - ") + word);
  } catch (const std::exception& failure) {
    printConsoleLine(QStringLiteral("AIProvider: Failed to load service status - ") + textOf(failure));
    // Unlike the balance, an earlier status is not kept: a failure replaces it with one whose
    // flags are both false.
    status = AIServiceStatus{};
  }
  alive.ensureAlive();
  if (session != m_session) co_return;
  m_serviceStatus = status;
  emit changed();
}

QCoro::Task<std::optional<AIMessage>> AIProvider::sendMessage(QString content) {
  const Lifetime::Watch alive = m_lifetime.watch();
  const quint64 session = m_session;
  m_isSending = true;
  emit changed();
  std::optional<AIMessage> reply;
  try {
    AIMessage answer = co_await m_api.sendMessage(content);
    reply = answer;
  } catch (const std::exception& failure) {
    printConsoleLine(QStringLiteral("AIProvider: Failed to send message - ") + textOf(failure));
  }
  alive.ensureAlive();
  // After a sign-out the balance held, if any, is not the one this message was paid from, so the
  // cost is not booked.
  if (reply && session == m_session) {
    const qint64 cost = reply->creditsUsed.value_or(0);
    // With 40 used and 60 remaining, a reply costing 3 leaves 43 and 57. A reply that names no
    // cost changes nothing and is logged as 0.
    if (reply->creditsUsed && m_credits) {
      m_credits->usedCredits += cost;
      m_credits->remainingCredits -= cost;
    }
    printConsoleLine(QStringLiteral("AIProvider: Message sent, credits used: %1").arg(cost));
  }
  // A late answer from an ended session must not clear the flag of a message sent since.
  if (session == m_session) m_isSending = false;
  emit changed();
  co_return reply;
}

void AIProvider::resetForSignOut() {
  // A load that noted session 0 now finds 1 and returns without storing its answer.
  ++m_session;
  m_credits.reset();
  m_creditsKnown = false;
  m_serviceStatus.reset();
  m_isInitialized = false;
  // Cleared here because a send still waiting will see the new session and leave the flag alone.
  m_isSending = false;
  emit changed();
}

}  // namespace brelmx
