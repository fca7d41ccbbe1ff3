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
  std::fflush(stdout);
}

void setConsoleSink(std::function<void(const QString&)> s) { consoleSink() = std::move(s); }

}  // namespace brelmx
