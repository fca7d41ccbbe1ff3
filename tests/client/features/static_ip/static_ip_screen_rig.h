#pragma once

#include <QList>
#include <QtTest>
#include <QStringList>
#include <memory>

#include "core/services/preferences_store.h"
#include "features/scanner/api/scanner_repository.h"
#include "features/scanner/scanner_provider.h"
#include "features/static_ip/screens/allocation_detail_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "features/static_ip/static_ip_provider.h"
#include "host/channel_registry.h"
#include "host/scanner/scanner_channel_host.h"
#include "host/scanner_channel_names.h"
#include "manual_clock.h"
#include "recording_scanner_host.h"
#include "signed_in_devserver.h"
#include "static_ip_queries.h"
#include "temp_dir.h"
#include "task_runner.h"

namespace brelmx::testing {

// The network scanner's state over a recording host behind the real channel handler, with a
// preferences file of its own: the devices the add-port-forward sheet offers.
struct LanScanner {
  explicit LanScanner(brelmx::RestApiClient& client) : repository(client) {
    auto& stream = registry.eventStream(QString::fromLatin1(brelmx::scanner_channels::kState));
    registry.setMethodHandler(QString::fromLatin1(brelmx::scanner_channels::kMethods),
                              std::make_shared<brelmx::ScannerChannelHost>(host, stream, &brelmx::ScanRange::parse));
    provider =
        std::make_unique<brelmx::ScannerProvider>(repository, registry, clock, preferences, &brelmx::ScanRange::check);
  }
  // A scan of the home network that finds a NAS with two open ports and an offline phone.
  void scanHomeNetwork() {
    QVERIFY(
        brelmx::testing::finish(provider->startScan(QStringLiteral("192.168.1.0/24"), brelmx::NetworkScanType::quick)));
    host->scanning = false;
    host->events.complete({QVariantMap{{"ipAddress", "192.168.1.30"},
                                       {"deviceType", "NAS"},
                                       {"deviceName", "Home NAS"},
                                       {"openPorts", QVariantList{QVariantMap{{"port", 5000}, {"service", "synology"}},
                                                                  QVariantMap{{"port", 8080}, {"protocol", "tcp"}}}}},
                           QVariantMap{{"ipAddress", "192.168.1.105"}, {"deviceType", "PHONE"}, {"isOnline", false}}});
  }

  brelm::testing::TempDir dir{"static-ip-lan"};
  brelmx::ScannerRepository repository;
  brelmx::ChannelRegistry registry;
  std::shared_ptr<brelmx::testing::RecordingScannerHost> host =
      std::make_shared<brelmx::testing::RecordingScannerHost>();
  brelmx::testing::ManualClock clock;
  brelmx::PreferencesStore preferences{QString::fromStdString((dir.path() / "prefs.json").string())};
  std::unique_ptr<brelmx::ScannerProvider> provider;
};

// The static-IP screens over the real provider and controllers against a devserver of their own.
struct StaticIpScreenRig {
  brelmx::testing::SignedInDevserver dev;
  brelmx::StaticIpRepository repository{dev.stack.client};
  brelmx::StaticIpProvider provider{repository};
  LanScanner scanner{dev.stack.client};
  QStringList messages;
  QStringList clipboard;
  QList<qint64> opened;
  int backs = 0;
  int scans = 0;
  brelmx::StaticIpScreenController controller{
      provider, brelmx::StaticIpScreenController::Actions{
                    [] {}, [this](qint64 id) { opened << id; },
                    [this](const QString& m, const QString& kind) { messages << kind + ": " + m; },
                    [this](const QString& text) { clipboard << text; }}};
  std::unique_ptr<brelmx::AllocationDetailController> detail;

  brelmx::AllocationDetailController& detailFor(qint64 id) {
    detail = std::make_unique<brelmx::AllocationDetailController>(
        provider, id,
        brelmx::AllocationDetailController::Actions{
            [this] { ++backs; }, [this](const QString& m, const QString& kind) { messages << kind + ": " + m; },
            [this](const QString& text) { clipboard << text; }, [this] { ++scans; }});
    detail->setLanDevices(scanner.provider.get());
    return *detail;
  }
  qint64 activeId() const { return brelmx::testing::activeAllocationId(provider); }
  long dashboardLoadsSince(std::uint64_t mark) const { return brelmx::testing::dashboardLoadsSince(dev, mark); }
};

}  // namespace brelmx::testing
