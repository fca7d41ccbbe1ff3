#pragma once

#include <QtQml/qqmlregistration.h>
#include <QObject>

#include "features/profile/screens/profile_screen_controller.h"
#include "features/profile/statistics/statistics_screen_controller.h"
#include "features/profile/services/services_screen_controller.h"
#include "features/support/support_feature.h"
#include "presentation/navigation/app_shell.h"

namespace brelmx {

// The profile screen's entry from QML: it makes the screen's controller over the one
// ProfileProvider that the root view holds as this feature's part.
class ProfileFeature : public QObject {
  Q_OBJECT
  QML_NAMED_ELEMENT(ProfileFeature)
  QML_SINGLETON

 public:
  static constexpr const char* kName = "Profile";

  explicit ProfileFeature(QObject* parent = nullptr) : QObject(parent) {}

  // Null when the shell holds no provider (no REST client at start-up).
  Q_INVOKABLE brelmx::ProfileScreenController* createController(brelmx::AppShell* shell, QObject* screen, int initialTab);
  // The statistics screen's controller over the shell's connection; null without one.
  Q_INVOKABLE brelmx::StatisticsScreenController* createStatisticsController(brelmx::AppShell* shell, QObject* screen);
  // The services page over the shell's connection, Smart DNS and mesh, and the assistant of the
  // support area's singleton `support`.
  Q_INVOKABLE brelmx::ServicesScreenController* createServicesController(brelmx::AppShell* shell, brelmx::SupportFeature* support,
                                                                          QObject* screen);

  // Joins the start-up: the provider lives as long as the root view.
  static void joinStartup();
};

}  // namespace brelmx
