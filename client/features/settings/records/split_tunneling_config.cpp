/*
 * Turns the stored split-tunnelling choice into a typed record and back. fromJson reads the fields
 * through one JsonReader and leaves the mode to parseMode, which accepts more than one spelling.
 * toJson writes only the spellings of splitTunnelingModeName, so a mode read as "route_based" is
 * written back as "routeBased".
 */
#include "features/settings/records/split_tunneling_config.h"

#include "core/utils/json_reader.h"
#include "data/models/record_json.h"

namespace brelmx {

QString splitTunnelingModeName(SplitTunnelingMode mode) {
  switch (mode) {
    case SplitTunnelingMode::includeApps:
      return QStringLiteral("includeApps");
    case SplitTunnelingMode::routeBased:
      return QStringLiteral("routeBased");
    case SplitTunnelingMode::excludeApps:
      // Leaves the switch for the return below it, which also names a value outside the three
      // enumerators.
      break;
  }
  return QStringLiteral("excludeApps");
}

SplitTunnelingMode SplitTunnelingConfig::parseMode(const Json& value) {
  if (value.is_null()) return SplitTunnelingMode::excludeApps;
  // Lower case comes first, so "IncludeApps" and "includeApps" meet the same comparison; the forms
  // with an underscore need one of their own.
  const QString word = JsonReader::textForm(value).toLower();
  if (word == QLatin1String("includeapps") || word == QLatin1String("include_apps"))
    return SplitTunnelingMode::includeApps;
  if (word == QLatin1String("routebased") || word == QLatin1String("route_based"))
    return SplitTunnelingMode::routeBased;
  return SplitTunnelingMode::excludeApps;
}

SplitTunnelingConfig SplitTunnelingConfig::fromJson(const Json& json) {
  const JsonReader read(json);
  SplitTunnelingConfig config;
  config.isEnabled = read.flag({"isEnabled"}).value_or(false);
  // Without the key, mode keeps the excludeApps of its initialiser.
  if (const Json* mode = read.find({"mode"})) config.mode = parseMode(*mode);
  config.excludedApps = read.textList({"excludedApps"}).value_or(QStringList());
  config.includedApps = read.textList({"includedApps"}).value_or(QStringList());
  config.excludedIpRanges = read.textList({"excludedIpRanges"}).value_or(QStringList());
  config.excludedDomains = read.textList({"excludedDomains"}).value_or(QStringList());
  return config;
}

SplitTunnelingConfig::Json SplitTunnelingConfig::toJson() const {
  Json json;
  json["isEnabled"] = isEnabled;
  json["mode"] = splitTunnelingModeName(mode).toStdString();
  json["excludedApps"] = textListJson(excludedApps);
  json["includedApps"] = textListJson(includedApps);
  json["excludedIpRanges"] = textListJson(excludedIpRanges);
  json["excludedDomains"] = textListJson(excludedDomains);
  return json;
}

}  // namespace brelmx
