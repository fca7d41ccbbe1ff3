#pragma once

#include <QString>
#include <QStringList>
#include <optional>

namespace brelmx {

// The seam to the localised messages: the generated AppLocalizations sit behind it in the
// app, a table of English patterns in tests.
class MessageLookup {
 public:
  virtual ~MessageLookup() = default;

  // The message of `key` with its arguments filled in; nothing for a key it does not know.
  virtual std::optional<QString> message(const QString& key, const QStringList& args = {}) const = 0;
  // `digits` (ASCII) written in the digits of the locale `localeName`.
  virtual QString formatNumberForLocale(const QString& localeName, const QString& digits) const = 0;
};

}  // namespace brelmx
