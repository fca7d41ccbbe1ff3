#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QPointer>
#include <QVariantMap>
#include <functional>
#include <vector>

#include "features/ledger/screens/transaction_history_model.h"
#include "features/ledger/screens/unified_transaction.h"
#include "presentation/localization/screen_language.h"

namespace brelmx::ledger {

class WalletProvider;

// The unified history sheet of one opening: the ledger movements the wallet state holds and
// the stored wallet's BRELM transfers on the chain as one list, newest first, with the All /
// BRELM / credits chips and each entry's details. A reload shows what the wallet state holds at
// that moment and reads the chain again; a chain that cannot be read fails the load.
class TransactionHistoryController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by WalletScreenController")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool themeDark READ themeDark WRITE setThemeDark NOTIFY changed)
  // "all", "brelm" (on-chain only) or "credits" (off-chain only).
  Q_PROPERTY(QString filter READ filter NOTIFY changed)
  Q_PROPERTY(bool loading READ loading NOTIFY changed)
  Q_PROPERTY(bool failed READ failed NOTIFY changed)
  // The shown entries as rows for the list's delegates.
  Q_PROPERTY(brelmx::ledger::TransactionHistoryModel* rows READ rows CONSTANT)

 public:
  // The stored wallet's transfers as entries; empty when no wallet is stored.
  using ChainHistory = std::function<QCoro::Task<std::vector<UnifiedTransaction>>()>;

  // Without `chainHistory` the list holds the ledger's movements only.
  explicit TransactionHistoryController(WalletProvider& wallet, ChainHistory chainHistory = {},
                                        QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool themeDark() const { return m_themeDark; }
  void setThemeDark(bool dark);
  QString filter() const { return m_filter; }
  bool loading() const { return m_loading; }
  bool failed() const { return m_error.has_value(); }
  const std::vector<UnifiedTransaction>& entries() const { return m_entries; }
  std::vector<UnifiedTransaction> filteredTransactions() const;
  TransactionHistoryModel* rows() { return &m_rows; }

  // Rebuilds the list from the wallet state and the chain (the sheet's start, refresh, pull and
  // Retry); a newer load overtakes one still reading the chain.
  Q_INVOKABLE void load();
  Q_INVOKABLE void selectFilter(const QString& filter);
  // The details sheet of the shown row `index`: icon, colours, label, time, amount, rows.
  Q_INVOKABLE QVariantMap details(int index) const;

 signals:
  void changed();
  void hapticRequested(const QString& kind);

 private:
  // Brings the rows up to date with the entries, the chip and the language, then tells the sheet.
  void notify();
  QList<TransactionHistoryRow> shownRows() const;
  QString amountText(const UnifiedTransaction& entry, int decimals) const;

  static QCoro::Task<void> loadInto(QPointer<TransactionHistoryController> self, int serial);

  WalletProvider& m_wallet;
  ChainHistory m_chainHistory;
  int m_loadSerial = 0;
  ScreenLanguage m_language;
  bool m_themeDark = true;
  QString m_filter = QStringLiteral("all");
  bool m_loading = true;
  std::optional<QString> m_error;
  std::vector<UnifiedTransaction> m_entries;
  TransactionHistoryModel m_rows{this};
};

}  // namespace brelmx::ledger
