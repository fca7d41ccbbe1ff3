#pragma once

#include <QList>
#include <QtQml/qqmlregistration.h>

#include "features/scanner/screens/scanner_device_card.h"
#include "presentation/models/keyed_list_model.h"

namespace brelmx {

// The device list's cards as a list model: a sweep that finds hosts one by one inserts their
// rows, a device whose fields change announces only its own row, and a new order moves rows, so
// the delegates of the other devices stay as they are.
class ScannerDeviceCardsModel : public brelmx::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by DevicesTabController")

 public:
  enum Role {
    nameRole = Qt::UserRole + 1,
    subtitleRole,
    vendorRole,
    iconRole,
    onlineRole,
    gatewayLabelRole,
    riskLabelRole,
    portsRole,
    responseTimeRole,
  };

  using KeyedListModel::KeyedListModel;

  const ScannerDeviceCard& at(int row) const { return m_cards.at(row); }
  void update(const QList<ScannerDeviceCard>& cards) { replaceKeyedRows(m_cards, cards, &ScannerDeviceCard::key); }

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 private:
  QList<ScannerDeviceCard> m_cards;
};

}  // namespace brelmx
