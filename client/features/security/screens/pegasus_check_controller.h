#pragma once

#include <QCoroTask>
#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "features/security/screens/pegasus_check_values.h"
#include "core/utils/clock.h"
#include "core/utils/lifetime.h"
#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppSecurityProvider;

// The Pegasus check's run: five timed steps on the client's clock, then one check of the fixed
// sample profile through the provider. Every run is a demonstration on sample data: nothing on
// this machine is inspected, and the screen says so. Destroying the controller ends the run;
// during the steps nothing has been sent yet and nothing will be.
class PegasusCheckController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(bool isScanning READ isScanning NOTIFY changed)
  Q_PROPERTY(int scanProgress READ scanProgress NOTIFY changed)
  Q_PROPERTY(QString scanStatusKey READ scanStatusKey NOTIFY changed)
  Q_PROPERTY(bool isDemonstration READ isDemonstration CONSTANT)
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(QString heroState READ heroState NOTIFY changed)
  Q_PROPERTY(brelmx::PegasusView result READ result NOTIFY changed)
  Q_PROPERTY(QVariantList steps READ steps NOTIFY changed)

 public:
  static constexpr std::chrono::milliseconds kStepDelay{800};
  static constexpr std::chrono::milliseconds kCompleteHold{500};

  PegasusCheckController(AppSecurityProvider& provider, Clock& clock, QObject* parent = nullptr);
  ~PegasusCheckController() override;

  bool isScanning() const { return m_isScanning; }
  int scanProgress() const { return m_scanProgress; }
  // The message key of the status line.
  const QString& scanStatusKey() const { return m_scanStatusKey; }
  bool isDemonstration() const { return true; }

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  // "scanning", "none", "detected" or "clean" (clean for the sample profile, never this machine).
  QString heroState() const;
  // The provider's verdict as the results card shows it.
  PegasusView result() const;
  // The scanning card's five rows: the label and whether its step is done.
  QVariantList steps() const;

  // Starts a run unless one is in progress; does not wait for it.
  Q_INVOKABLE void startScan();
  Q_INVOKABLE void copy(const QString& text);
  // A number in the language's digits.
  Q_INVOKABLE QString number(int value) const;

 signals:
  void changed();
  void messageShown(const QString& message);

 private:
  QCoro::Task<void> run();

  AppSecurityProvider& m_provider;
  Clock& m_clock;
  bool m_isScanning = false;
  int m_scanProgress = 0;
  QString m_scanStatusKey;
  ScreenLanguage m_language;
  Lifetime m_lifetime;
};

}  // namespace brelmx
