#include "presentation/screens/settings/connection_settings/sheets/protocol_sheet_modes.h"

#include <QSet>
#include <algorithm>

#include "core/constants/vpn_protocols.h"
#include "core/smart_connect/region_config.h"
#include "presentation/theme/palette.h"

namespace brelmx {

QColor CMode::accentColor(bool dark) const {
  switch (accent) {
    case Accent::red: return ui::palette::danger.in(dark);
    case Accent::magenta: return ui::palette::pinkInk.in(dark);
    case Accent::blue: break;
  }
  return ui::palette::ciscoBlue.in(dark);
}

namespace protocol_sheet {

namespace {

const ConnectionMode& preset(const char* id) {
  const QString wanted = QString::fromLatin1(id);
  const auto& all = connectionModes();
  return *std::find_if(all.begin(), all.end(), [&wanted](const ConnectionMode& m) { return m.id == wanted; });
}

CMode make(const char* id, const char* subtitleKey, const char* icon, CMode::Accent accent) {
  return {preset(id), QString::fromLatin1(subtitleKey), QStringLiteral("assets/icons/") + QString::fromLatin1(icon),
          accent};
}

QList<const CMode*> byIds(std::initializer_list<const char*> ids) {
  QList<const CMode*> list;
  for (const char* id : ids) list.append(&mode(QString::fromLatin1(id)));
  return list;
}

QString lowerText(const nlohmann::ordered_json& hints, const char* member) {
  const auto it = hints.find(member);
  if (it == hints.end() || !it->is_string()) return {};
  return QString::fromStdString(it->get<std::string>()).toLower();
}

}  // namespace

const QList<CMode>& modes() {
  using A = CMode::Accent;
  static const QList<CMode> all = {
      make("wg_direct", "protoSubWgDirect", "shield_network.svg", A::red),
      make("wg_cdn", "protoSubWgCdn", "shield_network.svg", A::red),
      make("vless_cdn", "protoSubVlessCdn", "global_internet.svg", A::magenta),
      make("vless_reality", "protoSubVlessReality", "incognito.svg", A::magenta),
      make("vless_direct", "protoSubVlessDirect", "incognito.svg", A::magenta),
      make("vless_ws", "protoSubVlessWs", "incognito.svg", A::magenta),
      make("vless_grpc", "protoSubVlessGrpc", "incognito.svg", A::magenta),
      make("oc_direct", "protoSubOcDirect", "server.svg", A::blue),
      make("oc_cdn", "protoSubOcCdn", "server.svg", A::blue),
      make("ssh_direct", "protoSubSshDirect", "command.svg", A::magenta),
      make("ssh_ossh", "protoSubSshOssh", "command.svg", A::magenta),
      make("ssh_ws", "protoSubSshWs", "command.svg", A::magenta),
      make("ssh_cdn", "protoSubSshCdn", "command.svg", A::magenta),
  };
  return all;
}

const CMode& mode(const QString& identifier) {
  const auto& all = modes();
  return *std::find_if(all.begin(), all.end(), [&identifier](const CMode& m) { return m.identifier() == identifier; });
}

bool isCensored(UserRegion region) {
  return region == UserRegion::iran || region == UserRegion::china || region == UserRegion::russia;
}

QList<const CMode*> staticRecommendedModes(UserRegion region) {
  switch (region) {
    case UserRegion::iran: return byIds({"oc_cdn", "vless_cdn", "ssh_cdn", "wg_cdn"});
    case UserRegion::russia:
    case UserRegion::china: return byIds({"vless_reality", "vless_cdn", "oc_cdn", "ssh_cdn"});
    case UserRegion::eastAsia: return byIds({"vless_reality", "wg_direct", "vless_cdn", "oc_direct"});
    case UserRegion::other: break;
  }
  return byIds({"wg_direct", "vless_reality", "oc_direct"});
}

const CMode& modeFromHint(const QString& vpn, const QString& mimicry) {
  static const QSet<QString> cdnWords = {"cdn",      "arvan", "arvancdn", "cloudflare", "shaparak", "teams",
                                         "doh",      "zoom",  "facetime", "wechat",     "vk",       "yandex"};
  const bool cdn = cdnWords.contains(mimicry);
  const auto pick = [](const char* id) -> const CMode& { return mode(QString::fromLatin1(id)); };
  if (vpn == QLatin1String("brelmconnect")) return pick(cdn ? "oc_cdn" : "oc_direct");
  if (vpn == QLatin1String("vless")) {
    if (cdn) return pick("vless_cdn");
    if (mimicry == QLatin1String("websocket") || mimicry == QLatin1String("ws")) return pick("vless_ws");
    if (mimicry == QLatin1String("grpc")) return pick("vless_grpc");
    if (mimicry == QLatin1String("direct") || mimicry == QLatin1String("plain")) return pick("vless_direct");
    return pick("vless_reality");
  }
  if (vpn == QLatin1String("ssh")) {
    if (cdn) return pick("ssh_cdn");
    if (mimicry == QLatin1String("ossh_ws") || mimicry == QLatin1String("websocket")) return pick("ssh_ws");
    if (mimicry == QLatin1String("ossh")) return pick("ssh_ossh");
    return pick("ssh_direct");
  }
  if (vpn == QLatin1String("wireguard") && cdn) return pick("wg_cdn");
  return pick("wg_direct");
}

const CMode* bestModeForProtocol(const QString& protocol, bool censored) {
  const auto pick = [censored](const char* ifCensored, const char* otherwise) {
    return &mode(QString::fromLatin1(censored ? ifCensored : otherwise));
  };
  if (protocol == QLatin1String("brelmconnect")) return pick("oc_cdn", "oc_direct");
  if (protocol == QLatin1String("vless")) return pick("vless_cdn", "vless_reality");
  if (protocol == QLatin1String("wireguard")) return pick("wg_cdn", "wg_direct");
  if (protocol == QLatin1String("ssh")) return pick("ssh_cdn", "ssh_direct");
  return nullptr;
}

QList<const CMode*> recommendedFromHints(const std::optional<nlohmann::ordered_json>& hints, UserRegion region) {
  if (!hints || !hints->is_object()) return staticRecommendedModes(region);
  const bool censored = isCensored(region);
  QList<const CMode*> list;
  QSet<QString> seen;
  const auto add = [&list, &seen](const CMode* m) {
    if (!m || seen.contains(m->identifier())) return;
    seen.insert(m->identifier());
    list.append(m);
  };
  const QString vpn = lowerText(*hints, "recommended_vpn");
  if (!vpn.isEmpty()) add(&modeFromHint(vpn, lowerText(*hints, "recommended_mimicry")));

  std::vector<std::pair<std::string, double>> rates;
  const auto ratesIt = hints->find("protocol_success_rates");
  if (ratesIt != hints->end() && ratesIt->is_object()) {
    for (const auto& [key, value] : ratesIt->items()) {
      if (value.is_number()) rates.emplace_back(key, value.get<double>());
    }
  }
  std::stable_sort(rates.begin(), rates.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
  for (const auto& [key, rate] : rates) {
    add(bestModeForProtocol(QString::fromStdString(key), censored));
    if (list.size() >= 4) break;
  }
  if (list.size() >= 3) return list;
  for (const CMode* m : staticRecommendedModes(region)) {
    if (list.size() >= 4) break;
    add(m);
  }
  return list;
}

QList<CModeGroup> orderedGroups(const QString& countryCode, bool censored) {
  const RegionConfig& row = RegionConfig::forCountry(countryCode);
  QList<VPNProtocol> protocols{row.primaryProtocol};
  protocols.append(row.fallbackProtocols);
  QList<VPNProtocol> kept;
  for (VPNProtocol p : protocols) {
    if (p != VPNProtocol::auto_ && isAvailable(p) && !kept.contains(p)) kept.append(p);
  }
  QList<CModeGroup> groups;
  for (VPNProtocol p : kept) {
    switch (p) {
      case VPNProtocol::wireguard: groups.append({QStringLiteral("WireGuard"), byIds({"wg_direct", "wg_cdn"})}); break;
      case VPNProtocol::vless:
        groups.append({QStringLiteral("VLESS"),
                       censored ? byIds({"vless_cdn", "vless_reality", "vless_direct", "vless_ws", "vless_grpc"})
                                : byIds({"vless_reality", "vless_cdn", "vless_direct", "vless_ws", "vless_grpc"})});
        break;
      case VPNProtocol::brelmconnect:
        groups.append({QStringLiteral("BrelmConnect"),
                       censored ? byIds({"oc_cdn", "oc_direct"}) : byIds({"oc_direct", "oc_cdn"})});
        break;
      case VPNProtocol::ssh:
        groups.append({QStringLiteral("SSH Tunnel"), censored ? byIds({"ssh_cdn", "ssh_ossh", "ssh_ws", "ssh_direct"})
                                                              : byIds({"ssh_direct", "ssh_ossh", "ssh_ws", "ssh_cdn"})});
        break;
      default: break;  // no modes: the group is dropped
    }
  }
  return groups;
}

bool isLive(const std::optional<nlohmann::ordered_json>& hints) {
  if (!hints || !hints->is_object()) return false;
  const auto it = hints->find("source");
  return it != hints->end() && it->is_string() && (*it == "telemetry" || *it == "ml");
}

}  // namespace protocol_sheet

}  // namespace brelmx
