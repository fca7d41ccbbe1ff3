#include "tls12_front.h"

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace brelm::lab {

Tls12Front::Tls12Front(int listenPort, const std::string& backend, const std::string& certFile,
                       const std::string& keyFile)
    : m_port(listenPort) {
  char tmpl[] = "/tmp/brelm-tls12-front-XXXXXX";
  if (!::mkdtemp(tmpl)) throw std::runtime_error("cannot create the TLS 1.2 front's directory");
  m_dir = tmpl;
  const std::string listen = std::string(addressV4(Host::srv)) + ":" + std::to_string(listenPort);
  std::ofstream(m_dir + "/nginx.conf")
      << "load_module /usr/lib/nginx/modules/ngx_stream_module.so;\n"
      << "pid " << m_dir << "/nginx.pid;\nerror_log stderr warn;\nevents { worker_connections 64; }\n"
      << "stream {\n server {\n  listen " << listen << " ssl;\n  ssl_protocols TLSv1.2;\n  ssl_alpn http/1.1;\n"
      << "  ssl_certificate " << certFile << ";\n  ssl_certificate_key " << keyFile << ";\n"
      << "  proxy_pass " << backend << ";\n  proxy_ssl on;\n  proxy_ssl_protocols TLSv1.2 TLSv1.3;\n }\n}\n";
  m_nginx = std::make_unique<BackgroundProcess>(
      Host::srv, std::vector<std::string>{"nginx", "-c", m_dir + "/nginx.conf", "-g", "daemon off;"});
  const std::string failed =
      awaitStart(*m_nginx, [&] { return acceptsTcp(Host::cli, addressV4(Host::srv), listenPort); });
  if (!failed.empty()) throw std::runtime_error("the TLS 1.2 front did not come up on " + listen + " (" + failed + ")");
}

Tls12Front::~Tls12Front() {
  m_nginx.reset();
  std::error_code ignored;
  std::filesystem::remove_all(m_dir, ignored);
}

}  // namespace brelm::lab
