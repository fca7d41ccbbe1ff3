#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class AppVersionProvider;
class UpdateLink;

// The forced-update sheet over every page: shown once a check requires the update and then
// for the rest of the process, even when a later check no longer asks for it.
class ForceUpdateOverlayController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by the app")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool visible READ isVisible NOTIFY changed)
  Q_PROPERTY(QString description READ description NOTIFY changed)
  Q_PROPERTY(bool showReleaseNotes READ showReleaseNotes NOTIFY changed)
  Q_PROPERTY(QString releaseNotes READ releaseNotes NOTIFY changed)
  // The "Update Now" button acts only with a link that can be opened.
  Q_PROPERTY(bool canUpdate READ canUpdate NOTIFY changed)
  Q_PROPERTY(QString versionRequired READ versionRequired NOTIFY changed)

 public:
  ForceUpdateOverlayController(AppVersionProvider& provider, const UpdateLink& link, QObject* parent = nullptr);

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool isVisible() const { return m_visible; }
  // The backend's message, else the standard text.
  QString description() const;
  bool showReleaseNotes() const;
  QString releaseNotes() const;
  bool canUpdate() const;
  QString versionRequired() const;

  Q_INVOKABLE void openStore();

 signals:
  void changed();
  // Once, when the sheet first shows.
  void shown();

 private:
  void onProviderChanged();

  AppVersionProvider& m_provider;
  const UpdateLink& m_link;
  ScreenLanguage m_language;
  bool m_visible = false;
};

}  // namespace brelmx
