#pragma once

#include <algorithm>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "hello_capture.h"

// The shape of a ClientHello as a fingerprinting classifier reads it: what is offered and how
// the key shares, ECH GREASE and padding look; randoms, keys and GREASE values left out.
namespace browsertls::test {

struct HelloShape {
  // Field name to its tokens; the order counts except for the extension set.
  std::map<std::string, std::vector<std::string>> fields;
  std::optional<uint16_t> echAead;
  std::optional<size_t> echPayload;
  std::optional<bool> hybridReusesX25519;  // set when the hello has a hybrid and a plain X25519 share
  size_t length = 0;                       // handshake message, header included
  std::optional<size_t> padding;           // padding data length
};

inline std::string token(uint16_t v) { return isGreaseValue(v) ? std::string("GREASE") : std::to_string(v); }

inline std::vector<std::string> u16Tokens(const Bytes* d, size_t lengthWidth) {
  std::vector<std::string> out;
  if (!d) return out;
  for (size_t i = lengthWidth; i + 1 < d->size(); i += 2) out.push_back(token(static_cast<uint16_t>((*d)[i] << 8 | (*d)[i + 1])));
  return out;
}

inline std::vector<std::string> protocolTokens(const Bytes* d) {
  std::vector<std::string> out;
  if (!d) return out;
  ByteReader r(*d);
  ByteReader list = r.block(2);
  while (!list.empty()) {
    auto p = list.block(1).rest();
    out.emplace_back(p.begin(), p.end());
  }
  return out;
}

inline HelloShape shapeOf(const ParsedHello& h) {
  HelloShape s;
  s.length = h.messageLength;
  std::vector<std::string> ciphers;
  for (uint16_t c : h.ciphers) ciphers.push_back(token(c));
  s.fields["cipher suites"] = ciphers;
  std::vector<std::string> extensions;
  for (uint16_t t : h.extensionTypes) {
    if (t != 0x0015) extensions.push_back(token(t));  // padding comes and goes with the length
  }
  std::sort(extensions.begin(), extensions.end());
  s.fields["extension set"] = extensions;
  s.fields["supported groups"] = u16Tokens(h.ext(0x000a), 2);
  s.fields["signature algorithms"] = u16Tokens(h.ext(0x000d), 2);
  s.fields["supported versions"] = u16Tokens(h.ext(0x002b), 1);
  s.fields["certificate compression"] = u16Tokens(h.ext(0x001b), 1);
  s.fields["ALPN"] = protocolTokens(h.ext(0x0010));
  std::vector<std::string> alps = protocolTokens(h.ext(0x4469));
  for (auto& p : protocolTokens(h.ext(0x44cd))) alps.push_back(p);
  s.fields["ALPS"] = alps;
  s.fields["legacy fields"] = {"record " + std::to_string(h.recordVersion), "hello " + std::to_string(h.legacyVersion),
                               "session id " + std::to_string(h.sessionId.size())};

  std::vector<std::string> shares;
  Bytes hybridTail, plain;
  if (const Bytes* d = h.ext(0x0033)) {
    ByteReader r(*d);
    ByteReader list = r.block(2);
    while (!list.empty()) {
      const uint16_t group = list.u16();
      auto key = list.block(2).rest();
      shares.push_back(token(group) + ":" + std::to_string(key.size()));
      if (group == 0x11ec && key.size() == 1216) hybridTail.assign(key.end() - 32, key.end());
      if (group == 0x001d) plain.assign(key.begin(), key.end());
    }
  }
  s.fields["key shares"] = shares;
  if (!hybridTail.empty() && !plain.empty()) s.hybridReusesX25519 = hybridTail == plain;

  if (const Bytes* ech = h.ext(0xfe0d)) {
    ByteReader r(*ech);
    r.u8();
    const uint16_t kdf = r.u16();
    s.echAead = r.u16();
    r.u8();
    const size_t enc = r.block(2).remaining();
    const size_t payload = r.block(2).remaining();
    if (r.ok()) s.echPayload = payload;
    s.fields["ECH GREASE"] = {"kdf " + std::to_string(kdf), "enc " + std::to_string(enc)};
  }
  if (const Bytes* pad = h.ext(0x0015)) s.padding = pad->size();
  return s;
}

// One field where two shapes differ: the tokens one has and the other lacks.
struct FieldDifference {
  std::string field;
  std::vector<std::string> onlyInBrowser;
  std::vector<std::string> onlyInOurs;
  bool orderDiffers = false;  // the shared tokens stand in another order
};

inline std::vector<std::string> without(const std::vector<std::string>& v, const std::vector<std::string>& drop) {
  std::vector<std::string> out;
  std::vector<std::string> left = drop;
  for (const auto& t : v) {
    auto it = std::find(left.begin(), left.end(), t);
    if (it != left.end()) {
      left.erase(it);
    } else {
      out.push_back(t);
    }
  }
  return out;
}

inline std::vector<FieldDifference> compareShapes(const HelloShape& browser, const HelloShape& ours) {
  std::vector<FieldDifference> out;
  std::vector<std::string> names;
  for (const auto& [name, _] : browser.fields) names.push_back(name);
  for (const auto& [name, _] : ours.fields) {
    if (!browser.fields.count(name)) names.push_back(name);
  }
  for (const auto& name : names) {
    const auto b = browser.fields.count(name) ? browser.fields.at(name) : std::vector<std::string>{};
    const auto o = ours.fields.count(name) ? ours.fields.at(name) : std::vector<std::string>{};
    if (b == o) continue;
    FieldDifference d{name, without(b, o), without(o, b), false};
    d.orderDiffers = without(b, d.onlyInBrowser) != without(o, d.onlyInOurs);
    out.push_back(d);
  }
  return out;
}

inline std::string joinTokens(const std::vector<std::string>& v) {
  std::ostringstream s;
  for (size_t i = 0; i < v.size(); ++i) s << (i ? "," : "") << v[i];
  return s.str();
}

}  // namespace browsertls::test
