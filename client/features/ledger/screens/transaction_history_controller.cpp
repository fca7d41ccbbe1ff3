/*
 * Gathers the wallet's ledger movements and, when a chain reader was given, the on-chain transfers
 * into one list, and serves it filtered as model rows and detail maps. Loading runs as a coroutine
 * that collects into local storage and publishes only if it is still the newest load. State
 * changes end in notify, which refreshes the rows before it signals. Rows and details use the same
 * filter, so a row's index means the same entry in both.
 */
#include "features/ledger/screens/transaction_history_controller.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "app_localizations.h"
#include "features/ledger/wallet_provider.h"
#include "presentation/theme/rtl_helper.h"

namespace brelmx::ledger {

TransactionHistoryController::TransactionHistoryController(WalletProvider& wallet, ChainHistory chainHistory,
                                                           QObject* parent)
    : QObject(parent), m_wallet(wallet), m_chainHistory(std::move(chainHistory)) {}

void TransactionHistoryController::setLanguage(const QString& language) {
  if (m_language.set(language)) notify();
}

void TransactionHistoryController::setThemeDark(bool dark) {
  if (dark == m_themeDark) return;
  m_themeDark = dark;
  notify();
}

// Raising the serial makes any earlier load stale. The previous entries stay in place while the
// new load runs, and also when it fails.
void TransactionHistoryController::load() {
  m_loading = true;
  m_error.reset();
  notify();
  loadInto(this, ++m_loadSerial);
}

// Static, with a guarded pointer as a parameter, because the controller may be deleted during the
// wait; the pointer then reads as null. Up to the await it runs within load's call, so self is
// still valid there.
QCoro::Task<void> TransactionHistoryController::loadInto(QPointer<TransactionHistoryController> self, int serial) {
  std::vector<UnifiedTransaction> made;
  std::optional<QString> error;
  try {
    for (const TokenTransaction& transaction : self->m_wallet.transactions()) {
      made.push_back(UnifiedTransaction::fromLedger(transaction));
    }
    if (self->m_chainHistory) {
      QCoro::Task<std::vector<UnifiedTransaction>> reading = self->m_chainHistory();
      std::vector<UnifiedTransaction> onChain = co_await std::move(reading);
      made.insert(made.end(), onChain.begin(), onChain.end());
    }
  } catch (const std::exception& e) {
    // The failure is only noted here, since self may be gone by now. Ledger entries already
    // gathered are dropped with it.
    error = QString::fromUtf8(e.what());
  }
  // The null test must come first. If load 2 starts while load 1 is waiting, load 1 finds serial 1
  // against 2 and leaves the entries, the error and the loading flag to load 2.
  if (!self || serial != self->m_loadSerial) co_return;
  if (error) {
    self->m_error = error;
  } else {
    // Entries with equal times keep the order they were gathered in, ledger before chain.
    std::stable_sort(made.begin(), made.end(),
                     [](const UnifiedTransaction& a, const UnifiedTransaction& b) { return a.timestamp > b.timestamp; });
    self->m_entries = std::move(made);
  }
  self->m_loading = false;
  self->notify();
}

// Unknown names are ignored. Tapping the chip already chosen still gives haptic feedback but
// rebuilds nothing.
void TransactionHistoryController::selectFilter(const QString& filter) {
  if (filter != QLatin1String("all") && filter != QLatin1String("brelm") && filter != QLatin1String("credits")) return;
  emit hapticRequested(QStringLiteral("selection"));
  if (filter == m_filter) return;
  m_filter = filter;
  notify();
}

std::vector<UnifiedTransaction> TransactionHistoryController::filteredTransactions() const {
  if (m_filter == QLatin1String("all")) return m_entries;
  const bool onChain = m_filter == QLatin1String("brelm");
  std::vector<UnifiedTransaction> shown;
  std::copy_if(m_entries.begin(), m_entries.end(), std::back_inserter(shown),
               [onChain](const UnifiedTransaction& e) { return e.isOnChain == onChain; });
  return shown;
}

// The sign is written separately, so the number is formatted without its own minus.
QString TransactionHistoryController::amountText(const UnifiedTransaction& entry, int decimals) const {
  return entry.sign() + ui::RtlHelper::formatDouble(m_language.code(), std::abs(entry.amount), decimals);
}

// The rows come first, so that a handler of the signal already sees the list that fits the new
// state.
void TransactionHistoryController::notify() {
  m_rows.apply(shownRows());
  emit changed();
}

QList<TransactionHistoryRow> TransactionHistoryController::shownRows() const {
  QList<TransactionHistoryRow> rows;
  const l10n::AppLocalizations& t = m_language.texts();
  for (const UnifiedTransaction& entry : filteredTransactions()) {
    rows.push_back({entry.id, entry.iconAsset(), entry.color(m_themeDark), entry.getLabel(t),
                    ui::RtlHelper::formatDateTime(m_language.code(), entry.timestamp.toLocalTime(), QStringLiteral("MMMd HH:mm")),
                    amountText(entry, 0), entry.amountColor(m_themeDark)});
  }
  return rows;
}

// The index counts within the filtered list: under "brelm", 0 is the newest on-chain entry. An
// index outside it gives an empty map.
QVariantMap TransactionHistoryController::details(int index) const {
  const std::vector<UnifiedTransaction> shown = filteredTransactions();
  if (index < 0 || index >= static_cast<int>(shown.size())) return {};
  const UnifiedTransaction& entry = shown[static_cast<std::size_t>(index)];
  const l10n::AppLocalizations& t = m_language.texts();
  return {
      {QStringLiteral("icon"), entry.iconAsset()},
      {QStringLiteral("iconColor"), entry.color(m_themeDark)},
      {QStringLiteral("label"), entry.getLabel(t)},
      {QStringLiteral("time"), ui::RtlHelper::formatDateTime(m_language.code(), entry.timestamp.toLocalTime(), QStringLiteral("yMMMd HH:mm"))},
      {QStringLiteral("amount"), amountText(entry, 2) + QLatin1Char(' ') + entry.getUnit(t)},
      {QStringLiteral("amountColor"), entry.amountColor(m_themeDark)},
      {QStringLiteral("type"), entry.isOnChain ? QStringLiteral("On-chain (BRELM)") : QStringLiteral("Off-chain (Credits)")},
      {QStringLiteral("description"), entry.description},
  };
}

}  // namespace brelmx::ledger
