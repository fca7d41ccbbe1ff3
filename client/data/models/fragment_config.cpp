#include "data/models/fragment_config.h"

namespace brelmx {

FragmentConfig FragmentConfig::preset(TlsFragmentMode mode) {
  switch (mode) {
    case TlsFragmentMode::light:
      return {true, mode, 50, 100, 500, 5, 15, false, 512, std::nullopt};
    case TlsFragmentMode::moderate:
      return {true, mode, 10, 50, 200, 10, 30, true, 768, 1000};
    case TlsFragmentMode::aggressive:
      return {true, mode, 1, 1, 50, 20, 50, true, 512, 900};
    case TlsFragmentMode::off:
      break;
  }
  return {};
}

FragmentConfig FragmentConfig::forRegion(const QString& countryCode) {
  const QString code = countryCode.toLower();
  if (code == QLatin1String("ir")) return preset(TlsFragmentMode::aggressive);
  if (code == QLatin1String("cn")) return preset(TlsFragmentMode::moderate);
  if (code == QLatin1String("ru") || code == QLatin1String("by")) return preset(TlsFragmentMode::light);
  return preset(TlsFragmentMode::off);
}

FragmentConfig FragmentConfig::forTransport(const QString& transport, const std::optional<FragmentConfig>& config) {
  if (transport == QLatin1String("plain_tcp") || transport == QLatin1String("cdn_ws")) {
    FragmentConfig off = preset(TlsFragmentMode::off);
    if (config) off.mtuOverride = config->mtuOverride;
    return off;
  }
  return config.value_or(preset(TlsFragmentMode::off));
}

FragmentConfig FragmentConfig::copyWith(std::optional<int> newMtuOverride, std::optional<bool> newTcpSplitEnabled) const {
  FragmentConfig copy = *this;
  if (newMtuOverride) copy.mtuOverride = newMtuOverride;
  if (newTcpSplitEnabled) copy.tcpSplitEnabled = *newTcpSplitEnabled;
  return copy;
}

nlohmann::ordered_json FragmentConfig::toMap() const {
  nlohmann::ordered_json map = {
      {"fragmentEnabled", fragmentEnabled},
      {"fragmentMode", wireText(fragmentMode).toStdString()},
      {"fragmentFirstChunk", fragmentFirstChunk},
      {"fragmentMinChunk", fragmentMinChunk},
      {"fragmentMaxChunk", fragmentMaxChunk},
      {"fragmentMinDelay", fragmentMinDelay},
      {"fragmentMaxDelay", fragmentMaxDelay},
      {"tcpSplitEnabled", tcpSplitEnabled},
      {"tcpSegmentSize", tcpSegmentSize},
  };
  if (mtuOverride) map["mtuOverride"] = *mtuOverride;
  return map;
}

}  // namespace brelmx
