/*
 * Reads a device URI into an identifier and an optional model, and builds such a URI from typed
 * text. Parsing checks the URI form, then scheme and host, then the id, and throws at the first
 * that fails.
 */
#include "features/mesh/records/brelm_mesh_qr_data.h"

#include <QUrl>

#include "data/api/rest/path_segment.h"

namespace brelmx {

namespace {

QString decodedQueryPart(QString part) {
  // Has to precede percent-decoding: "a%2Bb+c" becomes "a+b c", whereas the other order would turn
  // the encoded plus into a space too.
  part.replace(QLatin1Char('+'), QLatin1Char(' '));
  return QUrl::fromPercentEncoding(part.toUtf8());
}

// The first value of `key` in an encoded query; nothing when the key is absent.
std::optional<QString> queryValue(const QString& query, const QString& key) {
  for (const QString& pair : query.split(QLatin1Char('&'), Qt::SkipEmptyParts)) {
    const qsizetype eq = pair.indexOf(QLatin1Char('='));
    const QString name = decodedQueryPart(eq < 0 ? pair : pair.left(eq));
    if (name == key) return eq < 0 ? QString() : decodedQueryPart(pair.mid(eq + 1));
  }
  return std::nullopt;
}

}  // namespace

BrelmMeshQrData BrelmMeshQrData::fromQrString(const QString& text) {
  const QUrl url(text, QUrl::StrictMode);
  if (!url.isValid()) throw MeshUriFormatError(("Invalid URI: " + url.errorString()).toStdString());
  if (url.scheme() != QLatin1String("brelmmesh") || url.host() != QLatin1String("device")) {
    throw MeshUriFormatError(("Invalid BrelmMesh QR code format: " + text).toStdString());
  }
  // Kept encoded until queryValue has split it, so an encoded "&" inside a value does not end that
  // value.
  const QString query = url.query(QUrl::FullyEncoded);
  const std::optional<QString> id = queryValue(query, QStringLiteral("id"));
  if (!id || id->isEmpty()) throw MeshUriFormatError(("Missing device ID in QR code: " + text).toStdString());
  return BrelmMeshQrData{*id, queryValue(query, QStringLiteral("model"))};
}

QString BrelmMeshQrData::uriOfTypedIdentifier(const QString& identifier) {
  return QStringLiteral("brelmmesh://device?id=") + encodedQueryValue(identifier);
}

}  // namespace brelmx
