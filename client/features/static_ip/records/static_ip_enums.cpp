/*
 * Translates between the upper-case words of the wire format and the feature's enums. The four
 * parsers each hand a word table and a default to one shared lookup, so reading ignores case and
 * cannot fail. The way back exists for the protocol alone, and its words must stay in step with
 * the parser's table for a value to survive a round trip.
 */
#include "features/static_ip/records/static_ip_enums.h"

#include <initializer_list>
#include <utility>

namespace brelmx {

namespace {

// Only the incoming word is upper-cased, so a table entry with a lower-case letter would never
// match. The compiler takes E from the fallback argument, since the nested braces of the table
// give it nothing to deduce from.
template <typename E>
E fromWord(const QString& word, std::initializer_list<std::pair<const char*, E>> table, E fallback) {
  const QString upper = word.toUpper();
  for (const auto& [wire, value] : table) {
    if (upper == QLatin1String(wire)) return value;
  }
  return fallback;
}

}  // namespace

// "PRO" and "professional" both give pro; an empty word gives personal.
StaticIpPlanType staticIpPlanTypeFromString(const QString& word) {
  using T = StaticIpPlanType;
  return fromWord(word,
                  {{"PERSONAL", T::personal}, {"PRO", T::pro}, {"PROFESSIONAL", T::pro},
                   {"MULTI_REGION", T::multiRegion}, {"BUSINESS", T::business}, {"ENTERPRISE", T::enterprise}},
                  T::personal);
}

StaticIpAllocationStatus staticIpAllocationStatusFromString(const QString& word) {
  using S = StaticIpAllocationStatus;
  return fromWord(word,
                  {{"PENDING", S::pending}, {"CONFIGURING", S::configuring}, {"ACTIVE", S::active},
                   {"SUSPENDED", S::suspended}, {"RELEASED", S::released}},
                  S::pending);
}

PortForwardProtocol portForwardProtocolFromString(const QString& word) {
  using P = PortForwardProtocol;
  return fromWord(word, {{"TCP", P::tcp}, {"UDP", P::udp}, {"BOTH", P::both}}, P::tcp);
}

PortForwardStatus portForwardStatusFromString(const QString& word) {
  using S = PortForwardStatus;
  return fromWord(word,
                  {{"PENDING", S::pending}, {"CONFIGURING", S::configuring}, {"ACTIVE", S::active},
                   {"DISABLED", S::disabled}, {"ERROR", S::error}, {"DELETED", S::deleted}},
                  S::pending);
}

QString portForwardProtocolWire(PortForwardProtocol protocol) {
  switch (protocol) {
    case PortForwardProtocol::udp:
      return QStringLiteral("UDP");
    case PortForwardProtocol::both:
      return QStringLiteral("BOTH");
    // tcp leaves the switch for the shared return, so a value outside the enum is sent as "TCP"
    // too.
    case PortForwardProtocol::tcp:
      break;
  }
  return QStringLiteral("TCP");
}

}  // namespace brelmx
