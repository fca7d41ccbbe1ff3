#include "core/security/spki_pin.h"

#include <QCryptographicHash>
#include <vector>

namespace brelmx {

namespace {

constexpr unsigned char kSequence = 0x30;
constexpr unsigned char kBitString = 0x03;

// One DER element: its tag, where its contents lie and where it ends.
struct Element {
  unsigned char tag = 0;
  qsizetype start = 0;     // first byte of the tag
  qsizetype contents = 0;  // first byte of the contents
  qsizetype end = 0;       // one past the last byte
};

// Reads the element at `pos`, which must end by `limit`; definite lengths only (DER).
std::optional<Element> readElement(const QByteArray& der, qsizetype pos, qsizetype limit) {
  if (pos + 2 > limit) return std::nullopt;
  Element e;
  e.start = pos;
  e.tag = static_cast<unsigned char>(der[pos]);
  if ((e.tag & 0x1f) == 0x1f) return std::nullopt;  // multi-byte tags do not occur here
  unsigned char first = static_cast<unsigned char>(der[pos + 1]);
  pos += 2;
  qsizetype length = 0;
  if (first < 0x80) {
    length = first;
  } else {
    const int bytes = first & 0x7f;
    if (bytes == 0 || bytes > 4 || pos + bytes > limit) return std::nullopt;
    for (int i = 0; i < bytes; ++i) length = (length << 8) | static_cast<unsigned char>(der[pos + i]);
    pos += bytes;
  }
  if (length > limit - pos) return std::nullopt;
  e.contents = pos;
  e.end = pos + length;
  return e;
}

// The children of a constructed element, or nothing when they do not fill it exactly.
std::optional<std::vector<Element>> children(const QByteArray& der, const Element& parent) {
  std::vector<Element> out;
  qsizetype pos = parent.contents;
  while (pos < parent.end) {
    const auto child = readElement(der, pos, parent.end);
    if (!child) return std::nullopt;
    out.push_back(*child);
    pos = child->end;
  }
  return out;
}

}  // namespace

std::optional<QString> SpkiPin::spkiSha256Base64(const QSslCertificate& certificate) {
  if (certificate.isNull()) return std::nullopt;
  return spkiSha256FromDer(certificate.toDer());
}

std::optional<QString> SpkiPin::spkiSha256FromDer(const QByteArray& der) {
  const auto certificate = readElement(der, 0, der.size());
  if (!certificate || certificate->tag != kSequence) return std::nullopt;
  const auto parts = children(der, *certificate);
  if (!parts || parts->empty() || parts->front().tag != kSequence) return std::nullopt;
  const auto fields = children(der, parts->front());
  if (!fields) return std::nullopt;
  for (const Element& field : *fields) {
    if (field.tag != kSequence) continue;
    const auto inner = children(der, field);
    if (!inner || inner->size() != 2 || (*inner)[0].tag != kSequence || (*inner)[1].tag != kBitString) continue;
    const QByteArray spki = der.mid(field.start, field.end - field.start);
    return QString::fromLatin1(QCryptographicHash::hash(spki, QCryptographicHash::Sha256).toBase64());
  }
  return std::nullopt;
}

}  // namespace brelmx
