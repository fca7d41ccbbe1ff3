#pragma once

#include <QtQml/qqmlregistration.h>
#include <QVariantList>

#include "core/utils/clock.h"
#include "presentation/screens/account/security_sheets/security_sheet_controller.h"

namespace brelmx {

// The active-sessions sheet: the devices signed into the account, loaded afresh when the
// sheet opens, with one-tap revocation of every device but this one.
class ActiveSessionsSheetController : public SecuritySheetController {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecuritySheets")
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(QVariantList sessions READ sessions NOTIFY changed)

 public:
  ActiveSessionsSheetController(SecurityProvider& security, Clock& clock = Clock::current(),
                                QObject* parent = nullptr);

  bool isLoading() const;
  // One entry per session in the provider's order: id, name, icon, detail, date, isCurrent,
  // highlighted (active or current) and canRevoke.
  QVariantList sessions() const;

  void opened() override;
  // At once, without confirmation; the list shows the outcome.
  Q_INVOKABLE void revoke(const QString& id);

 private:
  Clock& m_clock;
};

}  // namespace brelmx
