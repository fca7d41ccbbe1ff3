#pragma once

#include <QList>
#include <QtTest>
#include <QStringList>
#include <memory>

#include "devserver_shell_rig.h"
#include "features/scanner/scanner_feature.h"
#include "features/scanner/scanner_provider.h"
#include "features/static_ip/screens/allocation_detail_controller.h"
#include "features/static_ip/screens/static_ip_screen_controller.h"
#include "features/static_ip/static_ip_feature.h"
#include "features/static_ip/static_ip_provider.h"
#include "presentation/navigation/app_navigator.h"
#include "signed_in_devserver.h"
#include "static_ip_queries.h"
#include "task_runner.h"

namespace brelmx::testing {

// The static-IP screens as the program starts them: the static-IP and scanner features joined,
// the shell signed in against a devserver of its own, and the shell's own providers. The
// dashboard's and detail's controllers made here record what they ask of the shell; the
// allocation screen shown with the shell makes its own, as a route does.
struct StaticIpScreenRig {
  StaticIpScreenRig() {
    QVERIFY(finish(app.shell->auth()->login(QStringLiteral("demo@brelm.test"), QStringLiteral("demo-password"))));
    QObject::connect(app.shell.get(), &brelmx::AppShell::notice,
                     [this](const QString& m, const QString& kind) { messages << kind + ": " + m; });
  }

  brelmx::testing::DevserverShellRig app{[] {
    brelmx::StaticIpFeature::joinStartup();
    brelmx::ScannerFeature::joinStartup();
  }};
  brelmx::testing::DevserverScript dev{app.stack};
  brelmx::StaticIpProvider& provider{*brelmx::StaticIpFeature::provider(*app.shell)};
  QStringList messages;
  QStringList clipboard;
  QList<qint64> opened;
  int backs = 0;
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
            [this](const QString& text) { clipboard << text; }, [] {}});
    return *detail;
  }
  // The shell's own scanner shows a past scan's devices, as its history does when one is opened:
  // a NAS with two open ports and an offline phone, as the backend lists them.
  void openPastScan() {
    dev.failNext("GET", "/scanner/scans/home/devices", 200,
                 R"([{"ip_address": "192.168.1.30", "device_type": "NAS", "hostname": "Home NAS", "is_online": true,
                      "open_ports": [{"port": 5000, "service": "synology"}, {"port": 8080, "protocol": "tcp"}]},
                     {"ip_address": "192.168.1.105", "device_type": "PHONE", "is_online": false}])");
    finish(brelmx::ScannerFeature::provider(*app.shell)->loadDevices(QStringLiteral("home")));
  }
  QString currentRoute() const { return app.shell->navigator()->currentRoute(); }
  qint64 activeId() const { return brelmx::testing::activeAllocationId(provider); }
  long dashboardLoadsSince(std::uint64_t mark) const { return brelmx::testing::dashboardLoadsSince(dev, mark); }
};

}  // namespace brelmx::testing
