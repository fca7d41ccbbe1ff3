#include "data/services/pkce_pair.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QRandomGenerator>

namespace brelmx {

namespace {

constexpr auto kBase64Url = QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals;

QString randomText(int bytes) {
  QByteArray raw(bytes, Qt::Uninitialized);
  QRandomGenerator::system()->fillRange(reinterpret_cast<quint32*>(raw.data()), bytes / 4);
  return QString::fromLatin1(raw.toBase64(kBase64Url));
}

}  // namespace

PkcePair PkcePair::generate() {
  PkcePair pair;
  pair.verifier = randomText(32);
  pair.challenge = challengeOf(pair.verifier);
  pair.state = randomText(16);
  return pair;
}

QString PkcePair::challengeOf(const QString& verifier) {
  const QByteArray digest = QCryptographicHash::hash(verifier.toLatin1(), QCryptographicHash::Sha256);
  return QString::fromLatin1(digest.toBase64(kBase64Url));
}

}  // namespace brelmx
