#include "data/models/plan_name.h"

#include <QRegularExpression>
#include <QStringList>

namespace brelmx {

QString toDisplayName(const QString& name) {
  const QString lower = name.toLower();
  if (lower == QLatin1String("token_based_group") || lower == QLatin1String("token_based") ||
      lower == QLatin1String("free") || lower == QLatin1String("free_plan")) {
    return QStringLiteral("Free Plan");
  }
  static const QRegularExpression separators(QStringLiteral("[_-]"));
  QStringList pieces = name.split(separators);
  for (QString& piece : pieces) {
    if (!piece.isEmpty()) piece = piece.left(1).toUpper() + piece.mid(1).toLower();
  }
  return pieces.join(QLatin1Char(' ')).trimmed();
}

}  // namespace brelmx
