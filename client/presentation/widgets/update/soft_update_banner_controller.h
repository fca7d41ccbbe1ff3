#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppVersionProvider;
class UpdateLink;

// The recommended-update banner across the top of every page. A dismissal lasts for the
// process only: the next start shows the banner again while the backend still recommends it.
class SoftUpdateBannerController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the app")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
  Q_PROPERTY(QString text READ text NOTIFY changed)
  Q_PROPERTY(bool showUpdateButton READ showUpdateButton NOTIFY changed)
  // The room kept above the pages until the strip has been measured.
  Q_PROPERTY(int unmeasuredReserve READ unmeasuredReserve NOTIFY changed)

 public:
  static constexpr int kReserveWithButton = 52;
  static constexpr int kReserveWithoutButton = 40;

  SoftUpdateBannerController(AppVersionProvider& provider, const UpdateLink& link, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool isVisible() const;
  // The backend's message, else the version on offer.
  QString text() const;
  bool showUpdateButton() const;
  int unmeasuredReserve() const { return showUpdateButton() ? kReserveWithButton : kReserveWithoutButton; }

  Q_INVOKABLE void openStore();
  // The close icon, once the strip has slid away.
  Q_INVOKABLE void dismiss();

 signals:
  void changed();

 private:
  AppVersionProvider& m_provider;
  const UpdateLink& m_link;
  ScreenLanguage m_language;
  bool m_dismissed = false;
};

}  // namespace brelmx
