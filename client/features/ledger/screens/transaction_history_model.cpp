#include "features/ledger/screens/transaction_history_model.h"

#include <QHash>
#include <algorithm>

namespace brelmx::ledger {

int TransactionHistoryModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

QVariant TransactionHistoryModel::data(const QModelIndex& index, int role) const {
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

void TransactionHistoryModel::apply(std::vector<TransactionHistoryRow> next) {
  const int before = count();
  removeMissing(next);
  for (std::size_t i = 0; i < next.size(); ++i) place(static_cast<int>(i), std::move(next[i]));
  if (count() != before) emit countChanged();
}

// Drops the rows whose key `next` does not hold (as many of each key as it holds), each run of
// neighbours in one removal.
void TransactionHistoryModel::removeMissing(const std::vector<TransactionHistoryRow>& next) {
  QHash<QString, int> wanted;
  for (const TransactionHistoryRow& row : next) ++wanted[row.key];
  std::vector<bool> keep(m_rows.size());
  for (std::size_t i = 0; i < m_rows.size(); ++i) {
    const auto it = wanted.find(m_rows[i].key);
    keep[i] = it != wanted.end() && it.value() > 0;
    if (keep[i]) --it.value();
  }
  for (int last = static_cast<int>(m_rows.size()) - 1; last >= 0;) {
    if (keep[static_cast<std::size_t>(last)]) {
      --last;
      continue;
    }
    int first = last;
    while (first > 0 && !keep[static_cast<std::size_t>(first - 1)]) --first;
    beginRemoveRows({}, first, last);
    m_rows.erase(m_rows.begin() + first, m_rows.begin() + last + 1);
    endRemoveRows();
    last = first - 1;
  }
}

// Rows before `at` already match; the row of the same key moves up to `at`, else `row` is new.
void TransactionHistoryModel::place(int at, TransactionHistoryRow row) {
  const auto from = std::find_if(m_rows.begin() + at, m_rows.end(),
                                 [&row](const TransactionHistoryRow& shown) { return shown.key == row.key; });
  if (from == m_rows.end()) {
    beginInsertRows({}, at, at);
    m_rows.insert(m_rows.begin() + at, std::move(row));
    endInsertRows();
    return;
  }
  const int source = static_cast<int>(from - m_rows.begin());
  if (source != at) {
    beginMoveRows({}, source, source, {}, at);
    std::rotate(m_rows.begin() + at, from, from + 1);
    endMoveRows();
  }
  TransactionHistoryRow& shown = m_rows[static_cast<std::size_t>(at)];
  if (shown == row) return;
  shown = std::move(row);
  emit dataChanged(index(at), index(at));
}

}  // namespace brelmx::ledger
