#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QtQml/qqmlregistration.h>

#include "features/scanner/screens/scanner_device_card.h"

namespace brelmx {

// The device list's cards as a list model: a sweep that finds hosts one by one inserts their
// rows, a device whose fields change announces only its own row, and a new order moves rows, so
// the delegates of the other devices stay as they are.
class ScannerDeviceCardsModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by DevicesTabController")
  Q_PROPERTY(int count READ count NOTIFY countChanged)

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

  explicit ScannerDeviceCardsModel(QObject* parent = nullptr) : QAbstractListModel(parent) {}

  int count() const { return static_cast<int>(m_cards.size()); }
  const ScannerDeviceCard& at(int row) const { return m_cards.at(row); }
  // Brings the rows to `cards` by the cards' keys: removes, moves, inserts and changes rows, each
  // announced on its own; never a reset.
  void update(const QList<ScannerDeviceCard>& cards);

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

 signals:
  void countChanged();

 private:
  void removeAbsent(const QList<ScannerDeviceCard>& cards);
  // The first row at or after `from` with the key; -1 when there is none.
  int findKey(const QString& key, int from) const;

  QList<ScannerDeviceCard> m_cards;
};

}  // namespace brelmx
