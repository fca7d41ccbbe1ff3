#pragma once

#include <QString>

namespace brelmx {

// Wire words are compared upper-cased; a word no value has gives the first value.
enum class StaticIpPlanType { personal, pro, multiRegion, business, enterprise };
enum class StaticIpAllocationStatus { pending, configuring, active, suspended, released };
enum class PortForwardProtocol { tcp, udp, both };
enum class PortForwardStatus { pending, configuring, active, disabled, error, deleted };

StaticIpPlanType staticIpPlanTypeFromString(const QString& word);
StaticIpAllocationStatus staticIpAllocationStatusFromString(const QString& word);
PortForwardProtocol portForwardProtocolFromString(const QString& word);
PortForwardStatus portForwardStatusFromString(const QString& word);

// What a request sends: "TCP", "UDP" or "BOTH".
QString portForwardProtocolWire(PortForwardProtocol protocol);

}  // namespace brelmx
