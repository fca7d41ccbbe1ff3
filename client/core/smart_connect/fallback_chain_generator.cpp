#include "core/smart_connect/fallback_chain_generator.h"

#include <algorithm>
#include <array>

#include "core/constants/mimicry_protocols.h"
#include "core/constants/vpn_protocols.h"
#include "core/network/cdn_fronting_config.h"
#include "core/smart_connect/region_config.h"

namespace brelmx {

namespace {

using P = VPNProtocol;
using M = MimicryProtocol;

bool isIran(const std::optional<QString>& country) { return country.value_or(QString()).toUpper() == "IR"; }

QList<VlessTransport> vlessRestrictedTransports(const std::optional<QString>& country) {
  const QString code = country.value_or(QString()).toUpper();
  if (code == "CN" || code == "IR") return {VlessTransport::tcp, VlessTransport::plainTcp};
  return {VlessTransport::tcp, VlessTransport::plainTcp, VlessTransport::cdnFronting, VlessTransport::websocket,
          VlessTransport::grpc};
}

bool isTcp443Survivor(const ConnectionAttempt& a) {
  return a.hasCdnFrontedTransport() || (a.vpnProtocol == P::vless && a.vlessTransport == VlessTransport::plainTcp) ||
         (a.vpnProtocol == P::ssh && a.sshTransport == SshTransport::osshWs);
}

bool isPlainWireGuard(const ConnectionAttempt& a) {
  return a.vpnProtocol == P::wireguard && a.wireguardTransport == WireGuardTransport::direct;
}

std::optional<VPNProtocol> vpnFromString(const QString& text) {
  if (text == "wireguard") return P::wireguard;
  if (text == "vless") return P::vless;
  if (text == "brelmconnect" || text == "openconnect") return P::brelmconnect;
  if (text == "ssh") return P::ssh;
  if (text == "brelmx") return P::brelmx;
  return std::nullopt;
}

void renumber(QList<ConnectionAttempt>& chain) {
  for (qsizetype i = 0; i < chain.size(); ++i) chain[i].step = static_cast<int>(i + 1);
}

// Appends attempts with the next step number.
class ChainBuilder {
 public:
  ConnectionAttempt& add(const QString& description, VPNProtocol protocol, MimicryProtocol mimicry,
                         std::chrono::milliseconds timeout) {
    m_chain.append(ConnectionAttempt::direct(description, mimicry, nextStep(), timeout, protocol));
    return m_chain.last();
  }
  ConnectionAttempt& addBridge(const QString& description, VPNProtocol protocol, MimicryProtocol mimicry) {
    m_chain.append(ConnectionAttempt::bridge(description, mimicry, nextStep(), protocol));
    return m_chain.last();
  }
  QList<ConnectionAttempt> take() { return std::move(m_chain); }
  qsizetype size() const { return m_chain.size(); }

