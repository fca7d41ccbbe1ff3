/*
 * Checks the SPKI pin computation against the openssl command line, which makes fresh certificates
 * in a temporary directory and hashes their public keys independently. Needs a POSIX shell with
 * openssl and base64 on the path.
 */
#include "core/security/spki_pin.h"

#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <gtest/gtest.h>

namespace BRELM_TEST_FILE {

namespace {

// Runs a script and returns its trimmed standard output, without the newline that base64 appends.
// For a pipeline the checked exit status is that of the last command; a failure is reported but
// does not stop the test.
QString shell(const QString& script) {
  FILE* pipe = popen(script.toUtf8().constData(), "r");
  if (!pipe) return {};
  QByteArray out;
  char buffer[256];
  while (const size_t n = fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, static_cast<qsizetype>(n));
  EXPECT_EQ(pclose(pipe), 0) << script.toStdString();
  return QString::fromLatin1(out).trimmed();
}

struct Certificate {
  QByteArray der;
  QString expectedPin;
};

// A self-signed certificate with a key made by `keyArgs`, and its pin as OpenSSL computes it.
Certificate makeCertificate(const QTemporaryDir& dir, const QString& keyArgs) {
  const QString pem = dir.filePath("cert.pem");
  shell(QStringLiteral("openssl req -x509 -new %1 -nodes -keyout %2 -out %3 -days 2 -subj /CN=pin.test 2>/dev/null")
            .arg(keyArgs, dir.filePath("key.pem"), pem));
  // The file names in dir are fixed, so a second call overwrites the first certificate. The result
  // therefore holds the DER bytes themselves and no path.
  Certificate c;
  c.expectedPin = shell(QStringLiteral("openssl x509 -in %1 -pubkey -noout | openssl pkey -pubin -outform der | "
                                       "openssl dgst -sha256 -binary | base64")
                            .arg(pem));
  shell(QStringLiteral("openssl x509 -in %1 -outform der -out %2").arg(pem, dir.filePath("cert.der")));
  QFile der(dir.filePath("cert.der"));
  // If the file cannot be opened der stays empty, which the caller has to check.
  if (der.open(QIODevice::ReadOnly)) c.der = der.readAll();
  return c;
}

}  // namespace

TEST(SpkiPin, MatchesOpenSslForEcAndRsaKeys) {
  QTemporaryDir dir;
  for (const QString& key : {QStringLiteral("-newkey ec -pkeyopt ec_paramgen_curve:P-256"),
                             QStringLiteral("-newkey rsa:2048")}) {
    const Certificate c = makeCertificate(dir, key);
    ASSERT_FALSE(c.der.isEmpty());
    const std::optional<QString> pin = brelmx::SpkiPin::spkiSha256FromDer(c.der);
    ASSERT_TRUE(pin.has_value()) << key.toStdString();
    // A SHA-256 digest has 32 bytes; base64 turns each started group of 3 into 4 characters, so 11
    // groups give 44.
    EXPECT_EQ(pin->size(), 44);
    EXPECT_EQ(*pin, c.expectedPin);
    // Both entry points, raw DER and QSslCertificate, must agree on the pin.
    EXPECT_EQ(brelmx::SpkiPin::spkiSha256Base64(QSslCertificate(c.der, QSsl::Der)), pin);
  }
}

TEST(SpkiPin, WhatIsNotACertificateGivesNothing) {
  QTemporaryDir dir;
  const Certificate c = makeCertificate(dir, QStringLiteral("-newkey ec -pkeyopt ec_paramgen_curve:P-256"));
  const QByteArray cases[] = {
      QByteArray(),
      QByteArray("not DER at all"),
      c.der.left(c.der.size() / 2),           // cut short
      QByteArray::fromHex("3003020101"),      // a SEQUENCE holding an INTEGER
      QByteArray::fromHex("3084ffffffff30"),  // a length far beyond the data
  };
  // Each input must give nullopt, not a hash of whatever could be read. The halved certificate is
  // the subtle one, since its beginning is still well formed.
  for (const QByteArray& der : cases) EXPECT_EQ(brelmx::SpkiPin::spkiSha256FromDer(der), std::nullopt) << der.toHex().toStdString();
  EXPECT_EQ(brelmx::SpkiPin::spkiSha256Base64(QSslCertificate()), std::nullopt);
}

}  // namespace BRELM_TEST_FILE
