#include "presentation/screens/servers/server_card_model.h"

#include <algorithm>

namespace brelmx {

int ServerCardModel::rowCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : static_cast<int>(m_cards.size());
}

QVariant ServerCardModel::data(const QModelIndex& index, int role) const {
  if (!checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid)) return {};
  const ServerCard& card = m_cards.at(index.row());
  switch (role) {
    case flagRole: return card.flag;
    case countryRole: return card.country;
    case locationRole: return card.location;
    case latencyRole: return card.latency;
    case distanceRole: return card.distance;
    case signalRole: return card.signal;
    default: return {};
  }
}

QHash<int, QByteArray> ServerCardModel::roleNames() const {
  return {{flagRole, "flag"},       {countryRole, "country"},   {locationRole, "location"},
          {latencyRole, "latency"}, {distanceRole, "distance"}, {signalRole, "signal"}};
}

int ServerCardModel::rowOf(const QString& id, int from) const {
  for (int row = from; row < m_cards.size(); ++row) {
    if (m_cards.at(row).id == id) return row;
  }
  return -1;
}

void ServerCardModel::setCards(const QList<ServerCard>& cards) {
  for (int row = static_cast<int>(m_cards.size()) - 1; row >= 0; --row) {
    const QString& id = m_cards.at(row).id;
    if (std::any_of(cards.begin(), cards.end(), [&id](const ServerCard& card) { return card.id == id; })) continue;
    beginRemoveRows({}, row, row);
    m_cards.removeAt(row);
    endRemoveRows();
  }
  // Rows before `row` already match, so a card still listed is found at or after it.
  for (int row = 0; row < cards.size(); ++row) {
    const ServerCard& card = cards.at(row);
    const int at = rowOf(card.id, row);
    if (at < 0) {
      beginInsertRows({}, row, row);
      m_cards.insert(row, card);
      endInsertRows();
      continue;
    }
    if (at != row) {
      beginMoveRows({}, at, at, {}, row);
      m_cards.move(at, row);
      endMoveRows();
    }
    if (m_cards.at(row) == card) continue;
    m_cards[row] = card;
    emit dataChanged(index(row), index(row));
  }
}

}  // namespace brelmx
