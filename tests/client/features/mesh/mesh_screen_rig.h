#pragma once

#include <QStringList>
#include <memory>
#include <optional>

#include "core/utils/system_clock.h"
#include "fake_mdns_browser.h"
#include "features/mesh/brelm_mesh_provider.h"
#include "features/mesh/screens/discovery_screen_controller.h"
#include "features/mesh/screens/get_started_controller.h"
#include "features/mesh/screens/mesh_screen_controller.h"
#include "features/mesh/screens/mesh_shell_controller.h"
#include "features/mesh/screens/pairing_screen_controller.h"
#include "mesh_devserver_rig.h"

namespace brelmx::testing {

// The mesh screens over the real provider against a devserver of their own, signed in as the
// demo account; the standalone screen's and the mesh tab's controllers, their actions counted.
struct MeshScreenRig {
  MeshScreenRig() {
    shell.setPageFactory([this](QObject* screen, int tab) {
      return new MeshScreenController(provider, clock, actions(), {true, tab, false}, screen);
    });
  }
  MeshScreenController::Actions actions() {
    return {[this] { opened << "pair"; },         [this] { opened << "discover"; },
            [this] { opened << "get-started"; },  [this] { opened << "leave"; },
            [this] { opened << "home"; },         [this](const QString& t) { copied << t; },
            [this](const QString& m) { messages << m; }};
  }

  brelmx::testing::MeshRig mesh;
  brelmx::SystemClock clock;
  brelmx::BrelmMeshProvider provider{mesh.client};
  QStringList opened;
  QStringList copied;
  QStringList messages;
  int serverRefreshes = 0;
  MeshScreenController standalone{provider, clock, actions(), {false, 0, true}};
  brelmx::GetStartedController getStarted{{[this] { opened << "leave"; }, [this] { opened << "pair"; },
                                           [this] { opened << "discover"; }}};
  // No camera here: the typed id is the road.
  brelmx::PairingScreenController pairing{mesh.client, clock, {},
                                          {[this](bool paired) { opened << (paired ? "paired" : "closed"); },
                                           [this](const QString& t) { copied << t; },
                                           [this](const QString& m) { messages << m; }}};
  brelmx::MeshShellController shell{provider, [this] { ++serverRefreshes; }};
  // The discovery page browses as it is made: only the case that shows it makes it, on a LAN
  // of 192.168.1.0/24.
  std::shared_ptr<brelmx::testing::FakeMdnsBrowser> browser = std::make_shared<brelmx::testing::FakeMdnsBrowser>();
  std::optional<brelmx::DiscoveryScreenController> discovery;
  brelmx::DiscoveryScreenController& openDiscovery() {
    return discovery.emplace(
        browser, mesh.client, clock,
        [] { return std::vector<brelmx::LocalPairingController::Subnet>{{QHostAddress(QStringLiteral("192.168.1.5")), 24}}; },
        brelmx::DiscoveryScreenController::Actions{[this] { opened << "leave"; },
                                                   [this] {
                                                     opened << "paired";
                                                     provider.loadNodes();
                                                   },
                                                   [this](const QString& t) { copied << t; },
                                                   [this](const QString& m) { messages << m; }});
  }
};

}  // namespace brelmx::testing
