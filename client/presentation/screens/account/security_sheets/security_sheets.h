#pragma once

#include <QObject>

#include "core/utils/clock.h"

namespace brelmx {

class SecurityProvider;

// Makes the controller of each security sheet over the one security state; the view owns
// what it gets and drops it with the sheet. Their snackbars come out here, so that the
// message outlives the sheet that asked for it.
class SecuritySheets : public QObject {
  Q_OBJECT

 public:
  SecuritySheets(SecurityProvider& security, Clock& clock = Clock::current(), QObject* parent = nullptr);

  Q_INVOKABLE QObject* twoFactorSetupSheet();
  Q_INVOKABLE QObject* disableTwoFactorSheet();
  Q_INVOKABLE QObject* changePasswordSheet();
  Q_INVOKABLE QObject* activeSessionsSheet();
  Q_INVOKABLE QObject* loginActivitySheet();

 signals:
  void snackbar(const QString& message, bool isError);

 private:
  template <typename Controller>
  Controller* made(Controller* controller);

  SecurityProvider& m_security;
  Clock& m_clock;
};

}  // namespace brelmx
