#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>
#include <memory>

namespace brelmx {

class BrelmAIStateProvider;
class SupportProvider;

// The assistant screens' entry from QML. The AI chat is the support area's conversation, so
// the screens hand in the support area's singleton, whose provider holds it.
class AssistantFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(AssistantFeature)
  QML_SINGLETON

 public:
  // The root-view part that takes the main shell's chat bar messages.
  static constexpr const char* kName = "Assistant";

  explicit AssistantFeature(QObject* parent = nullptr);
  ~AssistantFeature() override;

  // Null without a shell or the support singleton.
  Q_INVOKABLE QObject* createChat(QObject* shell, QObject* support, QObject* screen, bool embedded);
  // Over the process-wide live chat service; it follows the window's return to the front.
  Q_INVOKABLE QObject* createLiveChat(QObject* shell, QObject* support, QObject* screen);
  // The on-device assistant's privacy page, over its state provider (made on first use).
  Q_INVOKABLE QObject* createPrivacy(QObject* screen);

  static void joinStartup();

 private:
  static SupportProvider* providerOf(QObject* shell, QObject* support);

  std::unique_ptr<BrelmAIStateProvider> m_brelmAi;
};

}  // namespace brelmx
