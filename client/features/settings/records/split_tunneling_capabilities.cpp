/*
 * Builds the fixed capability record for a platform without split tunnelling, and turns any such
 * record into JSON with one key per field, named as the field is.
 */
#include "features/settings/records/split_tunneling_capabilities.h"

namespace brelmx {

SplitTunnelingCapabilities SplitTunnelingCapabilities::unsupported() {
  // The braces fill the fields in the order they are declared: the four flags, the platform, then
  // the description.
  return SplitTunnelingCapabilities{false,
                                    false,
                                    false,
                                    false,
                                    QStringLiteral("linux"),
                                    QStringLiteral("Split tunneling is not supported on this platform.")};
}

nlohmann::ordered_json SplitTunnelingCapabilities::toJson() const {
  nlohmann::ordered_json json;
  json["isSupported"] = isSupported;
  json["supportsAppLevel"] = supportsAppLevel;
  json["supportsRouteBased"] = supportsRouteBased;
  json["supportsIncludeMode"] = supportsIncludeMode;
  json["platform"] = platform.toStdString();
  json["description"] = description.toStdString();
  return json;
}

}  // namespace brelmx
