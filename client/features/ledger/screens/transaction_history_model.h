#pragma once

#include <QColor>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "presentation/models/keyed_list_model.h"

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

// The history's rows for the list, kept by entry across reloads, chips and languages.
class TransactionHistoryModel : public brelmx::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by TransactionHistoryController")

 public:
  enum Role { iconRole = Qt::UserRole + 1, iconColorRole, labelRole, timeRole, amountRole, amountColorRole };

  using KeyedListModel::KeyedListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;
  const TransactionHistoryRow& at(int row) const { return m_rows.at(row); }

  void apply(const QList<TransactionHistoryRow>& next) { replaceKeyedRows(m_rows, next, &TransactionHistoryRow::key); }

 private:
  QList<TransactionHistoryRow> m_rows;
};

}  // namespace brelmx::ledger
