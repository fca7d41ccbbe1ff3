#include "core/smart_connect/region_config.h"

#include <QHash>
#include <cmath>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"

namespace brelmx {

namespace {

using P = VPNProtocol;
using M = MimicryProtocol;

const QHash<QString, RegionConfig>& defaults() {
  static const QHash<QString, RegionConfig> table = [] {
    const QList<RegionConfig> rows = {
        {P::vless, {P::brelmconnect, P::ssh, P::wireguard}, M::shaparak, {M::wechat, M::teams, M::doh}, true, 1.0,
         QStringLiteral("Iran"), QStringLiteral("IR")},
        {P::vless, {P::brelmconnect, P::ssh, P::wireguard}, M::wechat, {M::teams, M::google}, true, 1.2,
         QStringLiteral("China"), QStringLiteral("CN")},
        {P::vless, {P::brelmconnect, P::ssh, P::wireguard}, M::yandex, {M::vk, M::teams}, true, 1.0,
         QStringLiteral("Russia"), QStringLiteral("RU")},
        {P::brelmconnect, {P::vless, P::ssh, P::wireguard}, M::yandex, {M::vk, M::teams}, true, 1.0,
         QStringLiteral("Belarus"), QStringLiteral("BY")},
        {P::brelmconnect, {P::vless, P::wireguard, P::ssh}, M::yandex, {M::teams, M::google}, false, 1.0,
         QStringLiteral("Kazakhstan"), QStringLiteral("KZ")},
        {P::vless, {P::brelmconnect, P::wireguard, P::ssh}, M::teams, {M::google, M::zoom}, false, 1.0,
         QStringLiteral("United Arab Emirates"), QStringLiteral("AE")},
        {P::vless, {P::wireguard, P::brelmconnect, P::ssh}, M::teams, {M::google, M::https}, false, 1.0,
         QStringLiteral("Turkey"), QStringLiteral("TR")},
        {P::vless, {P::brelmconnect, P::ssh, P::wireguard}, M::teams, {M::wechat, M::google}, false, 1.1,
         QStringLiteral("Hong Kong"), QStringLiteral("HK")},
        {P::vless, {P::brelmconnect, P::ssh, P::wireguard}, M::teams, {M::wechat, M::google}, false, 1.1,
         QStringLiteral("Macau"), QStringLiteral("MO")},
        {P::vless, {P::brelmconnect, P::ssh, P::wireguard}, M::teams, {M::google, M::https}, false, 1.0,
         QStringLiteral("Global"), QStringLiteral("*")},
    };
    QHash<QString, RegionConfig> byKey;
    for (const RegionConfig& row : rows) byKey.insert(row.countryCode, row);
    return byKey;
  }();
  return table;
}

}  // namespace

const RegionConfig& RegionConfig::forCountry(const std::optional<QString>& code) {
  const auto& table = defaults();
  if (code && !code->isEmpty()) {
    const auto it = table.constFind(code->toUpper());
    if (it != table.constEnd()) return *it;
  }
  return *table.constFind(QStringLiteral("*"));
}

bool RegionConfig::isRestrictedRegion(const std::optional<QString>& code) {
  if (!code) return false;
  static const QStringList restricted = {QStringLiteral("IR"), QStringLiteral("CN"), QStringLiteral("RU"),
                                         QStringLiteral("BY")};
  return restricted.contains(code->toUpper());
}

bool RegionConfig::isNoAutoSelectCountry(const QString& code) {
  static const QStringList noAutoSelect = {QStringLiteral("IR"), QStringLiteral("CN"), QStringLiteral("RU"),
                                           QStringLiteral("HK"), QStringLiteral("BY"), QStringLiteral("MO")};
  return noAutoSelect.contains(code.toUpper());
}

std::chrono::milliseconds RegionConfig::adjustTimeout(std::chrono::microseconds timeout) const {
  const auto wholeMs = static_cast<double>(timeout.count() / 1000);
  return std::chrono::milliseconds(static_cast<std::int64_t>(std::round(wholeMs * timeoutMultiplier)));
}

QString RegionConfig::toString() const {
  return QStringLiteral("RegionConfig(region: ") + regionName + QStringLiteral(", vpn: ") + name(primaryProtocol) +
         QStringLiteral(", mimicry: ") + name(primaryMimicry) + QStringLiteral(", bridgeLikely: ") +
         (bridgeLikely ? QStringLiteral("true") : QStringLiteral("false")) + QLatin1Char(')');
}

}  // namespace brelmx
