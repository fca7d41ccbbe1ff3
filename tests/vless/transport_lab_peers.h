#pragma once

#include <cstddef>
#include <memory>
#include <string>

#include "lab_host.h"
#include "lab_peers.h"
#include "tls12_front.h"

namespace brelmvless::testing {

// The TLS fronts of the lab's VLESS server, in lab-srv beside LabPeers (whose targets they reach):
// nginx on 10.250.0.1:8443 with a certificate of a throw-away authority for 10.250.0.1 and
// cdn.lab.test, routing by Host to v2ray's WebSocket inbounds: the server's own name to path
// /vless-ws, the CDN name to /cdn-ws; and on 10.250.0.1:8444 the gRPC bridge (grpcio, same
// certificate) relaying each call to v2ray's plain VLESS inbound; on 10.250.0.1:8445 our mimicry
// relay (the mimicry connection and the mimicry tunnel, bearer kTunnelToken) to the same inbound,
// and on 10.250.0.1:8446 the same relay behind an nginx front that speaks only TLS 1.2.
class TransportLabPeers {
 public:
  static constexpr int kTlsPort = 8443;
  static constexpr const char* kCdnHost = "cdn.lab.test";
  static constexpr const char* kWsPath = "/vless-ws";
  static constexpr const char* kCdnPath = "/cdn-ws";
  static constexpr int kGrpcPort = 8444;
  static constexpr int kMimicryPort = 8445;
  static constexpr int kMimicryTls12Port = 8446;
  static constexpr const char* kTunnelToken = "lab-bearer-token";

  TransportLabPeers();
  ~TransportLabPeers();
  TransportLabPeers(const TransportLabPeers&) = delete;
  TransportLabPeers& operator=(const TransportLabPeers&) = delete;

  // The authority's certificate, to be made the system's roots through SSL_CERT_FILE.
  std::string authorityFile() const { return m_dir + "/ca.pem"; }
  const LabPeers& targets() const { return m_targets; }
  // The pin of the certificate's key, as the record's CertSpkiSha256 carries it.
  const std::string& spkiPin() const { return m_pin; }
  // The largest request message (its Hunk's bytes) the gRPC bridge has relayed so far.
  std::size_t grpcLargestMessage() const;

 private:
  std::string grpcLargestFile() const { return m_dir + "/grpc-largest"; }
  LabPeers m_targets;
  std::string m_dir;
  std::string m_pin;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_v2rayWs;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_nginx;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_grpcBridge;
  std::unique_ptr<brelm::lab::BackgroundProcess> m_mimicryRelay;
  std::unique_ptr<brelm::lab::Tls12Front> m_mimicryTls12Front;
};

}  // namespace brelmvless::testing
