#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace brelmvpn::devserver {

// A private CA and a server certificate for the given DNS names and addresses, kept in
// the state directory and reused on the next start. Only for local development and tests.
class TestCa {
 public:
  TestCa(std::filesystem::path dir, std::vector<std::string> names);

  // Creates what is missing: the CA when it has no key or certificate, the server
  // certificate also when the names changed. Throws std::runtime_error on failure.
  void ensure();

  std::filesystem::path caCertFile() const { return m_dir / "ca.pem"; }
  std::filesystem::path serverCertFile() const { return m_dir / "server.pem"; }
  std::filesystem::path serverKeyFile() const { return m_dir / "server.key"; }
  std::string caPem() const;
  // The server certificate's pin as clients hold it: base64 of SHA-256 over its SubjectPublicKeyInfo.
  std::string serverSpkiSha256() const;

 private:
  std::filesystem::path caKeyFile() const { return m_dir / "ca.key"; }
  std::filesystem::path namesFile() const { return m_dir / "server.names"; }
  std::string subjectAltNames() const;

  std::filesystem::path m_dir;
  std::vector<std::string> m_names;
};

}  // namespace brelmvpn::devserver
