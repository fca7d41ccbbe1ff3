#pragma once

#include <QList>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "presentation/models/keyed_list_model.h"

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
class ServerCardModel : public brelmx::KeyedListModel {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by ServerListController")

 public:
  enum Role { flagRole = Qt::UserRole + 1, countryRole, locationRole, latencyRole, distanceRole, signalRole };

  using KeyedListModel::KeyedListModel;

  int rowCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QHash<int, QByteArray> roleNames() const override;

  const QList<ServerCard>& cards() const { return m_cards; }
  void setCards(const QList<ServerCard>& cards) { replaceKeyedRows(m_cards, cards, &ServerCard::id); }

 private:
  QList<ServerCard> m_cards;
};

}  // namespace brelmx
