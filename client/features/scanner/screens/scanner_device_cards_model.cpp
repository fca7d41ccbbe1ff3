#include "features/scanner/screens/scanner_device_cards_model.h"

namespace brelmx {

int ScannerDeviceCardsModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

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
