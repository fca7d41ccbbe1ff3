#include "features/scanner/screens/scanner_device_cards_model.h"

#include <QSet>

namespace brelmx {

void ScannerDeviceCardsModel::update(const QList<ScannerDeviceCard>& cards) {
  const int before = count();
  removeAbsent(cards);
  for (int row = 0; row < cards.size(); ++row) {
    const ScannerDeviceCard& wanted = cards.at(row);
    const int found = findKey(wanted.key, row);
    if (found < 0) {
      beginInsertRows({}, row, row);
      m_cards.insert(row, wanted);
      endInsertRows();
      continue;
    }
    if (found != row) {
      beginMoveRows({}, found, found, {}, row);
      m_cards.move(found, row);
      endMoveRows();
    }
    if (!(m_cards.at(row) == wanted)) {
      m_cards[row] = wanted;
      emit dataChanged(index(row), index(row));
    }
  }
  // Rows left over from a key that the new list holds fewer times.
  if (m_cards.size() > cards.size()) {
    beginRemoveRows({}, static_cast<int>(cards.size()), count() - 1);
    m_cards.resize(cards.size());
    endRemoveRows();
  }
  if (count() != before) emit countChanged();
}

void ScannerDeviceCardsModel::removeAbsent(const QList<ScannerDeviceCard>& cards) {
  QSet<QString> kept;
  for (const ScannerDeviceCard& card : cards) kept.insert(card.key);
  for (int row = count() - 1; row >= 0; --row) {
    if (kept.contains(m_cards.at(row).key)) continue;
    beginRemoveRows({}, row, row);
    m_cards.removeAt(row);
    endRemoveRows();
  }
}

int ScannerDeviceCardsModel::findKey(const QString& key, int from) const {
  for (int row = from; row < count(); ++row) {
    if (m_cards.at(row).key == key) return row;
  }
  return -1;
}

int ScannerDeviceCardsModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : count(); }

QVariant ScannerDeviceCardsModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ScannerDeviceCard& card = m_cards.at(index.row());
  switch (role) {
    case nameRole:
      return card.name;
    case subtitleRole:
      return card.subtitle;
    case vendorRole:
      return card.vendor;
    case iconRole:
      return card.icon;
    case onlineRole:
      return card.online;
    case gatewayLabelRole:
      return card.gatewayLabel;
    case riskLabelRole:
      return card.riskLabel;
    case portsRole:
      return card.ports;
    case responseTimeRole:
      return card.responseTime;
    default:
      return {};
  }
}

QHash<int, QByteArray> ScannerDeviceCardsModel::roleNames() const {
  return {{nameRole, "name"},
          {subtitleRole, "subtitle"},
          {vendorRole, "vendor"},
          {iconRole, "icon"},
          {onlineRole, "online"},
          {gatewayLabelRole, "gatewayLabel"},
          {riskLabelRole, "riskLabel"},
          {portsRole, "ports"},
          {responseTimeRole, "responseTime"}};
}

}  // namespace brelmx
