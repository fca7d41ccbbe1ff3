#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>
#include <QString>
#include <QVariantList>

#include "presentation/localization/screen_language.h"

namespace brelmx {

class MLProvider;

// The on-device model settings: how many catalogue models are on disk, the running download,
// one card per model with its download or delete control, and the two buttons for all. Without
// an inference runtime on the machine the models are only stored: the status says so, and the
// benefits of on-device detection are not offered.
class ModelSettingsController : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("made by SecurityFeature")
  Q_PROPERTY(QString language READ language WRITE setLanguage NOTIFY changed)
  Q_PROPERTY(bool isLoading READ isLoading NOTIFY changed)
  Q_PROPERTY(bool ready READ ready NOTIFY changed)
  Q_PROPERTY(bool runtimeAvailable READ runtimeAvailable NOTIFY changed)
  Q_PROPERTY(QString statusTitle READ statusTitle NOTIFY changed)
  Q_PROPERTY(QString downloadedText READ downloadedText NOTIFY changed)
  Q_PROPERTY(bool isDownloading READ isDownloading NOTIFY changed)
  Q_PROPERTY(double progress READ progress NOTIFY changed)
  Q_PROPERTY(QString downloadingText READ downloadingText NOTIFY changed)
  Q_PROPERTY(QVariantList models READ models NOTIFY changed)

 public:
  explicit ModelSettingsController(MLProvider& provider, QObject* parent = nullptr);
  ~ModelSettingsController() override;

  QString language() const { return m_language.name(); }
  void setLanguage(const QString& language);
  bool isLoading() const;
  // At least one model is on disk and the runtime can load it.
  bool ready() const;
  bool runtimeAvailable() const;
  // "ML Ready", "Models Stored" (on disk, no runtime) or "Setup Required".
  QString statusTitle() const;
  QString downloadedText() const;
  bool isDownloading() const;
  double progress() const;
  QString downloadingText() const;
  QVariantList models() const;

  static QString modelIcon(const QString& id);

  Q_INVOKABLE void screenShown();
  Q_INVOKABLE void download(const QString& id);
  Q_INVOKABLE void remove(const QString& id);
  Q_INVOKABLE void downloadAll();
  Q_INVOKABLE void deleteAll();

 signals:
  void changed();

 private:
  MLProvider& m_provider;
  ScreenLanguage m_language;
};

}  // namespace brelmx
