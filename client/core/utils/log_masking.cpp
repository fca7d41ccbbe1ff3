#include "core/utils/log_masking.h"

#include <QRegularExpression>

namespace brelmx {

QString maskLogSecrets(const QString& text) {
  static const QRegularExpression uuid(
      QStringLiteral("\\b([0-9A-Fa-f]{8})-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{4}-[0-9A-Fa-f]{12}\\b"));
  static const QRegularExpression bearer(QStringLiteral("\\b(Bearer)\\s+[A-Za-z0-9._~+/=-]+"),
                                         QRegularExpression::CaseInsensitiveOption);
  QString masked = text;
  masked.replace(uuid, QStringLiteral("\\1-****-****-****-************"));
  masked.replace(bearer, QStringLiteral("\\1 ***"));
  return masked;
}

}  // namespace brelmx
