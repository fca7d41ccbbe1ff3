#pragma once

// What every end-to-end case shares: this process is brelmx in lab-cli (its start-up, services
// and root window under Xvfb), the real brelmvpn-service runs beside it on a socket of the
// test's own, and lab-srv holds the peers of the case and a web server that only answers
// through the tunnel. Everything is driven through the client's providers and the home page's
// controller, and every wait is for a state.
#include <QByteArray>
#include <QGuiApplication>
#include <QStringList>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "app.h"
#include "core/services/traffic_check_endpoints.h"
#include "data/models/vpn_protocol.h"
#include "lab_host.h"
#include "lab_service_process.h"
#include "system_snapshot.h"

namespace brelmx {
class ConnectionProvider;
class HomeController;
}  // namespace brelmx

namespace brelmx::testing::e2e {

struct Road;

bool waitFor(const std::function<bool()>& done, int ms = 30000);

// The backend the client's start-up is pointed at: the devserver of the case in lab-srv.
inline const QString kBackend = QStringLiteral("10.250.0.1:18080");
// The server the devserver lists first: lab-srv, whose control plane it plays.
inline const QString kServerId = QStringLiteral("100");
constexpr qint64 kBlobBytes = 4 << 20;

// A web server in lab-srv on the server's tunnel address that refuses whatever reaches that
// address over the lab link, so a download only works through the tunnel.
class TunnelOnlyWebServer {
 public:
  TunnelOnlyWebServer(const QString& directory, std::string address);
  ~TunnelOnlyWebServer();
  TunnelOnlyWebServer(const TunnelOnlyWebServer&) = delete;
  TunnelOnlyWebServer& operator=(const TunnelOnlyWebServer&) = delete;
  bool listening() const;
  // "http://<address>:8080/blob.bin"
  std::string blobUrl() const;

 private:
  void reject(const char* op) const;
  std::string m_address;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_process;
};

// The peers of one case, stopped when the object goes (after the service).
class Peers {
 public:
  virtual ~Peers() = default;
};

class ClientE2E : public ::testing::Test {
 protected:
  static void SetUpTestSuite();

  void SetUp() override;
  void TearDown() override;

  // Starts the case's peers, the web server on `tunnelAddress` and the service.
  void startRig(std::unique_ptr<Peers> peers, const std::string& tunnelAddress);
  // The program's start-up over the lab backend, then its root window; the traffic check asks
  // the shipped public services unless the case names its own.
  void startClient(std::optional<TrafficCheckEndpoints> trafficCheck = std::nullopt);
  // Signs in as the demo user and waits for the home page and its best server.
  void signInToHome();

  // Download over HTTP from lab-cli; the SHA-256 of what arrived, empty when nothing did.
  QByteArray download();
  HomeController* homeController() const;
  ConnectionProvider& connection() const;
  std::string serviceLog() { return m_service ? m_service->log() : std::string(); }
  static bool tunnelUp();

  // Switches on from the home page and waits for connected or error.
  ::testing::AssertionResult connectFromHome();
  // The engine's manual road for the home page's server and `protocol`; waits for connected or error.
  ::testing::AssertionResult connectThroughTheEngine(VPNProtocol protocol);
  // The road's own way to connect: from the home page when the settings offer its protocol,
  // else through the engine.
  ::testing::AssertionResult connectOn(const Road& road);
  // Switches off from the home page and waits for disconnected.
  ::testing::AssertionResult disconnectFromHome();
  // The connection's states in order, as recorded since startRecordingStates.
  void startRecordingStates();
  const QStringList& states() const { return m_states; }

  QTemporaryDir m_dir;
  brelm::lab::SystemSnapshot m_before;
  QByteArray m_blobSha256;
  std::unique_ptr<Peers> m_peers;
  std::unique_ptr<TunnelOnlyWebServer> m_web;
  std::unique_ptr<lab::LabServiceProcess> m_service;
  std::unique_ptr<App> m_window;
  QStringList m_states;

 private:
  void writeBlob();
  static inline QGuiApplication* s_app = nullptr;
};

}  // namespace brelmx::testing::e2e
