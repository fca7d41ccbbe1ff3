#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/clock.h"
#include "presentation/screens/account/security_sheets/security_sheet_controller.h"

namespace brelmx {

// The login-activity sheet: the account's recent sign-in events, loaded afresh when it opens.
class LoginActivitySheetController : public SecuritySheetController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecuritySheets")
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(QVariantList events READ events NOTIFY changed)

 public:
  LoginActivitySheetController(SecurityProvider& security, Clock& clock = Clock::current(),
                               QObject* parent = nullptr);

  bool isLoading() const;
  // One entry per event in the provider's order: success, title, date, method ("via …" or
  // empty), failure (shown for failed events only), deviceIcon, device, address, location.
  QVariantList events() const;

  void opened() override;

 private:
  Clock& m_clock;
};

}  // namespace brelmx
