#pragma once

#include <QAbstractListModel>
#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace brelmx {

// What one server's card says; `id` is the server's, the key that keeps its row.
struct ServerCard {
  QString id;
  QString flag;
  QString country;
  QString location;
  QString latency;
  // The latency in words (the message's text).
  QString distance;
  // "dim", "accent", "neutral" or "warning".
  QString signal;
  bool operator==(const ServerCard&) const = default;
};

// The server list's cards as rows keyed by server: a new list changes only the rows that
// differ (a latency measured is one row's dataChanged), so the delegates of the others stand.
class ServerCardModel : public QAbstractListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ServerListController")

 public:
  enum Role { flagRole = Qt::UserRole + 1, countryRole, locationRole, latencyRole, distanceRole, signalRole };

  using QAbstractListModel::QAbstractListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const QList<ServerCard>& cards() const { return m_cards; }
  // Brings the rows to `cards` by removing, inserting, moving and changing single rows.
  void setCards(const QList<ServerCard>& cards);

 private:
  // The row at or after `from` of the card with `id`; -1 when none.
  int rowOf(const QString& id, int from) const;

  QList<ServerCard> m_cards;
};

}  // namespace brelmx
