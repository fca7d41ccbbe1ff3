#pragma once

#include <memory>
#include <string>

#include "lab_host.h"

namespace brelm::lab {

// nginx in lab-srv that speaks TLS 1.2 and nothing newer: it ends the client's TLS and opens TLS
// again to `backend` ("address:port"), so a TLS server of the lab is reached as through a front
// or CDN edge that will not speak TLS 1.3. It presents the backend's certificate and takes
// http/1.1 as the application protocol, as an edge before HTTP/1.1 services does.
class Tls12Front {
 public:
  Tls12Front(int listenPort, const std::string& backend, const std::string& certFile, const std::string& keyFile);
  ~Tls12Front();
  Tls12Front(const Tls12Front&) = delete;
  Tls12Front& operator=(const Tls12Front&) = delete;

  int port() const { return m_port; }

 private:
  int m_port;
  std::string m_dir;
  std::unique_ptr<BackgroundProcess> m_nginx;
};

}  // namespace brelm::lab
