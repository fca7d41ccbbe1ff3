/*
 * Forwards the chat bar's text to the attached provider; before one is attached, or once it is
 * destroyed, the text is dropped with a warning.
 */
#include "features/assistant/assistant_chat_bar.h"

#include "features/support/support_provider.h"

namespace brelmx {

void AssistantChatBar::sendAIMessage(const QString& text) {
  if (!m_provider) {
    m_log.warning(QStringLiteral("No assistant conversation to take the chat bar's message yet"));
    return;
  }
  m_provider->sendAIMessage(text);
}

}  // namespace brelmx
