/*
 * Runs the scam checks and keeps their results, histories, statistics and protection toggles in
 * memory for the views that listen to changed(). Each analysis raises its busy flag, awaits the
 * service, checks that its lifetime watch still holds, and then records the verdict. Pasted e-mail
 * text takes the same path as text messages. Signing out renews the lifetime, which cuts off
 * coroutines still waiting on behalf of the previous account.
 */
#include "features/security/vozu_zadur_provider.h"

#include "core/utils/console.h"
#include "core/utils/json_reader.h"
#include "features/security/guarded_request.h"

namespace brelmx {

namespace {

// The sender the service sees for text the user pasted from an e-mail.
const QString kEmailSender = QStringLiteral("email@user-submitted.local");

// Inserts at the front and cuts from the back, so the oldest verdict goes: with 100 entries
// stored, a new one makes 101 and resize drops the last. resize also requires T to be
// default-constructible, even when it only shrinks.
template <typename T>
void pushNewest(std::vector<T>& history, const T& verdict) {
  history.insert(history.begin(), verdict);
  if (history.size() > VozuZadurProvider::kHistoryLimit) history.resize(VozuZadurProvider::kHistoryLimit);
}

}  // namespace

VozuZadurProvider::VozuZadurProvider(BrelmGuardClient& client, QObject* parent)
    : QObject(parent), m_client(client), m_api(client) {}

VozuZadurProvider::~VozuZadurProvider() { m_lifetime.end(); }

void VozuZadurProvider::resetForSignOut() {
  // Renewed so that watches taken earlier no longer hold. Without it, a late answer could put the
  // old account's verdict back into the cleared histories.
  m_lifetime.renew();
  m_smsHistory.clear();
  m_urlHistory.clear();
  m_smsResult.reset();
  m_urlResult.reset();
  m_stats.reset();
  // Lowered here because a dropped coroutine never reaches the line that lowers its own flag. A
  // flag left raised would make later calls of that kind return at once.
  m_isAnalyzingSms = m_isAnalyzingUrl = m_isLoadingStats = false;
  m_smsProtection = m_urlProtection = m_qrProtection = m_callProtection = true;
  emit changed();
}

QCoro::Task<void> VozuZadurProvider::initialize() {
  const Lifetime::Watch alive = m_lifetime.watch();
  co_await m_client.initialize();
  alive.ensureAlive();
  // The steps run in sequence, and the watch is checked after each wait, so a sign-out in between
  // stops the settings from being loaded.
  co_await loadStats();
  alive.ensureAlive();
  co_await loadProtectionSettings();
}

QCoro::Task<void> VozuZadurProvider::loadStats() {
  if (m_isLoadingStats) co_return;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isLoadingStats = true;
  emit changed();
  auto outcome = co_await guardedRequest<ScamStats>(m_api.getDetectionStats(), &ScamStats::fromJson,
                                                     QStringLiteral("Error loading stats: "));
  alive.ensureAlive();
  // This class keeps no error text, so a service message goes to the console only. The earlier
  // statistics stay after a failure.
  if (outcome.serviceMessage) printConsoleLine(QStringLiteral("Error loading stats: ") + *outcome.serviceMessage);
  if (outcome.value) m_stats = std::move(outcome.value);
  m_isLoadingStats = false;
  emit changed();
}

QCoro::Task<void> VozuZadurProvider::loadProtectionSettings() {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    const auto answer = co_await m_api.getProtectionStatus();
    alive.ensureAlive();
    const JsonReader r(answer);
    // A toggle missing from the answer counts as switched on, matching the defaults and the state
    // after sign-out.
    m_smsProtection = r.flag({"sms_protection"}).value_or(true);
    m_urlProtection = r.flag({"url_protection"}).value_or(true);
    m_qrProtection = r.flag({"qr_protection"}).value_or(true);
    m_callProtection = r.flag({"call_protection"}).value_or(true);
    emit changed();
  } catch (const std::exception& e) {
    // A failure can also arrive after a sign-out, so the watch is checked here too. A failed
    // request leaves the toggles as they were.
    alive.ensureAlive();
    printConsoleLine(QStringLiteral("Error loading protection settings: ") + QString::fromUtf8(e.what()));
  }
}

