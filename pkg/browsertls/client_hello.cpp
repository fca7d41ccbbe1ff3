#include "browsertls/client_hello.h"

#include <arpa/inet.h>

#include <algorithm>
#include <stdexcept>

namespace browsertls {
namespace {

constexpr uint16_t kExtCookie = 0x002c;
constexpr uint16_t kExtKeyShare = 0x0033;

uint16_t greaseValue(RandomSource& rng) {
  uint8_t b = static_cast<uint8_t>((rng.byte() & 0xf0) | 0x0a);
  return static_cast<uint16_t>((b << 8) | b);
}

bool isGrease(uint16_t v) { return (v & 0x0f0f) == 0x0a0a && (v >> 8) == (v & 0xff); }

uint16_t wireType(ExtKind kind) {
  switch (kind) {
    case ExtKind::ServerName: return 0x0000;
    case ExtKind::ExtendedMasterSecret: return 0x0017;
    case ExtKind::RenegotiationInfo: return 0xff01;
    case ExtKind::SupportedGroups: return 0x000a;
    case ExtKind::EcPointFormats: return 0x000b;
    case ExtKind::SessionTicket: return 0x0023;
    case ExtKind::Alpn: return 0x0010;
    case ExtKind::StatusRequest: return 0x0005;
    case ExtKind::SignatureAlgorithms: return 0x000d;
    case ExtKind::SignedCertTimestamp: return 0x0012;
    case ExtKind::KeyShare: return kExtKeyShare;
    case ExtKind::PskKeyExchangeModes: return 0x002d;
    case ExtKind::SupportedVersions: return 0x002b;
    case ExtKind::CompressCertificate: return 0x001b;
    case ExtKind::ApplicationSettingsOld: return 0x4469;
    case ExtKind::ApplicationSettingsNew: return 0x44cd;
    case ExtKind::EchGrease: return 0xfe0d;
    case ExtKind::DelegatedCredentials: return 0x0022;
    case ExtKind::RecordSizeLimit: return 0x001c;
    case ExtKind::NextProtocolNegotiation: return 0x3374;
    case ExtKind::ChannelIdOld: return 0x754f;
    case ExtKind::Padding: return 0x0015;
    case ExtKind::Cookie: return kExtCookie;
    case ExtKind::PreSharedKey: return 0x0029;
    case ExtKind::GreaseFirst:
    case ExtKind::GreaseLast: return 0;
  }
  return 0;
}

Bytes protocolList(const std::vector<std::string>& protocols) {
  Bytes d;
  ByteWriter w(d);
  size_t at = w.open(2);
  for (const auto& p : protocols) {
    w.u8(static_cast<uint8_t>(p.size()));
    w.text(p);
  }
  w.close(at, 2);
  return d;
}

Bytes u16List(const std::vector<uint16_t>& values, int lengthWidth, uint16_t grease) {
  Bytes d;
  ByteWriter w(d);
  size_t at = w.open(lengthWidth);
  for (uint16_t v : values) w.u16(v == kGrease ? grease : v);
  w.close(at, lengthWidth);
  return d;
}

Bytes echGrease(const ClientHelloTemplate& t, size_t hostLength, RandomSource& rng) {
  Bytes d;
  ByteWriter w(d);
  w.u8(0);        // outer
  w.u16(0x0001);  // HKDF-SHA256
  const auto& aeads = t.echGreaseAeads;
  w.u16(aeads.empty() ? kHpkeAes128Gcm : aeads[rng.below(static_cast<uint32_t>(aeads.size()))]);
  w.u8(rng.byte());
  w.u16(32);
  if (t.echGreaseStyle == EchGreaseStyle::Firefox) {
    // NSS fills enc with random bytes, not a key: its top bit is set in half the hellos.
    Bytes enc(32);
    rng.fill(enc);
    w.bytes(enc);
  } else {
    // BoringSSL's enc is a real X25519 public key, so its top bit is clear.
    KeyShare enc = KeyShare::generate(0x001d, rng);
    w.bytes(enc.publicKey());
  }
  const std::vector<uint16_t> lengths = t.echGreasePayloadLengths(hostLength);
  const uint16_t n = lengths[rng.below(static_cast<uint32_t>(lengths.size()))];
  Bytes payload(n);
  rng.fill(payload);
  w.u16(n);
  w.bytes(payload);
  return d;
}

}  // namespace

std::string sniHostName(std::string_view serverName) {
  std::string host(serverName);
  while (!host.empty() && host.back() == '.') host.pop_back();
  std::string bare = host;
  if (bare.size() >= 2 && bare.front() == '[' && bare.back() == ']') bare = bare.substr(1, bare.size() - 2);
  if (auto pct = bare.find('%'); pct != std::string::npos) bare.resize(pct);
  unsigned char buf[16];
  if (inet_pton(AF_INET, bare.c_str(), buf) == 1 || inet_pton(AF_INET6, bare.c_str(), buf) == 1) return {};
  return host;
}

ClientHello ClientHello::build(const ClientHelloTemplate& helloTemplate, std::string_view serverName, RandomSource& rng) {
  ClientHello h;
  h.m_template = helloTemplate;
  h.m_serverName = std::string(serverName);
  rng.fill(h.m_random);
  h.m_sessionId.resize(32);
  rng.fill(h.m_sessionId);

  const uint16_t greaseCipher = greaseValue(rng);
  h.m_greaseGroup = greaseValue(rng);
  const uint16_t greaseVersion = greaseValue(rng);
  const uint16_t greaseExt1 = greaseValue(rng);
  uint16_t greaseExt2 = greaseValue(rng);
  if (greaseExt2 == greaseExt1) greaseExt2 ^= 0x1010;

  for (uint16_t c : helloTemplate.cipherSuites) h.m_ciphers.push_back(c == kGrease ? greaseCipher : c);

  const std::string host = sniHostName(serverName);
  for (const ExtensionTemplate& e : helloTemplate.extensions) {
    Extension x{e.kind, wireType(e.kind), {}};
    ByteWriter w(x.data);
    switch (e.kind) {
      case ExtKind::GreaseFirst:
        x.type = greaseExt1;
        break;
      case ExtKind::GreaseLast:
        x.type = greaseExt2;
        w.u8(0);
        break;
      case ExtKind::ServerName: {
        if (host.empty()) continue;
        size_t list = w.open(2);
        w.u8(0);
        w.u16(static_cast<uint16_t>(host.size()));
        w.text(host);
        w.close(list, 2);
        break;
      }
      case ExtKind::RenegotiationInfo:
        w.u8(0);
        break;
      case ExtKind::SupportedGroups:
      case ExtKind::SignatureAlgorithms:
      case ExtKind::CompressCertificate:
      case ExtKind::DelegatedCredentials:
        x.data = u16List(e.values, e.kind == ExtKind::CompressCertificate ? 1 : 2, h.m_greaseGroup);
        break;
      case ExtKind::SupportedVersions:
        x.data = u16List(e.values, 1, greaseVersion);
        break;
      case ExtKind::EcPointFormats:
        w.u8(1);
        w.u8(0);
        break;
      case ExtKind::Alpn:
      case ExtKind::ApplicationSettingsOld:
      case ExtKind::ApplicationSettingsNew:
        x.data = protocolList(e.protocols);
        break;
      case ExtKind::StatusRequest:
        w.u8(1);
        w.u16(0);
        w.u16(0);
        break;
      case ExtKind::KeyShare: {
        // Each share has a key pair of its own, as browsers draw them: a hybrid share's X25519
        // half never repeats the plain X25519 share.
        for (uint16_t g : e.values) {
          if (g != kGrease) h.m_shares.push_back(KeyShare::generate(g, rng));
        }
        break;  // data is rebuilt from the shares below
      }
      case ExtKind::PskKeyExchangeModes:
        w.u8(1);
        w.u8(1);
        break;
      case ExtKind::EchGrease:
        x.data = echGrease(helloTemplate, host.size(), rng);
        break;
      case ExtKind::RecordSizeLimit:
        w.u16(e.values.empty() ? 0x4001 : e.values[0]);
        break;
      case ExtKind::ExtendedMasterSecret:
      case ExtKind::SessionTicket:
      case ExtKind::SignedCertTimestamp:
      case ExtKind::NextProtocolNegotiation:
      case ExtKind::ChannelIdOld:
      case ExtKind::Padding:
      case ExtKind::Cookie:
      case ExtKind::PreSharedKey:
        break;
    }
    h.m_extensions.push_back(std::move(x));
  }
  for (auto& x : h.m_extensions) {
    if (x.kind == ExtKind::KeyShare) x.data = h.keyShareData();
  }

  auto& ext = h.m_extensions;
  if (helloTemplate.shuffle == ShuffleRule::All) {
    for (size_t i = ext.size(); i > 1; --i) std::swap(ext[i - 1], ext[rng.below(static_cast<uint32_t>(i))]);
    // Padding is sized last, and every stack that pads puts it there.
    std::stable_partition(ext.begin(), ext.end(), [](const Extension& x) { return x.kind != ExtKind::Padding; });
  } else if (helloTemplate.shuffle == ShuffleRule::ChromeInner) {
    // GREASE and padding keep their slots; the rest is permuted uniformly among the others.
    std::vector<size_t> slots;
    for (size_t i = 0; i < ext.size(); ++i) {
      ExtKind k = ext[i].kind;
      if (k != ExtKind::GreaseFirst && k != ExtKind::GreaseLast && k != ExtKind::Padding) slots.push_back(i);
    }
    for (size_t i = slots.size(); i > 1; --i) {
      std::swap(ext[slots[i - 1]], ext[slots[rng.below(static_cast<uint32_t>(i))]]);
    }
  }
  return h;
}

Bytes ClientHello::keyShareData() const {
  Bytes d;
  ByteWriter w(d);
  size_t at = w.open(2);
  const ExtensionTemplate* ks = m_template.find(ExtKind::KeyShare);
  // After a HelloRetryRequest only the one requested share may go out (RFC 8446 section 4.1.2).
  if (!m_retried && ks && !ks->values.empty() && ks->values.front() == kGrease) {
    w.u16(m_greaseGroup);
    w.u16(1);
    w.u8(0);
  }
  for (const KeyShare& s : m_shares) {
    w.u16(s.group());
    w.u16(static_cast<uint16_t>(s.publicKey().size()));
    w.bytes(s.publicKey());
  }
  w.close(at, 2);
  return d;
}

void ClientHello::setSessionId(ByteView id) {
  if (id.size() > 32) throw std::invalid_argument("session id longer than 32 bytes");
  m_sessionId.assign(id.begin(), id.end());
}

std::optional<Bytes> ClientHello::x25519PrivateKey() const {
  for (uint16_t want : {kGroupX25519, kGroupX25519MLKEM768}) {
    for (const KeyShare& s : m_shares) {
      if (s.group() == want) return s.x25519PrivateKey();
    }
  }
  return std::nullopt;
}

Bytes ClientHello::marshal() const {
  Bytes m;
  ByteWriter w(m);
  w.u8(1);
  size_t body = w.open(3);
  w.u16(0x0303);
  w.bytes(m_random);
  w.u8(static_cast<uint8_t>(m_sessionId.size()));
  w.bytes(m_sessionId);
  w.u16(static_cast<uint16_t>(m_ciphers.size() * 2));
  for (uint16_t c : m_ciphers) w.u16(c);
  w.u8(1);
  w.u8(0);
  size_t exts = w.open(2);
  // The padding rule sees the message as it would be without the padding extension.
  size_t unpadded = m.size();
  bool hasPadding = false;
  for (const auto& x : m_extensions) {
    if (x.kind == ExtKind::Padding) {
      hasPadding = true;
    } else {
      unpadded += 4 + x.data.size();
    }
  }
  size_t padLen = 0;
  bool pad = false;
  if (hasPadding && unpadded > 255 && unpadded < 512) {
    pad = true;
    padLen = unpadded <= 507 ? 508 - unpadded : 1;
  }
  for (const auto& x : m_extensions) {
    if (x.kind == ExtKind::Padding) {
      if (!pad) continue;
      w.u16(x.type);
      w.u16(static_cast<uint16_t>(padLen));
      m.insert(m.end(), padLen, 0);
      continue;
    }
    w.u16(x.type);
    w.u16(static_cast<uint16_t>(x.data.size()));
    w.bytes(x.data);
  }
  w.close(exts, 2);
  w.close(body, 3);
  return m;
}

void ClientHello::offerPsk(ByteView identity, uint32_t obfuscatedAge, size_t binderLength) {
  dropPsk();
  Bytes d;
  ByteWriter w(d);
  w.u16(static_cast<uint16_t>(2 + identity.size() + 4));
  w.u16(static_cast<uint16_t>(identity.size()));
  w.bytes(identity);
  w.u8(static_cast<uint8_t>(obfuscatedAge >> 24));
  w.u8(static_cast<uint8_t>(obfuscatedAge >> 16));
  w.u8(static_cast<uint8_t>(obfuscatedAge >> 8));
  w.u8(static_cast<uint8_t>(obfuscatedAge));
  w.u16(static_cast<uint16_t>(1 + binderLength));
  w.u8(static_cast<uint8_t>(binderLength));
  d.resize(d.size() + binderLength, 0);
  // Last of all, after padding, which counts it in.
  m_extensions.push_back({ExtKind::PreSharedKey, 0x0029, std::move(d)});
}

void ClientHello::setPskBinder(ByteView binder) {
  Extension& x = m_extensions.back();
  if (x.kind != ExtKind::PreSharedKey || binder.size() > x.data.size()) throw std::logic_error("no PSK to bind");
  std::copy(binder.begin(), binder.end(), x.data.end() - static_cast<std::ptrdiff_t>(binder.size()));
}

bool ClientHello::setSessionTicket(ByteView ticket) {
  for (auto& x : m_extensions) {
    if (x.kind != ExtKind::SessionTicket) continue;
    x.data.assign(ticket.begin(), ticket.end());
    return true;
  }
  return false;
}

void ClientHello::dropPsk() {
  std::erase_if(m_extensions, [](const Extension& x) { return x.kind == ExtKind::PreSharedKey; });
}

bool ClientHello::offersExtension(uint16_t type) const {
  return std::any_of(m_extensions.begin(), m_extensions.end(), [&](const Extension& x) { return x.type == type; });
}

std::vector<uint16_t> ClientHello::offeredCipherSuites() const {
  std::vector<uint16_t> out;
  for (uint16_t c : m_ciphers) {
    if (!isGrease(c)) out.push_back(c);
  }
  return out;
}

namespace {
std::vector<uint16_t> realValues(const ExtensionTemplate* e) {
  std::vector<uint16_t> out;
  if (e) {
    for (uint16_t v : e->values) {
      if (v != kGrease) out.push_back(v);
    }
  }
  return out;
}
}  // namespace

std::vector<uint16_t> ClientHello::offeredGroups() const { return realValues(m_template.find(ExtKind::SupportedGroups)); }

std::vector<uint16_t> ClientHello::offeredSignatureAlgorithms() const {
  return realValues(m_template.find(ExtKind::SignatureAlgorithms));
}

std::vector<std::string> ClientHello::offeredAlpn() const {
  const ExtensionTemplate* e = m_template.find(ExtKind::Alpn);
  return e ? e->protocols : std::vector<std::string>{};
}

bool ClientHello::retry(uint16_t group, ByteView cookie, RandomSource& rng) {
  auto groups = offeredGroups();
  if (std::find(groups.begin(), groups.end(), group) == groups.end() || !KeyShare::supported(group)) return false;
  for (const KeyShare& s : m_shares) {
    if (s.group() == group) return false;
  }
  m_retried = true;
  m_shares.clear();
  m_shares.push_back(KeyShare::generate(group, rng));
  for (auto& x : m_extensions) {
    if (x.kind == ExtKind::KeyShare) x.data = keyShareData();
  }
  if (!cookie.empty()) {
    Extension c{ExtKind::Cookie, kExtCookie, {}};
    ByteWriter w(c.data);
    w.u16(static_cast<uint16_t>(cookie.size()));
    w.bytes(cookie);
    // The cookie goes before the trailing GREASE and padding extensions.
    auto at = m_extensions.end();
    while (at != m_extensions.begin() &&
           ((at - 1)->kind == ExtKind::GreaseLast || (at - 1)->kind == ExtKind::Padding)) {
      --at;
    }
    m_extensions.insert(at, std::move(c));
  }
  return true;
}

}  // namespace browsertls
