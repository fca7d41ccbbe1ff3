#pragma once

// The manual roads of the end-to-end cases and the bench: each protocol's peers in lab-srv,
// where the web server listens in the tunnel, and how the client is told to take it.
#include <QString>

#include <functional>
#include <memory>
#include <vector>

#include "client_e2e.h"
#include "data/models/vpn_protocol.h"

namespace brelmx::testing::e2e {

struct Road {
  const char* name;
  // The connection settings refuse protocols that are not offered yet (SSH): such a road is
  // taken through the engine's manual connect with the request the home page would make.
  VPNProtocol protocol;
  bool offeredInSettings;
  std::function<std::unique_ptr<Peers>()> peers;
  const char* tunnelAddress;  // the server's side of the tunnel, where the web server listens
  const char* serviceLine;    // what the service's log shows of the road
  std::function<void(Peers&, const QString& accessToken)> signedIn = [](Peers&, const QString&) {};
};

const std::vector<Road>& roads();

// The signed-in user's access token, as the token service hands it out.
QString accessToken();

}  // namespace brelmx::testing::e2e
