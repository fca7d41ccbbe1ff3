#include "presentation/screens/servers/server_card_model.h"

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

}  // namespace brelmx
