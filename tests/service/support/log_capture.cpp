#include "log_capture.h"

#include "internal/core/logger.h"

namespace brelmvpn::testing {

LogCapture::LogCapture() {
  core::Logger::setSink([this](const std::string& line) {
    std::lock_guard lock(m_mu);
    m_lines.push_back(line);
  });
}

LogCapture::~LogCapture() { core::Logger::setSink({}); }

bool LogCapture::contains(const std::string& text) const {
  std::lock_guard lock(m_mu);
  for (const auto& line : m_lines) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

}  // namespace brelmvpn::testing
