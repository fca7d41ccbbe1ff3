/*
 * Gives the sheets their texts, snackbars and close requests, and repeats the provider's `changed`
 * as their own.
 */
#include "presentation/screens/account/security_sheets/security_sheet_controller.h"

#include "core/error/error_localizer.h"
#include "presentation/providers/security_provider.h"

namespace brelmx {

// m_messages is built from m_language, so m_language has to stay declared before it.
SecuritySheetController::SecuritySheetController(SecurityProvider& security, QObject* parent)
    : QObject(parent), m_security(security), m_messages(std::make_unique<AppMessageLookup>(m_language)) {
  connect(&m_security, &SecurityProvider::changed, this, &SecuritySheetController::changed);
}

SecuritySheetController::~SecuritySheetController() = default;

void SecuritySheetController::setLanguage(const QString& language) {
  if (language == m_language) return;
  m_language = language;
  // Messages are chosen by the part before the underscore: "pt_BR" gives "pt", while m_language
  // keeps the full code.
  m_messages = std::make_unique<AppMessageLookup>(language.section(QLatin1Char('_'), 0, 0));
  emit changed();
}

QString SecuritySheetController::text(const char* key) const {
  // A key without a message is shown as itself.
  return m_messages->message(QString::fromLatin1(key)).value_or(QString::fromLatin1(key));
}

QString SecuritySheetController::errorText(const char* fallbackKey) const {
  if (m_security.error()) return localizeErrorKey(*m_messages, m_security.error());
  return text(fallbackKey);
}

void SecuritySheetController::showSnackBar(const QString& message, bool isError) {
  if (m_shown) emit snackbar(message, isError);
}

// Only a request: m_shown stays true until closed() is called.
void SecuritySheetController::closeSheet(const QVariant& result) {
  if (m_shown) emit closeRequested(result);
}

}  // namespace brelmx
