#pragma once

#include <QCoroTask>
#include <QObject>
#include <QString>
#include <optional>

namespace brelmx {

// The desktop's notification pop-ups. Failures throw std::exception with a text that says
// what failed. Everything runs on the UI thread.
class DesktopNotifications : public QObject {
  Q_OBJECT

 public:
  using QObject::QObject;

  // Called once before show(); `defaultActionLabel` names the action that opens a notification.
  virtual QCoro::Task<void> initialize(QString defaultActionLabel) = 0;
  // Shows notification `id`; an id still on screen is replaced. `payload` comes back with
  // activated() when the user opens it.
  virtual QCoro::Task<void> show(int id, QString title, QString body, std::optional<QString> payload) = 0;

 signals:
  // The user opened a notification shown by show(); its payload, empty for none.
  void activated(const QString& payload);
};

}  // namespace brelmx
