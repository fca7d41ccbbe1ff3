#pragma once

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/read.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>

#include <openssl/pem.h>

#include <array>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "browsertls/certificate_check.h"
#include "browsertls/tls_stream.h"
#include "openssl_server.h"
#include "temp_dir.h"

// Real TLS 1.3 servers on loopback (OpenSSL's s_server, GnuTLS's gnutls-serv, nginx) and the
// client side that the interop tests share.
namespace browsertls::test {

namespace asio = boost::asio;
using tcp = asio::ip::tcp;

// A throw-away CA and three server certificates (P-256, RSA and DSA, the last for the DHE-DSS
// suite of old hellos) valid for "server.test" and 127.0.0.1.
class Pki {
 public:
  Pki() {
    std::ofstream(dir + "/ext.cnf") << "subjectAltName=DNS:server.test,IP:127.0.0.1\n"
                                       "basicConstraints=CA:FALSE\nextendedKeyUsage=serverAuth\n";
    run({"openssl", "req", "-x509", "-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256", "-nodes", "-keyout",
         dir + "/ca.key", "-out", dir + "/ca.pem", "-subj", "/CN=browsertls test CA", "-days", "2", "-addext",
         "basicConstraints=critical,CA:TRUE", "-addext", "keyUsage=critical,keyCertSign"});
    leaf("ec", {"-newkey", "ec", "-pkeyopt", "ec_paramgen_curve:P-256"});
    leaf("rsa", {"-newkey", "rsa:2048"});
    run({"openssl", "genpkey", "-genparam", "-algorithm", "DSA", "-pkeyopt", "dsa_paramgen_bits:2048", "-out",
         dir + "/dsa.params"});
    leaf("dsa", {"-newkey", "dsa:" + dir + "/dsa.params"});
  }

  std::string cert(const std::string& kind) const { return dir + "/" + kind + ".pem"; }
  std::string key(const std::string& kind) const { return dir + "/" + kind + ".key"; }
  std::string ca() const { return dir + "/ca.pem"; }
  std::string pin(const std::string& kind) const {
    FILE* f = fopen(cert(kind).c_str(), "r");
    X509* x = PEM_read_X509(f, nullptr, nullptr, nullptr);
    fclose(f);
    std::string p = CertificateCheck::spkiSha256Base64(x);
    X509_free(x);
    return p;
  }

  const brelm::testing::TempDir tmp{"browsertls-pki"};
  const std::string dir = tmp.path().string();

 private:
  static void run(const std::vector<std::string>& argv) {
    ChildProcess p(argv, false);
    if (p.wait() != 0) throw std::runtime_error("openssl failed");
  }
  void leaf(const std::string& kind, std::vector<std::string> keyArgs) {
    std::vector<std::string> req = {"openssl", "req"};
    req.insert(req.end(), keyArgs.begin(), keyArgs.end());
    for (const std::string& a : std::vector<std::string>{"-nodes", "-keyout", key(kind), "-out",
                                                         dir + "/" + kind + ".csr", "-subj", "/CN=server.test"}) {
      req.push_back(a);
    }
    run(req);
    run({"openssl", "x509", "-req", "-in", dir + "/" + kind + ".csr", "-CA", ca(), "-CAkey", dir + "/ca.key",
         "-CAcreateserial", "-out", cert(kind), "-days", "2", "-extfile", dir + "/ext.cnf"});
  }
};

inline const Pki& pki() {
  static Pki p;
  return p;
}

enum class Peer { OpenSsl, Gnutls };

struct Server {
  unsigned short port;
  std::unique_ptr<ChildProcess> process;
  std::string keyLogFile;  // where the server writes its NSS key log, when asked to
};

inline std::string keyLogPath(unsigned short port) { return pki().dir + "/keylog-" + std::to_string(port); }

// `openssl s_server -tls1_3` (or the version option given) for one connection; stdin lines go to
// the client, its commands ("Q", "k", "K") work, and what the client sends shows up on the output.
inline Server startOpenSsl(const std::string& certKind, std::vector<std::string> extra, bool keyLog = false,
                           const std::string& version = "-tls1_3") {
  const Pki& certs = pki();  // made before a port is picked: it takes a second that another test may take the port in
  for (int attempt = 0; attempt < 3; ++attempt) {
    Server s{freePort(), nullptr, {}};
    std::vector<std::string> argv = {"openssl", "s_server", "-accept", "127.0.0.1:" + std::to_string(s.port),
                                     version, "-cert", certs.cert(certKind), "-key", certs.key(certKind),
                                     "-naccept", "1"};
    if (keyLog) {
      s.keyLogFile = keyLogPath(s.port);
      argv.insert(argv.end(), {"-keylogfile", s.keyLogFile});
    }
    argv.insert(argv.end(), extra.begin(), extra.end());
    s.process = std::make_unique<ChildProcess>(argv);
    // s_server exits when the port was taken after freePort let it go: it is tried on another.
    if (s.process->waitFor("ACCEPT")) return s;
  }
  throw std::runtime_error("s_server did not start on any of three free ports");
}

// `gnutls-serv --echo` restricted by a GnuTLS priority string; it sends back every line.
// `ownPriorities` sets aside the machine's GnuTLS policy file (/etc/gnutls/config), so that the
// string alone decides (for the old suites a policy may forbid).
inline Server startGnutls(const std::string& certKind, const std::string& priority,
                          std::vector<std::string> extra = {}, bool keyLog = false, bool ownPriorities = false) {
  const Pki& certs = pki();
  for (int attempt = 0; attempt < 3; ++attempt) {
    Server s{freePort(), nullptr, {}};
    std::vector<std::string> argv = {"gnutls-serv", "--echo", "--port", std::to_string(s.port),
                                     "--x509certfile", certs.cert(certKind), "--x509keyfile", certs.key(certKind),
                                     "--priority", priority};
    argv.insert(argv.end(), extra.begin(), extra.end());
    std::vector<std::string> env;
    if (keyLog) {
      s.keyLogFile = keyLogPath(s.port);
      env.push_back("SSLKEYLOGFILE=" + s.keyLogFile);
    }
    if (ownPriorities) env.push_back("GNUTLS_SYSTEM_PRIORITY_FILE=/dev/null");
    s.process = std::make_unique<ChildProcess>(argv, true, env);
    // It binds IPv4 first and goes on with IPv6 alone when IPv4's port was taken after freePort let
    // it go; the client would then reach whatever took it (once, another test's echo server).
    std::string before;
    if (!s.process->waitFor("...done", &before)) throw std::runtime_error("gnutls-serv did not start");
    if (before.find("IPv4") != std::string::npos && before.find("failed") == std::string::npos) return s;
  }
  throw std::runtime_error("gnutls-serv could not listen on IPv4 on any of three free ports");
}

// Polls until something accepts on the port (for servers that print nothing when ready).
inline bool waitForListener(unsigned short port) {
  for (int i = 0; i < 200; ++i) {
    asio::io_context io;
    tcp::socket probe(io);
    boost::system::error_code ec;
    probe.connect({asio::ip::address_v4::loopback(), port}, ec);
    if (!ec) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(25));
  }
  return false;
}

