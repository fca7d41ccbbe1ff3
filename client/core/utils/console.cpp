#include "core/utils/console.h"

#include <cstdio>

namespace brelmx {

namespace {

std::function<void(const QString&)>& sink() {
  static std::function<void(const QString&)> s;
  return s;
}

}  // namespace

void printConsoleLine(const QString& line) {
  if (sink()) {
    sink()(line);
    return;
  }
  std::fprintf(stdout, "%s\n", line.toUtf8().constData());
  std::fflush(stdout);
}

void setConsoleSink(std::function<void(const QString&)> s) { sink() = std::move(s); }

}  // namespace brelmx
