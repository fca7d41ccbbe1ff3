/*
 * Maps networks to the backend's provider names and back. Writing gives one fixed name per
 * network, while reading takes several spellings, so a round trip can change the text: "Unity"
 * reads as unity and is written back as "unity_ads".
 */
#include "features/ads/ad_network.h"

namespace brelmx {

QString adNetworkApiName(AdNetwork network) {
  switch (network) {
    case AdNetwork::levelplay: return QStringLiteral("levelplay");
    case AdNetwork::unity: return QStringLiteral("unity_ads");
    case AdNetwork::adivery: return QStringLiteral("adivery");
    case AdNetwork::yandex: return QStringLiteral("yandex");
  }
  return {};
}

std::optional<AdNetwork> adNetworkFromApiName(const QString& name) {
  const QString lower = name.toLower();
  if (lower == u"levelplay" || lower == u"ironsource" || lower == u"admob") return AdNetwork::levelplay;
  if (lower == u"unity_ads" || lower == u"unity") return AdNetwork::unity;
  if (lower == u"adivery") return AdNetwork::adivery;
  if (lower == u"yandex") return AdNetwork::yandex;
  return std::nullopt;
}

}  // namespace brelmx
