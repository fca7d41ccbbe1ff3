// Prints the diagnostics snapshot's network type of the network namespace it runs in; the
// test runs it in a namespace of its own with only a loopback, then with a veth pair.
#include <QCoreApplication>
#include <cstdio>

#include "core/services/diagnostics_service.h"
#include "features/support/diagnostics/diagnostics_collector.h"

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString word = brelmx::DiagnosticsCollector::instance().networkType();
  std::printf("%s\n", qPrintable(word));
  return argc > 1 && word == QString::fromLocal8Bit(argv[1]) ? 0 : 1;
}
