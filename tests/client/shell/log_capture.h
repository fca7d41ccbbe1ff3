#pragma once

#include <QStringList>

#include "core/utils/logger.h"

namespace brelmx::testing {

// Every logger's lines ("module: line") while it lives.
class LogCapture {
 public:
  LogCapture() {
    Logger::setSink([this](Logger::Level, const QString& module, const QString& line) {
      lines.append(module + QStringLiteral(": ") + line);
    });
  }
  ~LogCapture() { Logger::setSink({}); }
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  bool contains(const QString& text) const {
    for (const QString& line : lines) {
      if (line.contains(text)) return true;
    }
    return false;
  }
  QString all() const { return lines.join(QLatin1Char('\n')); }

  QStringList lines;
};

}  // namespace brelmx::testing
