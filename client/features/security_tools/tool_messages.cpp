/*
 * Forwards message lookups to the AppMessageLookup of the current language. setLanguage() replaces
 * that inner object, so holders of a ToolMessages reference get the new language on their next
 * lookup.
 */
#include "features/security_tools/tool_messages.h"

#include "presentation/localization/app_message_lookup.h"

namespace brelmx::security_tools {

ToolMessages::ToolMessages()
    : m_language(QStringLiteral("en")), m_current(std::make_unique<AppMessageLookup>(m_language)) {}

// Defined here because unique_ptr needs the complete AppMessageLookup to delete it.
ToolMessages::~ToolMessages() = default;

void ToolMessages::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  m_current = std::make_unique<AppMessageLookup>(language);
}

std::optional<QString> ToolMessages::message(const QString& key, const QStringList& args) const {
  return m_current->message(key, args);
}

QString ToolMessages::formatNumberForLocale(const QString& localeName, const QString& digits) const {
  return m_current->formatNumberForLocale(localeName, digits);
}

}  // namespace brelmx::security_tools
