/*
 * Gives the probe results their fixed text names, with textForm adding the enum's name in front.
 */
#include "core/services/network_profile.h"

namespace brelmx {

QString valueName(NetworkProfile profile) {
  switch (profile) {
    case NetworkProfile::controlHostile:
      return QStringLiteral("controlHostile");
    case NetworkProfile::shutdown:
      return QStringLiteral("shutdown");
    case NetworkProfile::open:
      break;
  }
  return QStringLiteral("open");
}

QString textForm(NetworkProfile profile) { return QStringLiteral("NetworkProfile.") + valueName(profile); }

QString textForm(PortStatus status) {
  // Indexed by the enum's value, so the order must follow PortStatus: dropped is 2 and gives
  // "PortStatus.dropped".
  static const char* const names[] = {"reachable", "refused", "dropped", "error"};
  return QStringLiteral("PortStatus.") + QString::fromLatin1(names[static_cast<int>(status)]);
}

}  // namespace brelmx
