/*
 * Presents the state of MLProvider as texts, flags and card rows for the settings screen, and
 * passes the screen's actions back to it. The controller keeps no copy of the model state: the
 * getters ask the provider on each read, and only the language is held here. A single changed
 * signal, relayed from the provider or raised by a new language, makes bound properties read
 * again. The actions return nothing, so their effect reaches the screen through that same signal.
 */
#include "features/security/screens/model_settings_controller.h"

#include "app_localizations.h"
#include "features/security/ml/ml_provider.h"
#include "features/security/ml/model_info.h"
#include "features/security/screens/model_card.h"
#include "rtl_helper.h"

namespace brelmx {

ModelSettingsController::ModelSettingsController(MLProvider& provider, QObject* parent)
    : QObject(parent), m_provider(provider) {
  // The provider is held by reference, so it has to outlive this controller.
  connect(&provider, &MLProvider::changed, this, &ModelSettingsController::changed);
}

ModelSettingsController::~ModelSettingsController() = default;

void ModelSettingsController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool ModelSettingsController::isLoading() const { return m_provider.isLoading(); }

bool ModelSettingsController::ready() const { return m_provider.downloadedCount() > 0 && runtimeAvailable(); }

bool ModelSettingsController::runtimeAvailable() const { return m_provider.runtimeAvailable(); }

QString ModelSettingsController::statusTitle() const {
  const l10n::AppLocalizations& texts = m_language.texts();
  // The order matters: once ready() has failed, a count above zero can only mean that the runtime
  // is missing. Two stored models without a runtime therefore give the stored title, and none at
  // all gives the setup title.
  if (ready()) return texts.mlSettingsMlReady();
  if (m_provider.downloadedCount() > 0) return texts.mlSettingsModelsStored();
  return texts.mlSettingsSetupRequired();
}

QString ModelSettingsController::downloadedText() const {
  return m_language.texts().mlSettingsModelsDownloaded(m_provider.downloadedCount(),
                                                       qint64(ModelInfo::availableModels().size()));
}

bool ModelSettingsController::isDownloading() const { return m_provider.isDownloading(); }

double ModelSettingsController::progress() const { return m_provider.downloadProgress(); }

QString ModelSettingsController::downloadingText() const {
  // The cast cuts the fraction off, so 0.756 shows as 75 and 100 appears only once progress
  // reaches 1.
  const int percent = int(m_provider.downloadProgress() * 100);
  return m_language.texts().mlSettingsDownloading(m_provider.currentDownload().value_or(QString()),
                                                  ui::RtlHelper::formatNumber(m_language.code(), QVariant(percent)));
}

QString ModelSettingsController::modelIcon(const QString& id) {
  if (id == QLatin1String("scam_classifier")) return QStringLiteral("chat_round");
  if (id == QLatin1String("url_classifier")) return QStringLiteral("link");
  if (id == QLatin1String("app_risk")) return QStringLiteral("widget");
  if (id == QLatin1String("image_classifier")) return QStringLiteral("monitor");
  if (id == QLatin1String("intent_model")) return QStringLiteral("dna");
  // An id without its own icon still gets a usable one, so a new catalogue model needs no change
  // here.
  return QStringLiteral("server");
}

QVariantList ModelSettingsController::models() const {
  const auto& status = m_provider.downloadStatus();
  const auto& current = m_provider.currentDownload();
  QVariantList list;
  for (const ModelInfo& model : ModelInfo::availableModels()) {
    // A model with no entry in the status map counts as not downloaded; the end test below must
    // come before the entry is read.
    const auto found = status.find(model.id);
    // The provider reports one progress value, which belongs to the current download alone. At 0.4
    // that model's card gets 0.4 and the others get 0.
    const bool downloading = current && *current == model.id;
    list.append(QVariant::fromValue(ModelCardView{
        model.id, model.name, model.description,
        QStringLiteral("Size: ") + model.formattedSize() + QStringLiteral(" • v") + model.version, modelIcon(model.id),
        found != status.end() && found->second, downloading, downloading ? m_provider.downloadProgress() : 0.0}));
  }
  return list;
}

void ModelSettingsController::screenShown() { m_provider.initialize(); }

void ModelSettingsController::download(const QString& id) { m_provider.downloadModel(id); }

void ModelSettingsController::remove(const QString& id) { m_provider.deleteModel(id); }

void ModelSettingsController::downloadAll() { m_provider.downloadAllModels(); }

void ModelSettingsController::deleteAll() { m_provider.deleteAllModels(); }

}  // namespace brelmx