 private:
  int nextStep() const { return static_cast<int>(m_chain.size() + 1); }
  QList<ConnectionAttempt> m_chain;
};

QString domainText(int index) { return QString::number(index + 1); }

}  // namespace

FallbackChainGenerator::FallbackChainGenerator(DomainOrder domainOrder) : m_domainOrder(std::move(domainOrder)) {}

QList<int> FallbackChainGenerator::domainOrder() const {
  return m_domainOrder ? m_domainOrder() : CdnFrontingConfig::domainTryOrder();
}

QList<ConnectionAttempt> FallbackChainGenerator::generate(bool includeBridge, const std::optional<QString>& country,
                                                          std::optional<MimicryProtocol> preferredMimicry,
                                                          std::optional<VPNProtocol> preferredProtocol) const {
  const RegionConfig& region = RegionConfig::forCountry(country);
  const VPNProtocol p = preferredProtocol.value_or(region.primaryProtocol);
  const MimicryProtocol m = preferredMimicry.value_or(region.primaryMimicry);
  const bool restricted = RegionConfig::isRestrictedRegion(country);
  const bool iran = isIran(country);
  const QString pName = name(p);
  const QString mName = name(m);
  const QList<int> domains = domainOrder();

  QList<VlessTransport> vlessTransports;
  if (p == P::vless) {
    vlessTransports = restricted ? vlessRestrictedTransports(country)
                                 : QList<VlessTransport>{VlessTransport::tcp, VlessTransport::plainTcp,
                                                         VlessTransport::websocket, VlessTransport::grpc};
  }

  ChainBuilder chain;
  chain.add("Primary: " + pName + " + " + mName, p, m, std::chrono::seconds(30)).vlessTransport =
      vlessTransports.isEmpty() ? VlessTransport::tcp : vlessTransports.first();

  // In Iran the domestic front first, then each cover domain in the order to try them.
  const auto addFronted = [&](const QString& prefix, const auto& setTransport) {
    if (iran)
      setTransport(chain.add(prefix + " Arvan CDN (Iran, domain 1): " + mName, p, m, std::chrono::seconds(35)), true);
    for (int k : domains) {
      ConnectionAttempt& a =
          chain.add(prefix + " CDN Fronting (domain " + domainText(k) + "): " + mName, p, m, std::chrono::seconds(35));
      setTransport(a, false);
      a.cdnDomainIndex = k;
    }
  };
  if (p == P::wireguard && restricted) {
    addFronted(QStringLiteral("WG"), [](ConnectionAttempt& a, bool arvan) {
      a.wireguardTransport = arvan ? WireGuardTransport::arvanCdn : WireGuardTransport::cdnFronting;
    });
  }

  for (qsizetype i = 1; i < vlessTransports.size(); ++i) {
    const VlessTransport t = vlessTransports[i];
    if (t == VlessTransport::cdnFronting) {
      for (int k : domains) {
        ConnectionAttempt& a =
            chain.add("CDN Fronting (domain " + domainText(k) + "): " + mName, p, m, std::chrono::seconds(35));
        a.vlessTransport = t;
        a.cdnDomainIndex = k;
      }
    } else {
      chain.add("VLESS " + name(t) + ": " + mName, p, m, std::chrono::seconds(30)).vlessTransport = t;
    }
  }

  if (p == P::brelmconnect && restricted) {
    addFronted(QStringLiteral("OC"), [](ConnectionAttempt& a, bool arvan) {
      a.brelmconnectTransport = arvan ? BrelmConnectTransport::arvanCdn : BrelmConnectTransport::cdnFronting;
    });
  }

  if (isAvailable(P::ssh)) {
    if (p == P::ssh) {
      // The primary keeps the direct transport; the region's other SSH transports follow.
      if (iran) {
        chain.add("SSH Arvan CDN (Iran, domain 1): " + mName, p, m, std::chrono::seconds(35)).sshTransport =
            SshTransport::osshArvan;
      }
      const QList<SshTransport> more = restricted
                                           ? QList<SshTransport>{SshTransport::osshWs, SshTransport::ossh,
                                                                 SshTransport::direct}
                                           : QList<SshTransport>{SshTransport::ossh, SshTransport::osshWs};
      for (SshTransport t : more)
        chain.add("SSH " + name(t) + ": " + mName, p, m, std::chrono::seconds(30)).sshTransport = t;
    } else if (restricted) {
      for (int k : domains) {
        ConnectionAttempt& a =
            chain.add("SSH OSSH CDN (domain " + domainText(k) + "): " + mName, P::ssh, m, std::chrono::seconds(35));
        a.sshTransport = SshTransport::osshCdn;
        a.cdnDomainIndex = k;
      }
      chain.add("SSH OSSH WS: " + mName, P::ssh, m, std::chrono::seconds(30)).sshTransport = SshTransport::osshWs;
      chain.add("SSH OSSH: " + mName, P::ssh, m, std::chrono::seconds(30)).sshTransport = SshTransport::ossh;
    }
  }

  if (p == P::brelmconnect) {
    chain.add("BrelmConnect FIPS: " + mName, p, m, std::chrono::seconds(30)).fipsEnabled = true;
    chain.add("BrelmConnect IPv4-only: " + mName, p, m, std::chrono::seconds(30)).ipv6Enabled = false;
  }

  QList<MimicryProtocol> taken;
  const auto takeProfile = [&](MimicryProtocol candidate, const QString& label) {
    if (candidate == m || candidate == M::none || taken.contains(candidate) || taken.size() >= 4) return;
    taken.append(candidate);
    chain.add(label + pName + " + " + name(candidate), p, candidate, std::chrono::seconds(25));
  };
  for (MimicryProtocol alt : region.alternateMimicry) takeProfile(alt, QStringLiteral("Alt mimicry: "));
  for (MimicryProtocol global : {M::teams, M::google, M::zoom, M::doh}) {
    takeProfile(global, QStringLiteral("Global mimicry: "));
  }

  const MimicryProtocol regionMimicry = region.primaryMimicry;
  const QString regionMimicryName = name(regionMimicry);
  QList<VPNProtocol> protocols = {region.primaryProtocol};
  protocols.append(region.fallbackProtocols);
  int otherProtocols = 0;
  for (VPNProtocol q : protocols) {
    if (q == p || otherProtocols >= 2) continue;
    ++otherProtocols;
    chain.add("Alt protocol: " + name(q) + " + " + regionMimicryName, q, regionMimicry, std::chrono::seconds(30));
    if (q == P::vless) {
      chain.add("VLESS WebSocket: " + regionMimicryName, q, regionMimicry, std::chrono::seconds(30)).vlessTransport =
          VlessTransport::websocket;
    } else if (q == P::brelmconnect) {
      chain.add("BrelmConnect FIPS: " + regionMimicryName, q, regionMimicry, std::chrono::seconds(30)).fipsEnabled =
          true;
    } else if (q == P::ssh) {
      chain.add("SSH OSSH: " + regionMimicryName, q, regionMimicry, std::chrono::seconds(30)).sshTransport =
          SshTransport::ossh;
    }
  }

  if (m != M::none) chain.add("Last resort: " + pName + " (no mimicry)", p, M::none, std::chrono::seconds(30));

  if (includeBridge) {
    chain.addBridge("Bridge: " + pName + " + " + mName, p, m);
    if (p != region.primaryProtocol || m != regionMimicry) {
      chain.addBridge("Region optimal: " + name(region.primaryProtocol) + " + " + regionMimicryName + " + Bridge",
                      region.primaryProtocol, regionMimicry);
    }
  }
  return chain.take();
}

QList<ConnectionAttempt> FallbackChainGenerator::buildFromRanking(bool includeBridge, const QList<RankedArm>& ranking,
                                                                  const QSet<QString>& skipProtocols,
                                                                  const std::optional<QString>& country) const {
  ChainBuilder builder;
  std::optional<std::pair<VPNProtocol, MimicryProtocol>> top;
  for (const RankedArm& arm : ranking) {
    const std::optional<VPNProtocol> protocol = vpnFromString(arm.protocol);
    if (!protocol || *protocol == P::ssh || *protocol == P::brelmx) continue;
    if (skipProtocols.contains(arm.protocol) || arm.useBridge) continue;
    const MimicryProtocol mimicry = mimicryFromString(arm.mimicry).value_or(M::none);
    const bool cdnFronted = !arm.cdn.isEmpty() || arm.transport.contains("cdn");
    const bool arvan = arm.cdn == "arvan";
    if (*protocol == P::vless && cdnFronted) continue;

    QString description = "Ranked: " + name(*protocol) + " + " + name(mimicry);
    if (!arm.transport.isEmpty()) description += " (" + arm.transport + ")";
    if (arvan) description += " [Arvan]";
    ConnectionAttempt& a = builder.add(description, *protocol, mimicry, std::chrono::seconds(cdnFronted ? 35 : 30));
    if (*protocol == P::vless) {
      if (arm.transport == "ws" || arm.transport == "websocket") {
        a.vlessTransport = VlessTransport::websocket;
      } else if (arm.transport == "grpc") {
        a.vlessTransport = VlessTransport::grpc;
      }
    } else {
      const auto fronted = arvan ? 2 : cdnFronted ? 1 : 0;
      a.wireguardTransport = std::array{WireGuardTransport::direct, WireGuardTransport::cdnFronting,
                                        WireGuardTransport::arvanCdn}[fronted];
      a.brelmconnectTransport = std::array{BrelmConnectTransport::direct, BrelmConnectTransport::cdnFronting,
                                           BrelmConnectTransport::arvanCdn}[fronted];
    }
    if (!top) top = std::pair{*protocol, mimicry};
  }
  QList<ConnectionAttempt> chain = builder.take();
  if (chain.isEmpty()) return chain;

  if (RegionConfig::isRestrictedRegion(country) && chain.size() > 1 && isPlainWireGuard(chain.first())) {
    const auto other = std::find_if(chain.cbegin(), chain.cend(), [](const auto& a) { return !isPlainWireGuard(a); });
    if (other != chain.cend()) {
      const qsizetype index = other - chain.cbegin();
      const ConnectionAttempt first = chain.takeFirst();
      chain.insert(index, first);
      renumber(chain);
    }
  }
  if (includeBridge) {
    const int step = static_cast<int>(chain.size() + 1);
    chain.append(ConnectionAttempt::bridge("Bridge (last resort): " + name(top->first) + " + " + name(top->second),
                                           top->second, step, top->first));
  }
  return chain;
}

QList<ConnectionAttempt> FallbackChainGenerator::reorderByHints(const QList<ConnectionAttempt>& chain,
                                                                const QMap<QString, double>& rates) {
  if (chain.size() < 2 || rates.isEmpty()) return chain;
  QMap<QString, double> normalised;
  for (auto it = rates.cbegin(); it != rates.cend(); ++it) {
    const QString key = canonicalWireProtocol(it.key());
    const auto existing = normalised.constFind(key);
    normalised.insert(key, existing == normalised.cend() ? it.value() : std::min(*existing, it.value()));
  }
  const auto rank = [&](const ConnectionAttempt& a) -> std::optional<double> {
    const auto it = normalised.constFind(wireText(a.vpnProtocol));
    return it == normalised.cend() ? std::nullopt : std::optional<double>(*it);
  };
  QList<ConnectionAttempt> sorted = chain;
  std::stable_sort(sorted.begin(), sorted.end(), [&](const ConnectionAttempt& a, const ConnectionAttempt& b) {
    const auto ra = rank(a);
    const auto rb = rank(b);
    if (!rb) return ra.has_value();
    return ra && *ra > *rb;
  });
  renumber(sorted);
  return sorted;
}

QList<ConnectionAttempt> FallbackChainGenerator::gateForProfile(const QList<ConnectionAttempt>& chain,
                                                                NetworkProfile profile) {
  switch (profile) {
    case NetworkProfile::open:
      return chain;
    case NetworkProfile::controlHostile: {
      QList<ConnectionAttempt> gated;
      for (const auto& a : chain) {
        if (a.hasCdnFrontedTransport()) gated.append(a);
      }
      for (const auto& a : chain) {
        if (!a.hasCdnFrontedTransport()) gated.append(a);
      }
      return gated;
    }
    case NetworkProfile::shutdown: {
      QList<ConnectionAttempt> survivors;
      for (const auto& a : chain) {
        if (isTcp443Survivor(a)) survivors.append(a);
      }
      return survivors.isEmpty() ? chain : survivors;
    }
  }
  return chain;
}

std::optional<MimicryProtocol> FallbackChainGenerator::mimicryFromString(const QString& text) {
  const QString word = text.toLower().trimmed();
  if (word.isEmpty() || word == "none") return M::none;
  if (const auto exact = mimicryFromWireName(word)) return exact;
  static const std::pair<const char*, MimicryProtocol> contained[] = {
      {"team", M::teams},         {"shaparak", M::shaparak}, {"dns over http", M::doh}, {"dns-over-http", M::doh},
      {"google", M::google},      {"facetime", M::facetime}, {"zoom", M::zoom},         {"yandex", M::yandex},
      {"wechat", M::wechat}};
  for (const auto& [part, profile] : contained) {
    if (word.contains(QLatin1String(part))) return profile;
  }
  if (word.contains("https") || word.contains("http")) return M::https;
  return std::nullopt;
}

}  // namespace brelmx
