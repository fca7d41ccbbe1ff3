/*
 * Sends each line to one sink shared by all loggers or, while none is installed, to standard
 * error. A sink gets the line as given, debug lines included; the build filter and credential
 * masking apply on the standard error path.
 */
#include "core/utils/logger.h"

#include <cstdio>

#include "core/config/environment_config.h"
#include "core/utils/log_masking.h"

namespace brelmx {

namespace {

// A function-local static is built on first use, so a logger used during static initialisation
// finds it ready.
Logger::Sink& loggerSink() {
  static Logger::Sink s;
  return s;
}

const char* levelName(Logger::Level level) {
  switch (level) {
    case Logger::Level::debug:
      return "DEBUG";
    case Logger::Level::info:
      return "INFO";
    case Logger::Level::warning:
      return "WARNING";
    case Logger::Level::error:
      break;
  }
  return "ERROR";
}

}  // namespace

Logger::Logger(QString module) : m_module(std::move(module)) {}

void Logger::setSink(Sink s) { loggerSink() = std::move(s); }

void Logger::log(Level level, const QString& line) const {
  if (loggerSink()) {
    loggerSink()(level, m_module, line);
    return;
  }
  // The shipped build logs from info up; debug lines only where debug logging is on.
  if (level == Level::debug && !EnvironmentConfig::enableDebugLogging()) return;
  std::fprintf(stderr, "[%s] %s: %s\n", levelName(level), m_module.toUtf8().constData(),
               maskLogSecrets(line).toUtf8().constData());
}

}  // namespace brelmx
