#pragma once

#include <string>

namespace brelmvpn::testing {

// A PEM key and certificate for a test server.
struct TestCertificate {
  std::string keyPem;
  std::string certPem;
  // Standard base64 of the SHA-256 of the certificate's SubjectPublicKeyInfo.
  std::string spkiPin;
};

// Certificates made at run time: self-signed ones, and ones issued by a throw-away authority
// that a test can make the system's roots through SSL_CERT_FILE.
class TestCertificates {
 public:
  TestCertificates();

  // Self-signed, for a name the client never asks for.
  static TestCertificate selfSigned(const std::string& commonName);
  // Issued by this object's authority for the IP address.
  TestCertificate issueForIP(const std::string& ip) const;
  const std::string& authorityPem() const { return m_authority.certPem; }

 private:
  TestCertificate m_authority;
};

}  // namespace brelmvpn::testing
