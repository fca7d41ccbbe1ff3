#pragma once

#include <QCoroTask>
#include <QObject>
#include <functional>

namespace brelmx {

class PasskeyUpgradeSheetController;

// Opens the passkey offer and owns the process-wide flag `nudgeActive`, true exactly while a
// sheet opened here is up (the onboarding coach marks wait on it).
class PasskeyUpgradeSheet : public QObject {
  Q_OBJECT
  Q_PROPERTY(bool nudgeActive READ nudgeActive NOTIFY nudgeActiveChanged)

 public:
  static PasskeyUpgradeSheet& instance();

  bool nudgeActive() const { return m_nudgeActive; }

  // `open` makes the view show a sheet and gives its controller, or null when it cannot. Waits
  // until the sheet has gone; true after a registration, false for every other way it closed.
  // A sheet that could not be opened fails with std::runtime_error.
  static QCoro::Task<bool> show(std::function<PasskeyUpgradeSheetController*()> open);

 signals:
  void nudgeActiveChanged();

 private:
  void setNudgeActive(bool active);

  bool m_nudgeActive = false;
};

}  // namespace brelmx
