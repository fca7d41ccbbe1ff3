// The troubleshooter's checks against this machine's own resolver, in a user, network and
// mount namespace of their own: the test points /etc/resolv.conf at a dnsmasq that knows
// "pass.test" (and answers NXDOMAIN for the rest of ".test"), or at 127.0.0.2:53, where this
// program holds a socket that never reads.
// The argument names the case; the exit status is whether it held.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QUdpSocket>
#include <cstdio>

#include "core/network/host_resolver.h"
#include "features/support/troubleshooter/troubleshoot_service.h"
#include "host/netlink_connectivity_monitor.h"
#include "task_runner.h"

using namespace brelmx;

namespace {

class InterfaceKinds final : public ConnectivityMonitor {
 public:
  QList<ConnectivityResult> current() const override { return NetlinkConnectivityMonitor::readInterfaces(); }
};

class CountingResolver final : public HostResolver {
 public:
  QCoro::Task<Answer> resolve(QString host, std::chrono::milliseconds timeout) override {
    ++asked;
    const Answer answer = co_await HostResolver::system().resolve(std::move(host), timeout);
    co_return answer;
  }
  int asked = 0;
};

bool report(bool held, const DiagnosticResult& result, qint64 ms) {
  std::printf("%s %s (%lld ms)\n", held ? "held:" : "FAILED:", qPrintable(result.message), static_cast<long long>(ms));
  return held;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QString mode = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QString();
  QUdpSocket silent;
  if (mode == QLatin1String("silent") && !silent.bind(QHostAddress(QStringLiteral("127.0.0.2")), 53)) {
    std::printf("FAILED: cannot hold 127.0.0.2:53: %s\n", qPrintable(silent.errorString()));
    return 1;
  }
  InterfaceKinds kinds;
  CountingResolver resolver;
  const QString host = mode == QLatin1String("pass") ? QStringLiteral("pass.test") : QStringLiteral("missing.test");
  TroubleshootService service{{&kinds, resolver, nullptr, host, host}};
  const DiagnosticCheckType type =
      mode == QLatin1String("offline") ? DiagnosticCheckType::internetConnectivity : DiagnosticCheckType::dnsResolution;
  QElapsedTimer timer;
  timer.start();
  const DiagnosticResult result = testing::runToEnd(
      service.runDiagnosticCheck({QStringLiteral("check"), type, QStringLiteral("pass"), QStringLiteral("fail")}), 20000);
  const qint64 ms = timer.elapsed();
  bool held = false;
  if (mode == QLatin1String("pass")) {
    held = result.passed && result.message == QLatin1String("DNS resolution working");
  } else if (mode == QLatin1String("nxdomain")) {
    held = !result.passed && result.message.startsWith(QLatin1String("DNS resolution failed: ")) &&
           !result.message.contains(QLatin1String("timed out")) && ms < 4000;
  } else if (mode == QLatin1String("silent")) {
    held = !result.passed && result.message.contains(QLatin1String("timed out after 5000 ms")) && ms >= 4900 &&
           ms < 8000;
  } else if (mode == QLatin1String("offline")) {
    held = !result.passed && result.message == QLatin1String("No internet connection detected") && resolver.asked == 0;
  }
  return report(held, result, ms) ? 0 : 1;
}
