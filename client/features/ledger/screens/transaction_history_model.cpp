/*
 * Serves the history rows to a QML list by mapping each role to one field of a row; a new role
 * needs an entry in both the lookup and the name table.
 */
#include "features/ledger/screens/transaction_history_model.h"

#include <QHash>

namespace brelmx::ledger {

// A flat list: a valid parent is itself a row and has no children.
int TransactionHistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TransactionHistoryModel::data(const QModelIndex& index, int role) const {
  // Also rejects a row beyond the end, which at must not be given.
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const TransactionHistoryRow& row = at(index.row());
  switch (role) {
    case iconRole: return row.icon;
    case iconColorRole: return row.iconColor;
    case labelRole: return row.label;
    case timeRole: return row.time;
    case amountRole: return row.amount;
    case amountColorRole: return row.amountColor;
    default: return {};
  }
}

QHash<int, QByteArray> TransactionHistoryModel::roleNames() const {
  return {{iconRole, "icon"}, {iconColorRole, "iconColor"}, {labelRole, "label"},
          {timeRole, "time"}, {amountRole, "amount"}, {amountColorRole, "amountColor"}};
}

}  // namespace brelmx::ledger
