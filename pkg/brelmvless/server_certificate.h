#pragma once

#include <string>

#include "browsertls/certificate_check.h"
#include "brelmvless/config.h"

namespace brelmvless {

// How a transport judges the server's certificate, failing closed:
// - through a CDN the certificate is the CDN's own: its chain must verify for the CDN host;
// - otherwise the record's pin (CertSpkiSha256) decides when it has one;
// - otherwise the chain must verify against the system's roots for the TLS name. A cover name
//   that the server cannot hold a certificate for therefore fails unless the record pins the key.
browsertls::CertificatePolicy serverCertificatePolicy(const Config& config, const std::string& tlsName, bool viaCdn);

}  // namespace brelmvless
