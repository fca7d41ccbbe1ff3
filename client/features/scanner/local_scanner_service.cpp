#include "features/scanner/local_scanner_service.h"

#include <QDebug>
#include <QVariantList>
#include <stdexcept>

#include "core/utils/json_reader.h"
#include "features/scanner/host_device_parser.h"
#include "host/channel_registry.h"
#include "host/event_stream.h"
#include "host/method_channel.h"
#include "host/platform_error.h"
#include "host/scanner_channel_names.h"

namespace brelmx {

namespace {

constexpr int kMaxHops = 30;

void expectKind(const QVariant& answer, QMetaType::Type type, const char* method) {
  if (answer.typeId() != type) {
    throw JsonTypeError(QStringLiteral("%1 answered %2").arg(QLatin1String(method), QLatin1String(answer.typeName())).toStdString());
  }
}

QString messageOf(const PlatformError& e) { return e.message().isNull() ? QStringLiteral("null") : e.message(); }

}  // namespace

LocalScannerService::LocalScannerService(ChannelRegistry& registry, QObject* parent)
    : QObject(parent), m_registry(registry) {
  m_subscription = connect(&registry.eventStream(QString::fromLatin1(scanner_channels::kState)), &EventStream::published,
                           this, &LocalScannerService::handleEvent);
}

void LocalScannerService::dispose() {
  disconnect(m_subscription);
  onDeviceFound = nullptr;
  onProgress = nullptr;
  onScanComplete = nullptr;
  onError = nullptr;
}

QCoro::Task<bool> LocalScannerService::startScan(QString networkCidr, NetworkScanType scanType) {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  const QString word = scanTypeWord(scanType).toLower();
  const QVariantMap arguments{{QStringLiteral("networkCidr"), networkCidr}, {QStringLiteral("scanType"), word}};
  try {
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("startScan"), arguments);
    if (answer.isNull()) co_return false;
    expectKind(answer, QMetaType::Bool, "startScan");
    co_return answer.toBool();
  } catch (const PlatformError& e) {
    qWarning().noquote() << "Failed to start scan: " + messageOf(e);
    co_return false;
  }
}

QCoro::Task<int> LocalScannerService::pingDevice(QString ipAddress) {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  const QVariantMap arguments{{QStringLiteral("ipAddress"), ipAddress}};
  try {
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("pingDevice"), arguments);
    if (answer.isNull()) co_return -1;
    expectKind(answer, QMetaType::Int, "pingDevice");
    co_return answer.toInt();
  } catch (const PlatformError& e) {
    qWarning().noquote() << "Failed to ping device: " + messageOf(e);
    co_return -1;
  }
}

QCoro::Task<bool> LocalScannerService::wakeOnLan(QString macAddress) {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  const QVariantMap arguments{{QStringLiteral("macAddress"), macAddress},
                              {QStringLiteral("broadcastIp"), QStringLiteral("255.255.255.255")}};
  try {
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("wakeOnLan"), arguments);
    if (answer.isNull()) co_return false;
    expectKind(answer, QMetaType::Bool, "wakeOnLan");
    co_return answer.toBool();
  } catch (const PlatformError& e) {
    qWarning().noquote() << "Failed to send Wake-on-LAN: " + messageOf(e);
    co_return false;
  }
}

QCoro::Task<std::vector<TracerouteHop>> LocalScannerService::traceroute(QString host) {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  const QVariantMap arguments{{QStringLiteral("host"), host}, {QStringLiteral("maxHops"), kMaxHops}};
  QVariant answer;
  try {
    answer = co_await channel.invokeMethod(QStringLiteral("traceroute"), arguments);
  } catch (const PlatformError& e) {
    qWarning().noquote() << "Failed to run traceroute: " + messageOf(e);
    co_return std::vector<TracerouteHop>{};
  }
  std::vector<TracerouteHop> hops;
  if (answer.isNull()) co_return hops;
  expectKind(answer, QMetaType::QVariantList, "traceroute");
  for (const QVariant& hop : answer.toList()) {
    expectKind(hop, QMetaType::QVariantMap, "traceroute");
    hops.push_back(TracerouteHop::fromMap(hop.toMap()));
  }
  co_return hops;
}

