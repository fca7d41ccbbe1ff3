#pragma once

#include <boost/asio/io_context.hpp>
#include <boost/asio/ssl/context.hpp>

#include <cstdint>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "test_certificates.h"

namespace brelmvpn::testing {

// A control-plane stand-in: an HTTPS server on 127.0.0.1 with a given certificate, answering
// scripted routes and recording every request it reads.
class ControlPlaneFixture {
 public:
  struct Answer {
    unsigned status = 200;
    std::string body;
    bool silent = false;  // read the request, then never answer
  };
  struct Request {
    std::string method;
    std::string target;
    std::string authorization;
    std::string contentType;
    std::string body;
  };

  explicit ControlPlaneFixture(const TestCertificate& certificate);
  ~ControlPlaneFixture();
  ControlPlaneFixture(const ControlPlaneFixture&) = delete;
  ControlPlaneFixture& operator=(const ControlPlaneFixture&) = delete;

  std::uint16_t port() const { return m_port; }
  // "127.0.0.1:<port>"
  std::string authority() const;
  // Unscripted targets answer 404 with a JSON error.
  void route(const std::string& method, const std::string& target, Answer answer);
  std::vector<Request> requests() const;

 private:
  boost::asio::io_context m_io;
  boost::asio::ssl::context m_tls;
  std::uint16_t m_port = 0;
  mutable std::mutex m_mu;
  std::map<std::string, Answer> m_routes;
  std::vector<Request> m_requests;
  std::thread m_thread;

  friend struct FixtureSession;
};

}  // namespace brelmvpn::testing
