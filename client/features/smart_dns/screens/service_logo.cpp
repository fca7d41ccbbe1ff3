/*
 * Settles what a logo tile draws from an optional icon and a name: of() resolves the address
 * through iconUrl(), and whether an address came out decides the kind.
 */
#include "features/smart_dns/screens/service_logo.h"

namespace brelmx {

QString ServiceLogo::iconUrl(const std::optional<QString>& icon, const QString& origin) {
  if (!icon || icon->isEmpty()) return {};
  if (icon->startsWith(QLatin1String("http://")) || icon->startsWith(QLatin1String("https://"))) return *icon;
  if (icon->startsWith(QLatin1Char('/'))) return origin + *icon;
  return origin + QLatin1Char('/') + *icon;
}

ServiceLogo ServiceLogo::of(const std::optional<QString>& icon, const QString& name, const QString& origin) {
  ServiceLogo logo;
  logo.letter = name.isEmpty() ? QStringLiteral("?") : name.left(1).toUpper();
  logo.url = iconUrl(icon, origin);
  if (!logo.url.isEmpty()) {
    logo.kind = Kind::image;
    // Only the end of the address counts, in either case, so "/img/a.SVG" is an SVG.
    logo.svg = logo.url.toLower().endsWith(QLatin1String(".svg"));
  } else {
    // An icon that is present but empty gives the blank tile, a missing one the letter.
    logo.kind = icon ? Kind::empty : Kind::letter;
  }
  return logo;
}

bool ServiceLogo::showsDescription(const std::optional<QString>& description) {
  return description && !description->isEmpty() && *description != QLatin1String("false") &&
         *description != QLatin1String("true") && !description->contains(QLatin1String("false false"));
}

}  // namespace brelmx
