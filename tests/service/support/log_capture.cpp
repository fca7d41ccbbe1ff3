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

int LogCapture::count(const std::string& text) const {
  std::lock_guard lock(m_mu);
  int n = 0;
  for (const auto& line : m_lines) n += line.find(text) != std::string::npos ? 1 : 0;
  return n;
}

}  // namespace brelmvpn::testing
