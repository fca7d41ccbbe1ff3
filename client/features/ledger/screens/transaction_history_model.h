#pragma once

#include <QAbstractListModel>
#include <QColor>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <vector>

namespace brelmx::ledger {

// One shown entry of the history, as its delegate draws it.
struct TransactionHistoryRow {
  // The entry's identity across reloads, chip changes and language changes.
  QString key;
  QString icon;
  QColor iconColor;
  QString label;
  QString time;
  QString amount;
  QColor amountColor;

  bool operator==(const TransactionHistoryRow&) const = default;
};

// The history's rows for the list. A new set of rows is applied row by row (removals, moves,
// insertions, changed rows), never as a reset, so the delegates of the rows that stay stand.
class TransactionHistoryModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by TransactionHistoryController")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

 public:
  enum Role { iconRole = Qt::UserRole + 1, iconColorRole, labelRole, timeRole, amountRole, amountColorRole };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  int count() const { return rowCount(); }
  const TransactionHistoryRow& at(int row) const { return m_rows.at(static_cast<std::size_t>(row)); }

  // Makes the rows `next`, in its order, with the fewest row changes the keys allow.
  void apply(std::vector<TransactionHistoryRow> next);

 signals:
  void countChanged();

 private:
  void removeMissing(const std::vector<TransactionHistoryRow>& next);
  void place(int at, TransactionHistoryRow row);

  std::vector<TransactionHistoryRow> m_rows;
};

}  // namespace brelmx::ledger
