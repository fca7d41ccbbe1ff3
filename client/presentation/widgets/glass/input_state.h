#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace brelmx::ui {

// What a text input shows beyond focus: `InputState.error: true` gives it the theme's error
// border. Attached, so a screen's field keeps the toolkit's own type.
class InputState : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("attached to text inputs")
  // Qualified so the generated type description names the attached type the tools can find.
  QML_ATTACHED(brelmx::ui::InputState)
  Q_PROPERTY(bool error READ error WRITE setError NOTIFY errorChanged)

 public:
  explicit InputState(QObject* parent = nullptr);
  static InputState* qmlAttachedProperties(QObject* object);

  bool error() const { return m_error; }
  void setError(bool error);

 signals:
  void errorChanged();

 private:
  bool m_error = false;
};

}  // namespace brelmx::ui
