#include "browsertls/client_hello_template.h"

#include <algorithm>
#include <utility>

namespace browsertls {
namespace {

using E = ExtKind;

const std::vector<uint16_t> kChromeCiphers = {kGrease, 0x1301, 0x1302, 0x1303, 0xc02b, 0xc02f, 0xc02c, 0xc030,
                                              0xcca9,  0xcca8, 0xc013, 0xc014, 0x009c, 0x009d, 0x002f, 0x0035};
const std::vector<uint16_t> kChromeSigAlgs = {0x0403, 0x0804, 0x0401, 0x0503, 0x0805, 0x0501, 0x0806, 0x0601};
const std::vector<uint16_t> kAppleSigAlgs = {0x0403, 0x0804, 0x0401, 0x0503, 0x0203, 0x0805,
                                             0x0805, 0x0501, 0x0806, 0x0601, 0x0201};
const std::vector<std::string> kH2Http11 = {"h2", "http/1.1"};

template <class T>
void shuffle(std::vector<T>& v, RandomSource& rng) {
  for (size_t i = v.size(); i > 1; --i) {
    size_t j = rng.below(static_cast<uint32_t>(i));
    std::swap(v[i - 1], v[j]);
  }
}

ClientHelloTemplate chrome100() {
  ClientHelloTemplate s;
  s.fingerprint = Fingerprint::Chrome100;
  s.cipherSuites = kChromeCiphers;
  s.falseStart = true;  // and so Chrome 120 and 133, Edge 85 and QQ Browser, built on this
  s.extensions = {
      {E::GreaseFirst, {}, {}},
      {E::ServerName, {}, {}},
      {E::ExtendedMasterSecret, {}, {}},
      {E::RenegotiationInfo, {}, {}},
      {E::SupportedGroups, {kGrease, kGroupX25519, kGroupP256, 0x0018}, {}},
      {E::EcPointFormats, {}, {}},
      {E::SessionTicket, {}, {}},
      {E::Alpn, {}, kH2Http11},
      {E::StatusRequest, {}, {}},
      {E::SignatureAlgorithms, kChromeSigAlgs, {}},
      {E::SignedCertTimestamp, {}, {}},
      {E::KeyShare, {kGrease, kGroupX25519}, {}},
      {E::PskKeyExchangeModes, {}, {}},
      {E::SupportedVersions, {kGrease, 0x0304, 0x0303}, {}},
      {E::CompressCertificate, {0x0002}, {}},
      {E::ApplicationSettingsOld, {}, {"h2"}},
      {E::GreaseLast, {}, {}},
      {E::Padding, {}, {}},
  };
  return s;
}

ClientHelloTemplate chrome120() {
  ClientHelloTemplate s = chrome100();
  s.fingerprint = Fingerprint::Chrome120;
  s.shuffle = ShuffleRule::ChromeInner;
  // ECH GREASE goes before the closing GREASE and padding extensions.
  s.extensions.insert(s.extensions.end() - 2, {E::EchGrease, {144, 176, 208, 240}, {}});
  return s;
}

ClientHelloTemplate chrome133() {
  ClientHelloTemplate s = chrome120();
  s.fingerprint = Fingerprint::Chrome133;
  s.find(E::SupportedGroups)->values = {kGrease, kGroupX25519MLKEM768, kGroupX25519, kGroupP256, 0x0018};
  s.find(E::KeyShare)->values = {kGrease, kGroupX25519MLKEM768, kGroupX25519};
  s.find(E::ApplicationSettingsOld)->kind = E::ApplicationSettingsNew;
  return s;
}

ClientHelloTemplate firefox120() {
  ClientHelloTemplate s;
  s.fingerprint = Fingerprint::Firefox120;
  s.echGreaseAeads = {kHpkeAes128Gcm, kHpkeChaCha20Poly1305};
  s.echGreaseStyle = EchGreaseStyle::Firefox;
  s.packClientFlight = true;
  s.cipherSuites = {0x1301, 0x1303, 0x1302, 0xc02b, 0xc02f, 0xcca9, 0xcca8, 0xc02c, 0xc030,
                    0xc00a, 0xc009, 0xc013, 0xc014, 0x009c, 0x009d, 0x002f, 0x0035};
  s.extensions = {
      {E::ServerName, {}, {}},
      {E::ExtendedMasterSecret, {}, {}},
      {E::RenegotiationInfo, {}, {}},
      {E::SupportedGroups, {kGroupX25519, kGroupP256, 0x0018, 0x0019, 0x0100, 0x0101}, {}},
      {E::EcPointFormats, {}, {}},
      {E::SessionTicket, {}, {}},
      {E::Alpn, {}, kH2Http11},
      {E::StatusRequest, {}, {}},
      {E::DelegatedCredentials, {0x0403, 0x0503, 0x0603, 0x0203}, {}},
      {E::KeyShare, {kGroupX25519, kGroupP256}, {}},
      {E::SupportedVersions, {0x0304, 0x0303}, {}},
      {E::SignatureAlgorithms,
       {0x0403, 0x0503, 0x0603, 0x0804, 0x0805, 0x0806, 0x0401, 0x0501, 0x0601, 0x0203, 0x0201},
       {}},
      {E::PskKeyExchangeModes, {}, {}},
      {E::RecordSizeLimit, {0x4001}, {}},
      {E::EchGrease, {}, {}},
      {E::Padding, {}, {}},
  };
  return s;
}

ClientHelloTemplate safari16() {
  ClientHelloTemplate s;
  s.fingerprint = Fingerprint::Safari16;
  s.cipherSuites = {kGrease, 0x1301, 0x1302, 0x1303, 0xc02c, 0xc02b, 0xcca9, 0xc030, 0xc02f, 0xcca8, 0xc00a,
                    0xc009,  0xc014, 0xc013, 0x009d, 0x009c, 0x0035, 0x002f, 0xc008, 0xc012, 0x000a};
  s.extensions = {
      {E::GreaseFirst, {}, {}},
      {E::ServerName, {}, {}},
      {E::ExtendedMasterSecret, {}, {}},
      {E::RenegotiationInfo, {}, {}},
      {E::SupportedGroups, {kGrease, kGroupX25519, kGroupP256, 0x0018, 0x0019}, {}},
      {E::EcPointFormats, {}, {}},
      {E::Alpn, {}, kH2Http11},
      {E::StatusRequest, {}, {}},
      {E::SignatureAlgorithms, kAppleSigAlgs, {}},
      {E::SignedCertTimestamp, {}, {}},
      {E::KeyShare, {kGrease, kGroupX25519}, {}},
      {E::PskKeyExchangeModes, {}, {}},
      {E::SupportedVersions, {kGrease, 0x0304, 0x0303, 0x0302, 0x0301}, {}},
      {E::CompressCertificate, {0x0001}, {}},
      {E::GreaseLast, {}, {}},
      {E::Padding, {}, {}},
  };
  return s;
}

ClientHelloTemplate ios14() {
  ClientHelloTemplate s = safari16();
  s.fingerprint = Fingerprint::IOS14;
  s.cipherSuites = {kGrease, 0x1301, 0x1302, 0x1303, 0xc02c, 0xc02b, 0xcca9, 0xc030, 0xc02f,
                    0xcca8,  0xc024, 0xc023, 0xc00a, 0xc009, 0xc028, 0xc027, 0xc014, 0xc013,
                    0x009d,  0x009c, 0x003d, 0x003c, 0x0035, 0x002f, 0xc008, 0xc012, 0x000a};
  auto& ext = s.extensions;
  ext.erase(std::remove_if(ext.begin(), ext.end(),
                           [](const ExtensionTemplate& e) { return e.kind == E::CompressCertificate; }),
            ext.end());
  return s;
}

ClientHelloTemplate android11() {
  ClientHelloTemplate s;
  s.fingerprint = Fingerprint::Android11;
  s.cipherSuites = {0xc02b, 0xc02c, 0xcca9, 0xc02f, 0xc030, 0xcca8, 0xc013, 0xc014, 0x009c, 0x009d, 0x002f, 0x0035};
  s.extensions = {
      {E::ServerName, {}, {}},
      {E::ExtendedMasterSecret, {}, {}},
      {E::RenegotiationInfo, {}, {}},
      {E::SupportedGroups, {kGroupX25519, kGroupP256, 0x0018}, {}},
      {E::EcPointFormats, {}, {}},
      {E::StatusRequest, {}, {}},
      {E::SignatureAlgorithms, {0x0403, 0x0804, 0x0401, 0x0503, 0x0805, 0x0501, 0x0806, 0x0601, 0x0201}, {}},
      {E::Padding, {}, {}},
  };
  return s;
}

ClientHelloTemplate edge85() {
  ClientHelloTemplate s = chrome100();
  s.fingerprint = Fingerprint::Edge85;
  s.find(E::SupportedVersions)->values = {kGrease, 0x0304, 0x0303, 0x0302, 0x0301};
  auto& ext = s.extensions;
  ext.erase(std::remove_if(ext.begin(), ext.end(),
                           [](const ExtensionTemplate& e) { return e.kind == E::ApplicationSettingsOld; }),
            ext.end());
  return s;
}

ClientHelloTemplate browser360() {
  ClientHelloTemplate s;
  s.fingerprint = Fingerprint::Browser360;
  s.cipherSuites = {0xc00a, 0xc014, 0x0039, 0x006b, 0x0035, 0x003d, 0xc007, 0xc009, 0xc023, 0xc011,
                    0xc013, 0xc027, 0x0033, 0x0067, 0x0032, 0x0005, 0x0004, 0x002f, 0x003c, 0x000a};
  s.extensions = {
      {E::ServerName, {}, {}},
      {E::RenegotiationInfo, {}, {}},
      {E::SupportedGroups, {kGroupP256, 0x0018, 0x0019}, {}},
      {E::EcPointFormats, {}, {}},
      {E::SessionTicket, {}, {}},
      {E::NextProtocolNegotiation, {}, {}},
      {E::Alpn, {}, {"spdy/2", "spdy/3", "spdy/3.1", "http/1.1"}},
      {E::ChannelIdOld, {}, {}},
      {E::StatusRequest, {}, {}},
      {E::SignatureAlgorithms, {0x0401, 0x0501, 0x0201, 0x0403, 0x0503, 0x0203, 0x0402, 0x0202}, {}},
      {E::Padding, {}, {}},
  };
  return s;
}

ClientHelloTemplate qq11() {
  ClientHelloTemplate s = chrome100();
  s.fingerprint = Fingerprint::QQ11;
  s.find(E::SupportedVersions)->values = {kGrease, 0x0304, 0x0303, 0x0302, 0x0301};
  return s;
}

// A fresh layout per connection. It always offers TLS 1.3, which REALITY needs, beside TLS 1.2;
// shares are only given for groups that the hello lists.
ClientHelloTemplate randomized(RandomSource& rng) {
  ClientHelloTemplate s;
  s.fingerprint = Fingerprint::Randomized;
  s.shuffle = ShuffleRule::All;
  const bool withAlpn = rng.coin(0.7);

  std::vector<uint16_t> first = {0xcca8, 0xcca9, 0xc02f, 0xc02b, 0xc030, 0xc02c, 0xc027, 0xc023, 0x009c, 0x009d, 0x003c};
  std::vector<uint16_t> second = {0xc013, 0xc009, 0xc014, 0xc00a, 0x002f, 0x0035, 0xc012, 0x000a, 0x0005, 0xc011, 0xc007};
  shuffle(first, rng);
  shuffle(second, rng);
  const bool minTls12 = rng.coin(0.5);
  std::vector<uint16_t> tls13 = {0x1301, 0x1302, 0x1303};
  shuffle(tls13, rng);
  std::vector<uint16_t> ciphers = tls13;
  for (auto* part : {&first, &second}) {
    for (uint16_t c : *part) {
      if (c != 0x0005 && c != 0xc011 && c != 0xc007) ciphers.push_back(c);
    }
  }
  const double n = static_cast<double>(ciphers.size());
  for (size_t i = 1; i < ciphers.size();) {
    if (rng.coin(0.4 * static_cast<double>(i) / n)) {
      ciphers.erase(ciphers.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      ++i;
    }
  }
  s.cipherSuites = ciphers;

  std::vector<uint16_t> sig = {0x0403, 0x0401, 0x0503, 0x0501, 0x0201, 0x0601};
  if (rng.coin(0.63)) sig.push_back(0x0203);
  if (rng.coin(0.59)) sig.push_back(0x0603);
  rng.coin(0.51);  // the PSS coin; TLS 1.3 always adds PSS
  sig.push_back(0x0804);
  if (rng.coin(0.9)) {
    sig.push_back(0x0805);
    sig.push_back(0x0806);
  }
  shuffle(sig, rng);

  std::vector<uint16_t> groups;
  if (rng.coin(0.71)) groups.push_back(kGroupX25519MLKEM768);
  rng.coin(0.71);  // the X25519 coin; TLS 1.3 always lists it
  groups.push_back(kGroupX25519);
  groups.push_back(kGroupP256);
  groups.push_back(0x0018);
  if (rng.coin(0.46)) groups.push_back(0x0019);

  const bool statusRequest = rng.coin(0.74);
  const bool sct = rng.coin(0.46);
  const bool reneg = rng.coin(0.75);
  const bool ems = rng.coin(0.77);

  std::vector<uint16_t> shares = {kGroupX25519};
  if (rng.coin(0.5)) shares.push_back(kGroupP256);
  const bool hybrid = rng.coin(0.5);
  if (hybrid && std::find(groups.begin(), groups.end(), kGroupX25519MLKEM768) != groups.end()) {
    shares.insert(shares.begin(), kGroupX25519MLKEM768);
  }

  s.extensions.push_back({E::ServerName, {}, {}});
  s.extensions.push_back({E::SessionTicket, {}, {}});
  s.extensions.push_back({E::SignatureAlgorithms, sig, {}});
  s.extensions.push_back({E::EcPointFormats, {}, {}});
  s.extensions.push_back({E::SupportedGroups, groups, {}});
  if (withAlpn) s.extensions.push_back({E::Alpn, {}, kH2Http11});
  s.extensions.push_back({E::Padding, {}, {}});
  if (statusRequest) s.extensions.push_back({E::StatusRequest, {}, {}});
  if (sct) s.extensions.push_back({E::SignedCertTimestamp, {}, {}});
  if (reneg) s.extensions.push_back({E::RenegotiationInfo, {}, {}});
  if (ems) s.extensions.push_back({E::ExtendedMasterSecret, {}, {}});
  s.extensions.push_back({E::KeyShare, shares, {}});
  s.extensions.push_back({E::PskKeyExchangeModes, {}, {}});
  std::vector<uint16_t> versions = {0x0304, 0x0303};
  if (!minTls12) {
    versions.push_back(0x0302);
    versions.push_back(0x0301);
  }
  s.extensions.push_back({E::SupportedVersions, versions, {}});
  if (withAlpn && rng.coin(0.33)) s.extensions.push_back({E::ApplicationSettingsOld, {}, {"h2"}});
  return s;
}

}  // namespace

ClientHelloTemplate ClientHelloTemplate::forFingerprint(Fingerprint fp, RandomSource& rng) {
  switch (fp) {
    case Fingerprint::Chrome100: return chrome100();
    case Fingerprint::Chrome120: return chrome120();
    case Fingerprint::Chrome133: return chrome133();
    case Fingerprint::Firefox120: return firefox120();
    case Fingerprint::Safari16: return safari16();
    case Fingerprint::IOS14: return ios14();
    case Fingerprint::Android11: return android11();
    case Fingerprint::Edge85: return edge85();
    case Fingerprint::Browser360: return browser360();
    case Fingerprint::QQ11: return qq11();
    case Fingerprint::Randomized: return randomized(rng);
  }
  return chrome120();
}

const ExtensionTemplate* ClientHelloTemplate::find(ExtKind kind) const {
  for (const auto& e : extensions) {
    if (e.kind == kind) return &e;
  }
  return nullptr;
}

ExtensionTemplate* ClientHelloTemplate::find(ExtKind kind) {
  return const_cast<ExtensionTemplate*>(std::as_const(*this).find(kind));
}

void ClientHelloTemplate::setAlpn(const std::vector<std::string>& protocols) {
  const auto offered = [&](const std::string& p) {
    return std::find(protocols.begin(), protocols.end(), p) != protocols.end();
  };
  for (auto& e : extensions) {
    if (e.kind == ExtKind::Alpn) e.protocols = protocols;
    // ALPS holds settings only for protocols that ALPN offers: a browser's http/1.1-only
    // hello has no ALPS at all.
    if (e.kind == ExtKind::ApplicationSettingsOld || e.kind == ExtKind::ApplicationSettingsNew) {
      std::erase_if(e.protocols, [&](const std::string& p) { return !offered(p); });
    }
  }
  // An empty list may not go on the wire; without protocols the extensions are left out.
  std::erase_if(extensions, [](const ExtensionTemplate& e) {
    const bool listsProtocols = e.kind == ExtKind::Alpn || e.kind == ExtKind::ApplicationSettingsOld ||
                                e.kind == ExtKind::ApplicationSettingsNew;
    return listsProtocols && e.protocols.empty();
  });
}

std::vector<uint16_t> ClientHelloTemplate::echGreasePayloadLengths(size_t hostLength) const {
  if (echGreaseStyle == EchGreaseStyle::Firefox) {
    // NSS pads the name as it pads an inner hello: 239 bytes up to 104 characters, then 32 more
    // for each further 32 or part of it.
    constexpr size_t kBase = 239, kCovered = 104, kStep = 32;
    const size_t extra = hostLength > kCovered ? (hostLength - kCovered + kStep - 1) / kStep * kStep : 0;
    return {static_cast<uint16_t>(kBase + extra)};
  }
  const ExtensionTemplate* ech = find(ExtKind::EchGrease);
  if (!ech || ech->values.empty()) return {144};
  return ech->values;
}

void ClientHelloTemplate::setAlpnFor(AlpnUse use) {
  const ExtensionTemplate* alpn = find(ExtKind::Alpn);
  const bool offersH2 = alpn && std::find(alpn->protocols.begin(), alpn->protocols.end(), "h2") != alpn->protocols.end();
  switch (use) {
    case AlpnUse::Http2:
      // A browser whose list has no h2 (the 360 Browser's SPDY era) could not carry it at all.
      if (!offersH2) setAlpn(kH2Http11);
      return;
    case AlpnUse::WebSocket:
      if (fingerprint != Fingerprint::Firefox120) setAlpn({"http/1.1"});
      return;
    case AlpnUse::Http11Only:
      setAlpn({"http/1.1"});
      return;
  }
}

bool ClientHelloTemplate::offersTls13() const {
  const ExtensionTemplate* v = find(ExtKind::SupportedVersions);
  return v && std::find(v->values.begin(), v->values.end(), uint16_t{0x0304}) != v->values.end() &&
         find(ExtKind::KeyShare);
}

}  // namespace browsertls
