/*
 * Builds and parses the ids that carry a colour and an icon path to the image provider. Both parts
 * are encoded before they are joined, so the one plain slash is the separator; parsing splits
 * first and decodes afterwards, because a decoded path has slashes of its own.
 */
#include "tinted_icon_id.h"

#include <QDir>

#include "data/api/rest/path_segment.h"

namespace brelmx::ui {

namespace {
const QString kProviderUrl = QStringLiteral("image://tinted/");
const QString kIconRoot = QStringLiteral("assets/icons/");
}  // namespace

// Opaque #336699 with assets/icons/home.svg gives %23ff336699/assets%2Ficons%2Fhome.svg; HexArgb
// puts the alpha first.
QString tintedIconId(const QColor& colour, const QString& path) {
  return pathSegment(colour.name(QColor::HexArgb)) + QLatin1Char('/') + pathSegment(path);
}

QUrl tintedIconUrl(const QColor& colour, const QString& path) {
  return QUrl(kProviderUrl + tintedIconId(colour, path), QUrl::StrictMode);
}

bool parseTintedIconId(const QString& id, TintedIconRequest* request, QString* error) {
  const QStringList segments = id.split(QLatin1Char('/'));
  if (segments.size() != 2) {
    *error = QStringLiteral("tinted icon id \"%1\" is not <colour>/<path>").arg(id);
    return false;
  }
  const QString colourName = QUrl::fromPercentEncoding(segments[0].toLatin1());
  const QColor colour = QColor::fromString(colourName);
  if (!colour.isValid()) {
    *error = QStringLiteral("tinted icon id \"%1\": \"%2\" is no colour").arg(id, colourName);
    return false;
  }
  // The path must already be in its cleaned form: assets/icons/../x.svg cleans to assets/x.svg,
  // which differs, so it is refused.
  const QString path = QUrl::fromPercentEncoding(segments[1].toUtf8());
  // A path that climbs out of the icon folder, or starts anywhere else, names no icon.
  if (QDir::cleanPath(path) != path || !path.startsWith(kIconRoot)) {
    *error = QStringLiteral("tinted icon id \"%1\": \"%2\" lies outside %3").arg(id, path, kIconRoot);
    return false;
  }
  *request = {colour, path};
  return true;
}

}  // namespace brelmx::ui
