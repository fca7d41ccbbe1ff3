#pragma once

#include <QString>
#include <memory>

#include "presentation/localization/app_message_lookup.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

// A screen's language with both faces the support screens need: the generated messages and
// the message lookup the backend-name translations take.
class ScreenTexts {
 public:
  ScreenTexts() : m_lookup(std::make_unique<AppMessageLookup>(m_language.name())) {}

  const QString& name() const { return m_language.name(); }
  QString code() const { return m_language.code(); }
  const l10n::AppLocalizations& texts() const { return m_language.texts(); }
  const MessageLookup& lookup() const { return *m_lookup; }
  // False when nothing changed.
  bool set(const QString& language) {
    if (!m_language.set(language)) return false;
    m_lookup = std::make_unique<AppMessageLookup>(m_language.name());
    return true;
  }

 private:
  ScreenLanguage m_language;
  std::unique_ptr<AppMessageLookup> m_lookup;
};

}  // namespace brelmx
