#pragma once

#include <QString>
#include <optional>
#include <stdexcept>

namespace brelmx {

// A device URI that is not one, or names no device.
class MeshUriFormatError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// A parsed device URI "brelmmesh://device?id=...&model=...", printed as a QR code on each
// mesh device or built from a typed identifier.
struct BrelmMeshQrData {
  // Never empty.
  QString identifier;
  // Empty when the URI has "model" without a value.
  std::optional<QString> model;

  // Throws MeshUriFormatError. Scheme and host compare case-insensitively; query values are
  // decoded as in a form ("+" is a space); a path and further parameters are ignored.
  static BrelmMeshQrData fromQrString(const QString& text);
  // The URI of a typed identifier, which is encoded whole, so "&", "#", "+" and "%" stay part
  // of it instead of starting another parameter.
  static QString uriOfTypedIdentifier(const QString& identifier);
};

}  // namespace brelmx
