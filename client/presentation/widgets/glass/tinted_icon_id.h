#pragma once

#include <QColor>
#include <QString>
#include <QUrl>

namespace brelmx::ui {

// An icon of assets/icons filled with one colour, as the "tinted" image provider draws it.
struct TintedIconRequest {
  QColor colour;
  // Relative to the resources' root, e.g. "assets/icons/home.svg".
  QString path;
};

// The provider's id: the colour (#AARRGGBB) and the path, each one percent-encoded path segment
// ("/" encoded too), so no path can pass for a colour or reach past its segment. Throws
// std::invalid_argument for an empty path, "." or "..".
QString tintedIconId(const QColor& colour, const QString& path);
QUrl tintedIconUrl(const QColor& colour, const QString& path);

// The request an id names; false with `error` saying why for an id that is not two segments, a
// colour that does not parse, or a path outside assets/icons.
bool parseTintedIconId(const QString& id, TintedIconRequest* request, QString* error);

}  // namespace brelmx::ui
