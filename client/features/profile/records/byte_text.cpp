#include "features/profile/records/byte_text.h"

namespace brelmx {

QString byteText(qint64 bytes) {
  constexpr qint64 kKb = 1024;
  constexpr qint64 kMb = kKb * 1024;
  constexpr qint64 kGb = kMb * 1024;
  const auto fixed = [](double value, int decimals) { return QString::number(value, 'f', decimals); };
  if (bytes < kKb) return QString::number(bytes) + QStringLiteral(" B");
  if (bytes < kMb) return fixed(double(bytes) / kKb, 1) + QStringLiteral(" KB");
  if (bytes < kGb) return fixed(double(bytes) / kMb, 1) + QStringLiteral(" MB");
  return fixed(double(bytes) / kGb, 2) + QStringLiteral(" GB");
}

}  // namespace brelmx
