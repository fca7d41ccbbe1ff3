#pragma once

#include <QString>
#include <optional>

namespace brelmx {

// What a service's logo tile shows: a picture from an address (SVG or raster), the first
// letter of the name, or an empty tinted tile.
struct ServiceLogo {
  enum class Kind { image, letter, empty };
  Kind kind = Kind::letter;
  QString url;
  bool svg = false;
  // The upper-cased first character of the name, "?" for an empty one; shown while the
  // picture loads and when a raster one fails.
  QString letter;

  // `origin` is the production backend's origin, which paths are taken against.
  static ServiceLogo of(const std::optional<QString>& icon, const QString& name, const QString& origin);
  // The address of an icon: as it is when absolute, else after the origin; empty for none.
  static QString iconUrl(const std::optional<QString>& icon, const QString& origin);
  // A description is shown unless it is empty, "false", "true" or holds "false false".
  static bool showsDescription(const std::optional<QString>& description);
};

}  // namespace brelmx
