// The scanner host's sweep of a /24 with 20 live hosts (two open ports each), run as root
// inside lab-cli:  scripts/lab/in-ns lab-cli build/ci/bench/bench_scanner_sweep
// Prints the sweep's wall time, the hosts found and the peak of open descriptors.
#include <dirent.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QTimer>
#include <atomic>
#include <cstdio>
#include <thread>
#include <unistd.h>

#include "host/scanner/linux_scanner_host.h"
#include "scan_lab.h"

using namespace brelmx::testing::scan_lab;

namespace {

constexpr int kHosts = 20;
constexpr const char* kBridge = "bbench0";

int openDescriptors() {
  int count = 0;
  if (DIR* d = opendir("/proc/self/fd")) {
    while (readdir(d)) ++count;
    closedir(d);
  }
  return count - 3;  // ".", ".." and the directory's own descriptor
}

void removeLab() {
  for (int i = 1; i <= kHosts; ++i) quietIp({"netns", "del", QStringLiteral("bbench-%1").arg(i)});
  quietIp({"link", "del", kBridge});
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  removeLab();
  if (!addBridge(kBridge, "10.253.0.1/24")) return 1;
  std::vector<int> listeners;
  for (int i = 1; i <= kHosts; ++i) {
    const QString ns = QStringLiteral("bbench-%1").arg(i);
    if (!addBridgedHost(kBridge, ns, QStringLiteral("10.253.0.%1").arg(10 + i), 100 + i)) return 1;
    for (const int port : {22, 80}) listeners.push_back(socketIn(ns, SOCK_STREAM, static_cast<std::uint16_t>(port)));
  }
  QString why;
  const auto range = brelmx::ScanRange::parseAttached(QStringLiteral("10.253.0.0/24"), &why);
  if (!range) return 1;

  std::atomic<int> peak{openDescriptors()};
  std::atomic<bool> sampling{true};
  std::thread sampler([&] {
    while (sampling) {
      peak = std::max(peak.load(), openDescriptors());
      usleep(2000);
    }
  });
  brelmx::LinuxScannerHost host;
  const int before = openDescriptors();
  QElapsedTimer timer;
  int found = -1;
  brelmx::ScannerHost::ScanEvents events;
  events.complete = [&](const QVariantList& devices) {
    found = static_cast<int>(devices.size());
    app.quit();
  };
  int lastCurrent = -1;
  events.progress = [&](int current, int total) {
    // The first round ends when the dead addresses are counted at once.
    if (current > lastCurrent + 100) std::printf("  %lld ms: %d of %d addresses done\n", static_cast<long long>(timer.elapsed()), current, total);
    lastCurrent = current;
  };
  qint64 lastFound = 0;
  events.deviceFound = [&](const QVariantMap&) { lastFound = timer.elapsed(); };
  events.error = [&](const QString& e) {
    std::fprintf(stderr, "scan failed: %s\n", qPrintable(e));
    app.quit();
  };
  timer.start();
  host.startScan(*range, brelmx::ScanDepth::normal, events);
  app.exec();
  const qint64 ms = timer.elapsed();
  sampling = false;
  sampler.join();
  std::printf("  %lld ms: the last host's ports probed; then the reverse look-ups\n", static_cast<long long>(lastFound));
  std::printf("normal sweep of %s: %lld ms, %d hosts found of %d, descriptors %d before, peak %d\n",
              qPrintable(range->text()), static_cast<long long>(ms), found, kHosts, before, peak.load());
  for (const int fd : listeners) close(fd);
  removeLab();
  return found == kHosts ? 0 : 1;
}
