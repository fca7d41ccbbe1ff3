#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The security screens' shared ways of writing figures and ages.
class SecurityFormat {
 public:
  SecurityFormat() = delete;

  // 999 → "999", 1,500 → "1.5K", 2,345,678 → "2.3M", in the language's digits.
  static QString compactCount(const QString& languageCode, qint64 count);
  // "Just now", "5m ago", "3h ago", "2d ago"; with `weeks`, seven days and more read "1w ago".
  // A time in the future reads "Just now".
  static QString timeAgo(const l10n::AppLocalizations& texts, const QDateTime& from, const QDateTime& now, bool weeks);
  // The first 40 characters and "..." when the text is longer.
  static QString shortened(const QString& text, int length = 40);
  // The texts as a list QML reads; at most `limit` of them when it is not negative.
  static QVariantList textList(const QStringList& texts, qsizetype limit = -1);
};

}  // namespace brelmx
