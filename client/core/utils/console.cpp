/*
 * Routes console lines to an installed sink or to standard output, and quotes foreign text for use
 * in them.
 */
#include "core/utils/console.h"

#include <cstdio>

namespace brelmx {

namespace {

std::function<void(const QString&)>& consoleSink() {
  static std::function<void(const QString&)> s;
  return s;
}

}  // namespace

void printConsoleLine(const QString& line) {
  if (consoleSink()) {
    consoleSink()(line);
    return;
  }
  std::fprintf(stdout, "%s\n", line.toUtf8().constData());
  // Flushed at once, since output to a pipe or file is otherwise held back.
  std::fflush(stdout);
}

QString quotedForConsole(const QString& outside) {
  QString quoted = QStringLiteral("\"");
  // Walks code points, so an emoji is tested whole and not as two surrogates.
  for (const char32_t c : outside.toUcs4()) {
    if (c == U'"' || c == U'\\') {
      quoted += QLatin1Char('\\');
      quoted += QLatin1Char(static_cast<char>(c));
    } else if (QChar::isPrint(c)) {
      quoted += QString::fromUcs4(&c, 1);
    } else {
      quoted += QStringLiteral("\\u{%1}").arg(static_cast<uint>(c), 0, 16);
    }
  }
  return quoted + QLatin1Char('"');
}

void setConsoleSink(std::function<void(const QString&)> s) { consoleSink() = std::move(s); }

}  // namespace brelmx
