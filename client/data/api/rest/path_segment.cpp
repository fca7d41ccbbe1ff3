#include "data/api/rest/path_segment.h"

#include <QUrl>
#include <stdexcept>

namespace brelmx {

QString pathSegment(const QString& id) {
  if (id.isEmpty() || id == QLatin1String(".") || id == QLatin1String("..")) {
    throw std::invalid_argument("identifier \"" + id.toStdString() + "\" cannot be a path segment");
  }
  return QString::fromLatin1(QUrl::toPercentEncoding(id));
}

QString idPathSegment(const QString& id) {
  if (id.contains(QLatin1Char('/')) || id.contains(QLatin1Char('?'))) {
    throw std::invalid_argument("identifier \"" + id.toStdString() + "\" holds a path separator");
  }
  return pathSegment(id);
}

QString encodedQueryValue(const QString& text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); }

}  // namespace brelmx
