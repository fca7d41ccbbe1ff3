#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "browsertls/client_hello.h"
#include "browsertls/client_hello_template.h"
#include "browsertls/fingerprint.h"
#include "hello_shape.h"

// The templates held against hellos of the browsers they imitate, field by field: what the
// browser changed in the versions after the template's is reported as version drift; any other
// difference, or a broken rule, fails. The lab check captures Debian's browsers live; the unit
// check reads the captures stored under data/captures.
namespace browsertls::test {

inline constexpr const char* kHost = "capture.test";

// Changes a browser made after the template's version: (field, token, added by the browser).
struct Drift {
  const char* field;
  const char* token;
  bool added;
  const char* what;
};

inline const std::vector<Drift> kChromeDriftSince133 = {
    {"signature algorithms", "GREASE", true, "a GREASE signature scheme"},
    {"signature algorithms", "2308", true, "ML-DSA-44"},
    {"signature algorithms", "2309", true, "ML-DSA-65"},
    {"signature algorithms", "2310", true, "ML-DSA-87"},
    {"extension set", "51764", true, "extension 0xca34"},
};

// Chrome 120 further lacks the hybrid group and has ALPS on its old code point.
inline std::vector<Drift> chromeDriftSince120() {
  std::vector<Drift> d = kChromeDriftSince133;
  d.push_back({"supported groups", "4588", true, "X25519MLKEM768"});
  d.push_back({"key shares", "4588:1216", true, "an X25519MLKEM768 share"});
  d.push_back({"extension set", "17613", true, "ALPS on its new code point"});
  d.push_back({"extension set", "17513", false, "ALPS on its old code point"});
  return d;
}

inline const std::vector<Drift> kFirefoxDriftSince120 = {
    {"cipher suites", "49161", false, "ECDHE-ECDSA-AES128-SHA dropped"},
    {"supported groups", "4588", true, "X25519MLKEM768"},
    {"key shares", "4588:1216", true, "an X25519MLKEM768 share"},
    {"extension set", "18", true, "signed certificate timestamps"},
    {"extension set", "27", true, "certificate compression"},
    {"certificate compression", "1", true, "zlib"},
    {"certificate compression", "2", true, "brotli"},
    {"certificate compression", "3", true, "zstd"},
};

struct Browser {
  std::string version;
  std::vector<Bytes> hellos;
};

// A stored capture: the version line, then one ClientHello record in hex a line.
inline Browser loadCapture(const std::string& path) {
  std::ifstream in(path);
  Browser b;
  std::getline(in, b.version);
  for (std::string line; std::getline(in, line);) {
    if (line.empty()) continue;
    Bytes record;
    for (size_t i = 0; i + 1 < line.size(); i += 2) record.push_back(static_cast<uint8_t>(std::stoi(line.substr(i, 2), nullptr, 16)));
    b.hellos.push_back(record);
  }
  return b;
}

// The wire order of the extensions without padding (which comes and goes with the length) and
// without those a drift explains.
inline std::vector<std::string> orderWithout(const ParsedHello& h, const std::vector<Drift>& drift, bool added) {
  std::vector<std::string> out;
  for (uint16_t t : h.extensionTypes) {
    const std::string name = token(t);
    bool drifted = t == 0x0015;
    for (const Drift& d : drift) drifted = drifted || (std::string(d.field) == "extension set" && d.token == name && d.added == added);
    if (!drifted) out.push_back(name);
  }
  return out;
}

// Our hello for the capture's host, as a record.
inline Bytes ourRecord(Fingerprint fp) {
  const ClientHello hello = ClientHello::build(ClientHelloTemplate::forFingerprint(fp), kHost);
  const Bytes m = hello.marshal();
  Bytes record = {0x16, 3, 1, static_cast<uint8_t>(m.size() >> 8), static_cast<uint8_t>(m.size())};
  record.insert(record.end(), m.begin(), m.end());
  return record;
}

inline HelloShape ourShape(Fingerprint fp) { return shapeOf(parseHello(ourRecord(fp))); }

inline const Drift* driftFor(const std::vector<Drift>& drift, const std::string& field, const std::string& token, bool added) {
  for (const Drift& d : drift) {
    if (field == d.field && token == d.token && added == d.added) return &d;
  }
  return nullptr;
}

// Holds each captured hello against the template: prints the drift, fails on everything else.
inline void compareWithTemplate(const Browser& browser, Fingerprint fp, const std::vector<Drift>& drift) {
  ASSERT_FALSE(browser.hellos.empty()) << browser.version << " sent no ClientHello to the listener";
  const ClientHelloTemplate helloTemplate = ClientHelloTemplate::forFingerprint(fp);
  const ExtensionTemplate* ech = helloTemplate.find(ExtKind::EchGrease);
  std::cout << "== " << fingerprintName(fp) << " template against " << browser.version << " ("
            << browser.hellos.size() << " hellos)\n";
  std::set<uint16_t> browserAeads;
  for (size_t i = 0; i < browser.hellos.size(); ++i) {
    SCOPED_TRACE(browser.version + ", hello " + std::to_string(i));
    const HelloShape theirs = shapeOf(parseHello(browser.hellos[i]));
    const HelloShape ours = ourShape(fp);
    std::vector<std::string> drifted;
    for (const auto& d : compareShapes(theirs, ours)) {
      EXPECT_FALSE(d.orderDiffers) << d.field << ": same entries in another order: browser "
                                   << joinTokens(theirs.fields.at(d.field)) << ", template "
                                   << joinTokens(ours.fields.at(d.field));
      for (const auto& [tokens, added] : {std::pair{d.onlyInBrowser, true}, std::pair{d.onlyInOurs, false}}) {
        for (const auto& t : tokens) {
          const Drift* known = driftFor(drift, d.field, t, added);
          EXPECT_NE(known, nullptr) << d.field << ": " << t << (added ? " sent only by the browser" : " sent only by us");
          if (known) drifted.push_back(d.field + (added ? " +" : " -") + t + " (" + known->what + ")");
        }
      }
    }
    if (i == 0) {
      for (const auto& line : drifted) std::cout << "   version drift: " << line << "\n";
    }

    // Extension order: a fixed layout must match the browser's; Chrome's keeps GREASE at both ends.
    const ParsedHello wire = parseHello(browser.hellos[i]);
    const ParsedHello mine = parseHello(ourRecord(fp));
    if (helloTemplate.shuffle == ShuffleRule::Fixed) {
      EXPECT_EQ(joinTokens(orderWithout(wire, drift, true)), joinTokens(orderWithout(mine, drift, false)))
          << "extension order";
    } else if (helloTemplate.shuffle == ShuffleRule::ChromeInner) {
      for (const ParsedHello* h : {&wire, &mine}) {
        const auto order = orderWithout(*h, {}, true);
        ASSERT_GE(order.size(), 2u);
        EXPECT_EQ(order.front(), "GREASE");
        EXPECT_EQ(order.back(), "GREASE");
      }
    }

    // The rules that no version changes.
    if (theirs.echAead) {
      browserAeads.insert(*theirs.echAead);
      ASSERT_NE(ech, nullptr) << "the browser sends ECH GREASE, the template does not";
      const auto& aeads = helloTemplate.echGreaseAeads;
      EXPECT_NE(std::find(aeads.begin(), aeads.end(), *theirs.echAead), aeads.end()) << "ECH AEAD " << *theirs.echAead;
      ASSERT_TRUE(theirs.echPayload.has_value());
      const auto lengths = helloTemplate.echGreasePayloadLengths(std::string_view(kHost).size());
      EXPECT_NE(std::find(lengths.begin(), lengths.end(), *theirs.echPayload), lengths.end())
          << "ECH payload of " << *theirs.echPayload << " bytes";
    }
    if (theirs.hybridReusesX25519 && ours.hybridReusesX25519) {
      EXPECT_EQ(*ours.hybridReusesX25519, *theirs.hybridReusesX25519) << "hybrid share's X25519 key reuse";
    } else if (theirs.hybridReusesX25519 && i == 0) {
      std::cout << "   the browser's hybrid share " << (*theirs.hybridReusesX25519 ? "reuses" : "does not reuse")
                << " its X25519 key; the template sends no hybrid share\n";
    }
    // Padding: a hello between 256 and 511 bytes is padded to 512 (or by one byte past 507).
    const size_t unpadded = theirs.length - (theirs.padding ? 4 + *theirs.padding : 0);
    const bool inRange = unpadded >= 256 && unpadded < 512;
    EXPECT_EQ(theirs.padding.has_value(), inRange) << "browser hello of " << theirs.length << " bytes";
    if (i == 0) {
      std::cout << "   browser hello " << theirs.length << " bytes, "
                << (theirs.padding ? "padded" : "no padding (outside 256..511)") << "; ECH AEAD "
                << (theirs.echAead ? std::to_string(*theirs.echAead) : std::string("none")) << "\n";
    }
  }
  // A browser that took one AEAD in every one of several hellos has a fixed rule: ours must too.
  if (browser.hellos.size() >= 3 && browserAeads.size() == 1) {
    for (int draw = 0; draw < 16; ++draw) {
      EXPECT_EQ(ourShape(fp).echAead, *browserAeads.begin()) << "ECH AEAD of our hello " << draw;
    }
  }
}


}  // namespace browsertls::test
