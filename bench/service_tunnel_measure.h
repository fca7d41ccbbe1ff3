#pragma once

#include <nlohmann/json.hpp>

#include <memory>
#include <string>

#include "lab_host.h"
#include "lab_measure.h"
#include "lab_service.h"

namespace brelm::bench {

// The reference of a tunnel bench: iperf3's server in lab-srv for the whole run and the plain
// lab link's figures, measured and printed when it is made. Needs the lab namespace.
struct PlainLinkRun {
  static constexpr int kIperfPort = 5201;
  PlainLinkRun();
  std::unique_ptr<brelm::lab::BackgroundProcess> iperf;
  LinkFigures plain;
};

// One IPC `connect` with `payload` to the service `svc`; prints the time to its reply and the
// tunnel's figures to `tunnelAddress` against the plain link, then disconnects; those figures.
// A failed connect goes to stderr with the service's output and gives zeros.
LinkFigures measureServiceTunnel(brelmvpn::testing::LabService& svc, const std::string& name,
                                 const nlohmann::json& payload, const std::string& tunnelAddress,
                                 const PlainLinkRun& run);

}  // namespace brelm::bench
