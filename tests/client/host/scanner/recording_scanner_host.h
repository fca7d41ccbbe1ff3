#pragma once

#include <QStringList>
#include <vector>

#include "host/platform_error.h"
#include "host/scanner/scanner_host.h"

namespace brelmx::testing {

// A ScannerHost that records what reaches it and answers from its fields; the scan's events
// are played by the test through `events`.
class RecordingScannerHost final : public brelmx::ScannerHost {
 public:
  QStringList calls;
  std::vector<brelmx::ScanRange> ranges;
  ScanEvents events;
  bool scanning = false;
  int pingAnswer = 7;
  QVariantList hops;
  QVariantMap network{{QStringLiteral("localIp"), QStringLiteral("192.168.1.20")}};
  QVariantMap internet;
  QVariantMap connectivity;
  QVariantMap speed;
  // The three internet readings fail as a host without a route would.
  bool internetFails = false;
  // The speed test alone fails with this reason when it is set.
  QString speedFailure;

  bool startScan(const brelmx::ScanRange& range, brelmx::ScanDepth depth, ScanEvents e) override {
    calls << QStringLiteral("startScan %1 %2").arg(range.text()).arg(static_cast<int>(depth));
    if (scanning) return false;
    scanning = true;
    ranges.push_back(range);
    events = std::move(e);
    return true;
  }
  QCoro::Task<int> ping(std::uint32_t address) override {
    calls << QStringLiteral("ping %1").arg(brelmx::ScanRange::addressText(address));
    co_return pingAnswer;
  }
  QCoro::Task<bool> wakeOnLan(brelmx::WakeOnLan::Mac mac, std::uint32_t broadcast) override {
    calls << QStringLiteral("wakeOnLan %1 %2")
                 .arg(QString::fromLatin1(QByteArray(reinterpret_cast<const char*>(mac.data()), 6).toHex(':')),
                      brelmx::ScanRange::addressText(broadcast));
    co_return true;
  }
  QCoro::Task<QVariantList> traceroute(QString host, int maxHops) override {
    calls << QStringLiteral("traceroute %1 %2").arg(host).arg(maxHops);
    QVariantList answer = hops;
    co_return answer;
  }
  QCoro::Task<QVariantMap> networkInfo() override {
    calls << QStringLiteral("networkInfo");
    QVariantMap answer = network;  // co_return would move the member away
    co_return answer;
  }
  QCoro::Task<QVariantMap> internetInfo() override { return answer(QStringLiteral("internetInfo"), internet); }
  QCoro::Task<QVariantMap> connectivityTest() override { return answer(QStringLiteral("connectivityTest"), connectivity); }
  QCoro::Task<QVariantMap> speedTest() override {
    if (!speedFailure.isEmpty()) throw brelmx::PlatformError(QStringLiteral("SPEED_TEST_ERROR"), speedFailure);
    QVariantMap value = co_await answer(QStringLiteral("speedTest"), speed);
    co_return value;
  }

 private:
  QCoro::Task<QVariantMap> answer(QString call, QVariantMap value) {
    calls << call;
    if (internetFails) throw brelmx::PlatformError(QStringLiteral("NO_ROUTE"), QStringLiteral("no route to the internet"));
    co_return value;
  }
};

}  // namespace brelmx::testing