QCoro::Task<QVariantMap> LocalScannerService::askForMap(const char* method, const char* logPrefix,
                                                        const char* nullFailure) {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  QVariant answer;
  try {
    answer = co_await channel.invokeMethod(QString::fromLatin1(method), QVariant());
  } catch (const PlatformError& e) {
    qWarning().noquote() << QLatin1String(logPrefix) + messageOf(e);
    throw;
  }
  if (answer.isNull()) throw std::runtime_error(nullFailure);
  expectKind(answer, QMetaType::QVariantMap, method);
  co_return answer.toMap();
}

QCoro::Task<LocalNetworkInfo> LocalScannerService::getNetworkInfo() {
  const QVariantMap map = co_await askForMap("getNetworkInfo", "Failed to get network info: ", "Failed to get network info");
  co_return LocalNetworkInfo::fromMap(map);
}

QCoro::Task<InternetInfo> LocalScannerService::getInternetInfo() {
  const QVariantMap map = co_await askForMap("getInternetInfo", "Failed to get internet info: ", "Failed to get internet info");
  co_return InternetInfo::fromMap(map);
}

QCoro::Task<ConnectivityTestResult> LocalScannerService::testInternetConnectivity() {
  const QVariantMap map =
      co_await askForMap("testInternetConnectivity", "Failed to test connectivity: ", "Failed to test connectivity");
  co_return ConnectivityTestResult::fromMap(map);
}

QCoro::Task<SpeedTestResult> LocalScannerService::performSpeedTest() {
  const QVariantMap map = co_await askForMap("performSpeedTest", "Failed to run speed test: ", "Speed test failed");
  co_return SpeedTestResult::fromMap(map);
}

QCoro::Task<int> LocalScannerService::listBaselines() {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  QVariant answer;
  try {
    answer = co_await channel.invokeMethod(QStringLiteral("listBaselines"), QVariant());
  } catch (const PlatformError& e) {
    qWarning().noquote() << "Failed to list baselines: " + messageOf(e);
    co_return 0;
  }
  if (answer.isNull()) co_return 0;
  expectKind(answer, QMetaType::QVariantList, "listBaselines");
  for (const QVariant& baseline : answer.toList()) expectKind(baseline, QMetaType::QVariantMap, "listBaselines");
  co_return static_cast<int>(answer.toList().size());
}

QCoro::Task<bool> LocalScannerService::isScheduledScanningActive() {
  const MethodChannel channel(QString::fromLatin1(scanner_channels::kMethods), m_registry);
  try {
    const QVariant answer = co_await channel.invokeMethod(QStringLiteral("isScheduledScanningActive"), QVariant());
    if (answer.isNull()) co_return false;
    expectKind(answer, QMetaType::Bool, "isScheduledScanningActive");
    co_return answer.toBool();
  } catch (const PlatformError& e) {
    qWarning().noquote() << "Failed to check scheduled scanning status: " + messageOf(e);
    co_return false;
  }
}

void LocalScannerService::handleEvent(const QVariant& event) {
  if (event.typeId() != QMetaType::QVariantMap) return;
  const QVariantMap map = event.toMap();
  const QString type = map.value(QStringLiteral("type")).toString();
  try {
    if (type == QLatin1String("deviceFound")) {
      const QVariant device = map.value(QStringLiteral("device"));
      if (!device.isValid() || device.isNull() || !onDeviceFound) return;
      expectKind(device, QMetaType::QVariantMap, "deviceFound");
      onDeviceFound(HostDeviceParser::parse(device.toMap()));
    } else if (type == QLatin1String("progress")) {
      if (onProgress) {
        onProgress(map.value(QStringLiteral("current"), 0).toInt(), map.value(QStringLiteral("total"), 0).toInt());
      }
    } else if (type == QLatin1String("complete")) {
      const QVariant devices = map.value(QStringLiteral("devices"));
      if (!devices.isValid() || devices.isNull() || !onScanComplete) return;
      std::vector<DiscoveredDevice> list;
      for (const QVariant& device : devices.toList()) {
        expectKind(device, QMetaType::QVariantMap, "complete");
        list.push_back(HostDeviceParser::parse(device.toMap()));
      }
      onScanComplete(list);
    } else if (type == QLatin1String("error")) {
      const QVariant message = map.value(QStringLiteral("error"));
      if (onError) onError(message.isNull() || !message.isValid() ? QStringLiteral("Unknown error") : message.toString());
    }
  } catch (const std::exception& e) {
    // One malformed event is lost; the stream goes on.
    qWarning().noquote() << "Scanner event error: " + QString::fromUtf8(e.what());
  }
}

}  // namespace brelmx
