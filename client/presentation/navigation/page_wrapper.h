#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <memory>

#include "presentation/providers/app_version_provider.h"
#include "presentation/widgets/update/force_update_overlay_controller.h"
#include "presentation/widgets/update/soft_update_banner_controller.h"
#include "presentation/widgets/update/update_link.h"

namespace brelmx {

class AppNavigator;
class LanguageProvider;
class RestApiClient;

// What the root view lays around every page: the direction of the interface language, the
// tray's texts in that language, the forced-update sheet above every route and the
// recommended-update banner below it, both over the one app-version provider. Once the forced sheet shows, the navigator refuses every pop.
class PageWrapper : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by AppShell")
  Q_PROPERTY(bool rightToLeft READ rightToLeft NOTIFY directionChanged)
  // The room the update banner takes at the top of the window, which pages keep clear; the
  // root view writes it.
  Q_PROPERTY(qreal topInset READ topInset WRITE setTopInset NOTIFY topInsetChanged)
  Q_PROPERTY(AppVersionProvider* appVersion READ appVersion CONSTANT)
  Q_PROPERTY(brelmx::ForceUpdateOverlayController* forceUpdate READ forceUpdate CONSTANT)
  Q_PROPERTY(brelmx::SoftUpdateBannerController* softUpdate READ softUpdate CONSTANT)

 public:
  // Without a REST client the version is never asked and neither prompt shows.
  PageWrapper(LanguageProvider& language, RestApiClient* client, AppNavigator& navigator,
              UpdateLink::Opener openLink = {}, Clock& clock = Clock::current(), QObject* parent = nullptr);
  ~PageWrapper() override;

  // The direction of the table language with the interface language's code: "zh_TW" reads as
  // "zh"; left to right when the table has none.
  bool rightToLeft() const;
  qreal topInset() const { return m_topInset; }
  void setTopInset(qreal inset);
  AppVersionProvider* appVersion() { return &m_appVersion; }
  ForceUpdateOverlayController* forceUpdate() { return &m_forceUpdate; }
  SoftUpdateBannerController* softUpdate() { return &m_softUpdate; }

  // With the first frame: the first version check, then one every six hours.
  void start();

 signals:
  void directionChanged();
  void topInsetChanged();

 private:
  // The tray's menu in the interface language.
  void syncTrayTexts();

  LanguageProvider& m_language;
  UpdateLink m_link;
  AppVersionProvider m_appVersion;
  ForceUpdateOverlayController m_forceUpdate;
  SoftUpdateBannerController m_softUpdate;
  qreal m_topInset = 0;
  bool m_started = false;
};

}  // namespace brelmx
