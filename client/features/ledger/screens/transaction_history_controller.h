#pragma once

#include <QObject>
#include <QVariantList>
#include <vector>

#include "features/ledger/screens/unified_transaction.h"
#include "presentation/localization/screen_language.h"

namespace brelmx::ledger {

class WalletProvider;

// The unified history sheet of one opening: the ledger movements the wallet state holds as
// one list, newest first, with the All / BRELM / credits chips and each entry's details.
// It fetches nothing itself; a reload shows what the wallet state holds at that moment.
class TransactionHistoryController : public QObject {
  Q_OBJECT
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool themeDark READ themeDark WRITE setThemeDark NOTIFY changed)
  // "all", "brelm" (on-chain only) or "credits" (off-chain only).
  Q_PROPERTY(QString filter READ filter NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool failed READ failed NOTIFY changed)
  // The shown entries as rows for the list's delegates.
  Q_PROPERTY(QVariantList rows READ rows NOTIFY changed)

 public:
  explicit TransactionHistoryController(WalletProvider& wallet, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool themeDark() const { return m_themeDark; }
  void setThemeDark(bool dark);
  QString filter() const { return m_filter; }
  bool loading() const { return m_loading; }
  bool failed() const { return m_error.has_value(); }
  const std::vector<UnifiedTransaction>& entries() const { return m_entries; }
  std::vector<UnifiedTransaction> filteredTransactions() const;
  QVariantList rows() const;

  // Rebuilds the list from the wallet state (the sheet's start, refresh, pull and Retry).
  Q_INVOKABLE void load();
  Q_INVOKABLE void selectFilter(const QString& filter);
  // The details sheet of the shown row `index`: icon, colours, label, time, amount, rows.
  Q_INVOKABLE QVariantMap details(int index) const;

 signals:
  void changed();
  void hapticRequested(const QString& kind);

 private:
  void notify() { emit changed(); }
  QString amountText(const UnifiedTransaction& entry, int decimals) const;

  WalletProvider& m_wallet;
  ScreenLanguage m_language;
  bool m_themeDark = true;
  QString m_filter = QStringLiteral("all");
  bool m_loading = true;
  std::optional<QString> m_error;
  std::vector<UnifiedTransaction> m_entries;
};

}  // namespace brelmx::ledger
