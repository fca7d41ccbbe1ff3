#pragma once

#include <QObject>
#include <QPointer>

#include "core/utils/logger.h"
#include "features/support/support_provider.h"

namespace brelmx {


// Where the main shell's chat bar sends: the assistant's conversation, once a chat screen has
// named the provider that holds it (the shell's assistant page does so when it is made).
class AssistantChatBar : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  void attach(SupportProvider& provider) { m_provider = &provider; }
  Q_INVOKABLE void sendAIMessage(const QString& text);

 private:
  QPointer<SupportProvider> m_provider;
  Logger m_log{QStringLiteral("Assistant")};
};

}  // namespace brelmx