// The lines of an NSS key-log file, each "LABEL <client random> <secret>".
inline std::vector<std::string> readKeyLog(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line[0] != '#') lines.push_back(line);
  }
  return lines;
}

inline ClientConfig clientConfig(Fingerprint fp, const std::string& verifyName = "127.0.0.1") {
  ClientConfig c;
  c.helloTemplate = ClientHelloTemplate::forFingerprint(fp);
  c.serverName = "cover.example.com";  // the SNI never decides what is verified
  c.certificates.verifyName = verifyName;
  c.certificates.caFile = pki().ca();
  return c;
}

using Client = TlsStream<tcp::socket>;

// Runs `body` on a connected, handshaken client; returns the handshake's error and its reason.
inline boost::system::error_code withClient(ClientConfig config, unsigned short port,
                                            const std::function<asio::awaitable<void>(Client&)>& body = {},
                                            std::string* reason = nullptr) {
  asio::io_context io;
  Client client(std::move(config), io);
  boost::system::error_code result;
  asio::co_spawn(
      io,
      [&]() -> asio::awaitable<void> {
        co_await client.next_layer().async_connect({asio::ip::address_v4::loopback(), port}, asio::use_awaitable);
        auto [ec] = co_await client.async_handshake(asio::as_tuple(asio::use_awaitable));
        result = ec;
        if (reason) *reason = client.lastError();
        if (!ec && body) co_await body(client);
        client.next_layer().close();
      },
      [](std::exception_ptr e) {
        if (e) std::rethrow_exception(e);
      });
  io.run();
  return result;
}

// The engine on a plain socket, driven by hand to the point where the server's first flight
// has made it answer with its own (key exchange, CCS, Finished), not yet sent.
struct HandDriven {
  asio::io_context io;
  tcp::socket socket{io};
  ClientEngine engine;
  std::array<uint8_t, 16384> buf{};

  HandDriven(Fingerprint fp, unsigned short port) : engine(clientConfig(fp)) {
    socket.connect({asio::ip::address_v4::loopback(), port});
    engine.start();
    send();
    while (!engine.hasOutput() && !engine.failed()) engine.feed(receive());
  }
  void send() { asio::write(socket, asio::buffer(engine.takeOutput())); }
  ByteView receive() { return ByteView(buf.data(), socket.read_some(asio::buffer(buf))); }
};

inline asio::awaitable<std::string> readLine(Client& c) {
  std::string line;
  char ch = 0;
  while (ch != '\n') {
    co_await asio::async_read(c, asio::buffer(&ch, 1), asio::use_awaitable);
    line.push_back(ch);
  }
  co_return line;
}

// Test names from row texts: letters and digits only.
inline std::string testName(std::string n) {
  for (char& ch : n) {
    if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
  }
  return n;
}

}  // namespace browsertls::test
