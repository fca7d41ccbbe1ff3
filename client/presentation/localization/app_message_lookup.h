#pragma once

#include <memory>

#include "core/error/message_lookup.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// The generated messages of one language behind the MessageLookup seam.
class AppMessageLookup final : public MessageLookup {
 public:
  // An unsupported language falls back to English.
  explicit AppMessageLookup(const QString& language);
  ~AppMessageLookup() override;

  std::optional<QString> message(const QString& key, const QStringList& args = {}) const override;
  QString formatNumberForLocale(const QString& localeName, const QString& digits) const override;

 private:
  std::unique_ptr<l10n::AppLocalizations> m_l10n;
};

}  // namespace brelmx
