#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <functional>

namespace brelmx {

// The "/achievements" screen only forwards: after its first frame it asks for the wallet's
// rewards page and closes itself when there is a page to go back to.
class AchievementsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AdsFeature")

 public:
  struct Actions {
    std::function<void()> goToRewards;
    // Pops the screen; false when nothing is below it (the screen then stays).
    std::function<bool()> pop;
  };

  explicit AchievementsController(Actions actions, QObject* parent = nullptr)
      : QObject(parent), m_actions(std::move(actions)) {}

  // Hands over to the rewards page and pops, after the call returns.
  Q_INVOKABLE void screenShown();

 private:
  Actions m_actions;
};

}  // namespace brelmx
