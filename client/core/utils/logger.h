#pragma once

#include <QString>
#include <functional>

namespace brelmx {

// A levelled logger for one module. Its default filter passes debug events only in builds
// with debug logging; the shipped build prints info and above.
class Logger {
 public:
  enum class Level { debug, info, warning, error };
  using Sink = std::function<void(Level, const QString& module, const QString& line)>;

  explicit Logger(QString module);

  void debug(const QString& line) const { log(Level::debug, line); }
  void info(const QString& line) const { log(Level::info, line); }
  void warning(const QString& line) const { log(Level::warning, line); }
  void error(const QString& line) const { log(Level::error, line); }

  // Where every logger writes; tests install one to read the lines. An empty sink restores
  // the default (standard error, filtered by the build).
  static void setSink(Sink sink);

 private:
  void log(Level level, const QString& line) const;

  QString m_module;
};

// The rule the services print around a block of log lines.
inline const QString kLogBanner(50, QLatin1Char('='));

}  // namespace brelmx
