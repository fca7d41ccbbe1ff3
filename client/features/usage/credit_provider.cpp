/*
 * Holds the credit balance and a growing history list, and emits `changed` before and after each
 * load. Two guards protect this state across network waits: the lifetime watch stops loads begun
 * before a sign-out or destruction, and the generation number stops pages of a list that has since
 * been restarted. Later pages are appended as they arrive, so a caller should await one before
 * asking for the next.
 */
#include "features/usage/credit_provider.h"

#include "core/utils/console.h"

namespace brelmx {

CreditProvider::CreditProvider(RestApiClient& client, Clock& clock, QObject* parent)
    : QObject(parent), m_api(client, clock) {}

CreditProvider::~CreditProvider() { m_lifetime.end(); }

void CreditProvider::resetForSignOut() {
  m_lifetime.renew();
  m_creditBalance.reset();
  m_history.clear();
  m_historyTotalCount = 0;
  m_isLoadingHistory = false;
  m_errorMessage.reset();
  notify();
}

QCoro::Task<void> CreditProvider::loadCreditBalance() {
  const Lifetime::Watch watch = m_lifetime.watch();
  printConsoleLine(QStringLiteral("CreditProvider.loadCreditBalance: Starting..."));
  m_errorMessage.reset();
  notify();
  try {
    CreditBalance balance = co_await m_api.getCreditBalance();
    watch.ensureAlive();
    // Compared before the move overwrites the old balance; a first balance counts as different.
    // The signal follows the assignment, so its slots read the new value from `creditBalance()`.
    const bool differs = !m_creditBalance || m_creditBalance->credits != balance.credits;
    m_creditBalance = std::move(balance);
    if (differs) emit creditBalanceChanged(m_creditBalance->credits);
    printConsoleLine(QStringLiteral("CreditProvider: Balance loaded - %1 credits (%2)")
                         .arg(m_creditBalance->credits)
                         .arg(m_creditBalance->vpnTimeFormatted));
  } catch (const std::exception& e) {
    watch.ensureAlive();
    printConsoleLine(QStringLiteral("CreditProvider.loadCreditBalance: Error = ") + QString::fromUtf8(e.what()));
    m_errorMessage = QString::fromLatin1(kBalanceFailure);
  }
  notify();
}

QCoro::Task<void> CreditProvider::loadConsumptionHistory(int page, std::optional<QString> type, bool refresh) {
  const Lifetime::Watch watch = m_lifetime.watch();
  // A first page (a new filter or a refresh) starts a new list: a page of the list before it that
  // answers later is dropped, and its load leaves the loading flag to the newer one.
  if (refresh || page == 1) ++m_historyGeneration;
  const quint64 generation = m_historyGeneration;
  // A plain first page leaves the old entries visible until its answer replaces them; only a
  // refresh empties the list at once.
  if (refresh) {
    m_history = {};
    m_historyTotalCount = 0;
  }
  m_isLoadingHistory = true;
  notify();
  try {
    ConsumptionPage loaded = co_await m_api.getConsumptionHistory(page, std::move(type));
    watch.ensureAlive();
    // For example, page 2 starts under generation 4 and a new first page raises it to 5: the late
    // answer finds 4 against 5 and adds nothing.
    if (generation != m_historyGeneration) co_return;
    if (page == 1) {
      m_history = std::move(loaded.entries);
    } else {
      m_history.insert(m_history.end(), loaded.entries.begin(), loaded.entries.end());
    }
    m_historyTotalCount = loaded.totalElements;
  } catch (const std::exception& e) {
    watch.ensureAlive();
    if (generation != m_historyGeneration) co_return;
    // The entries and the total stay as they were, and `errorMessage` is not set.
    printConsoleLine(QStringLiteral("Failed to load consumption history: ") + QString::fromUtf8(e.what()));
  }
  m_isLoadingHistory = false;
  notify();
}

}  // namespace brelmx
