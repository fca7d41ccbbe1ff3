/*
 * Builds the controllers behind the security sheets and passes their snackbar messages on through
 * one signal. The factory methods share one security state, and go through made, which wires the
 * signal before the view gets the controller.
 */
#include "presentation/screens/account/security_sheets/security_sheets.h"

#include "presentation/screens/account/security_sheets/active_sessions_sheet_controller.h"
#include "presentation/screens/account/security_sheets/change_password_sheet_controller.h"
#include "presentation/screens/account/security_sheets/disable_two_factor_sheet_controller.h"
#include "presentation/screens/account/security_sheets/login_activity_sheet_controller.h"
#include "presentation/screens/account/security_sheets/two_factor_setup_sheet_controller.h"

namespace brelmx {

// Both are held by reference, so the security state and the clock must outlive this object and the
// controllers made from it.
SecuritySheets::SecuritySheets(SecurityProvider& security, Clock& clock, QObject* parent)
    : QObject(parent), m_security(security), m_clock(clock) {}

// Keeps the concrete type while connecting through the base class, whose signal the sheet
// controllers inherit.
template <typename Controller>
Controller* SecuritySheets::made(Controller* controller) {
  connect(controller, &SecuritySheetController::snackbar, this, &SecuritySheets::snackbar);
  return controller;
}

// A call makes a new controller, so a reopened sheet starts from fresh state.
QObject* SecuritySheets::twoFactorSetupSheet() { return made(new TwoFactorSetupSheetController(m_security)); }
QObject* SecuritySheets::disableTwoFactorSheet() { return made(new DisableTwoFactorSheetController(m_security)); }
QObject* SecuritySheets::changePasswordSheet() { return made(new ChangePasswordSheetController(m_security)); }
QObject* SecuritySheets::activeSessionsSheet() { return made(new ActiveSessionsSheetController(m_security, m_clock)); }
QObject* SecuritySheets::loginActivitySheet() { return made(new LoginActivitySheetController(m_security, m_clock)); }

}  // namespace brelmx