QCoro::Task<void> VozuZadurProvider::updateProtectionSettings(std::optional<bool> smsProtection,
                                                              std::optional<bool> urlProtection,
                                                              std::optional<bool> qrProtection,
                                                              std::optional<bool> callProtection) {
  const Lifetime::Watch alive = m_lifetime.watch();
  try {
    co_await m_api.updateProtectionSettings(smsProtection, urlProtection, qrProtection, callProtection);
    alive.ensureAlive();
    // Reached only once the request has succeeded, so the local toggles never run ahead of the
    // service. Toggles that were not given keep their value.
    if (smsProtection) m_smsProtection = *smsProtection;
    if (urlProtection) m_urlProtection = *urlProtection;
    if (qrProtection) m_qrProtection = *qrProtection;
    if (callProtection) m_callProtection = *callProtection;
  } catch (const std::exception&) {
    alive.ensureAlive();
  }
  // Emitted after a failure as well, so listeners read the unchanged toggles again.
  emit changed();
}

QCoro::Task<std::optional<SMSAnalysisResult>> VozuZadurProvider::analyzeSMS(QString message, QString sender) {
  if (m_isAnalyzingSms) co_return std::nullopt;
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isAnalyzingSms = true;
  // Only the current result is cleared, so no old verdict shows during the new check; the history
  // stays.
  m_smsResult.reset();
  emit changed();
  auto outcome = co_await guardedRequest<SMSAnalysisResult>(m_api.analyzeSMS(std::move(message), std::move(sender)), &SMSAnalysisResult::fromJson,
                                                QStringLiteral("Error analyzing SMS: "));
  alive.ensureAlive();
  std::optional<SMSAnalysisResult> verdict = outcome.value;
  if (verdict) {
    // The verdict is copied into the current result and the history, and is also returned to the
    // caller.
    m_smsResult = verdict;
    pushNewest(m_smsHistory, *verdict);
  }
  m_isAnalyzingSms = false;
  emit changed();
  co_return verdict;
}

QCoro::Task<std::optional<URLAnalysisResult>> VozuZadurProvider::analyzeURL(QString url) {
  if (m_isAnalyzingUrl) co_return std::nullopt;
  // Links have their own flag, result and history, so a link check and a text check can run side
  // by side.
  const Lifetime::Watch alive = m_lifetime.watch();
  m_isAnalyzingUrl = true;
  m_urlResult.reset();
  emit changed();
  auto outcome = co_await guardedRequest<URLAnalysisResult>(m_api.analyzeURL(std::move(url)), &URLAnalysisResult::fromJson,
                                                QStringLiteral("Error analyzing URL: "));
  alive.ensureAlive();
  std::optional<URLAnalysisResult> verdict = outcome.value;
  if (verdict) {
    m_urlResult = verdict;
    pushNewest(m_urlHistory, *verdict);
  }
  m_isAnalyzingUrl = false;
  emit changed();
  co_return verdict;
}

QCoro::Task<void> VozuZadurProvider::checkSms(QString message) {
  // The returned verdict is discarded here; views read it from smsResult().
  co_await analyzeSMS(std::move(message), QStringLiteral("Unknown"));
}

QCoro::Task<void> VozuZadurProvider::checkUrl(QString url) { co_await analyzeURL(std::move(url)); }

QCoro::Task<void> VozuZadurProvider::checkEmail(QString content) {
  // Shares the busy flag, result and history of text messages, so it does nothing while a text
  // check is running.
  co_await analyzeSMS(QStringLiteral("User submitted content\n") + content, kEmailSender);
}

}  // namespace brelmx
