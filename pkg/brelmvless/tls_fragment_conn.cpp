#include "brelmvless/tls_fragment_conn.h"

#include <algorithm>

namespace brelmvless {

FragmentSettings FragmentSettings::fromConfig(const Config& config) {
  FragmentSettings s;
  s.fragSize = config.TLSFragmentSize > 0 ? config.TLSFragmentSize : 40;
  s.delay = std::chrono::milliseconds(std::max<std::int64_t>(config.TLSFragmentDelayMs, 0));
  s.sni = config.RealitySNI;
  s.count = config.TLSFragmentCount > 0 ? config.TLSFragmentCount : 1;
  return s;
}

std::vector<std::size_t> cutPoints(std::span<const std::uint8_t> data, const FragmentSettings& settings) {
  std::vector<std::size_t> cuts;
  if (settings.sni.size() > 1) {
    const auto found = std::search(data.begin(), data.end(), settings.sni.begin(), settings.sni.end(),
                                   [](std::uint8_t a, char b) { return a == static_cast<std::uint8_t>(b); });
    if (found != data.end()) cuts.push_back(static_cast<std::size_t>(found - data.begin()) + settings.sni.size() / 2);
  }
  if (settings.fragSize > 0) {
    const auto step = static_cast<std::size_t>(settings.fragSize);
    for (std::size_t at = step; at < data.size(); at += step) cuts.push_back(at);
  }
  std::erase_if(cuts, [&](std::size_t at) { return at == 0 || at >= data.size(); });
  std::sort(cuts.begin(), cuts.end());
  cuts.erase(std::unique(cuts.begin(), cuts.end()), cuts.end());
  return cuts;
}

bool TlsFragmentConn::writesLeftToCut() {
  std::lock_guard lock(m_mu);
  return m_remaining > 0;
}

bool TlsFragmentConn::takeWriteToCut() {
  std::lock_guard lock(m_mu);
  if (m_remaining <= 0) return false;
  --m_remaining;
  return true;
}

}  // namespace brelmvless
