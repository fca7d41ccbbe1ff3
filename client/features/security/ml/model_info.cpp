/*
 * Holds the fixed catalogue of downloadable models, looks entries up by id and formats their sizes
 * for display.
 */
#include "features/security/ml/model_info.h"

namespace brelmx {

QString ModelInfo::formattedSize() const {
  // Units are powers of 1024: 5242880 / 1048576 gives "5.0 MB", and 1048576 is the first size
  // shown in MB. Below that, 10000 / 1024 = 9.77 is rounded to "10 KB", while 1023 stays "1023
  // bytes".
  if (sizeBytes > 1048575) return QString::number(static_cast<double>(sizeBytes) / 1048576.0, 'f', 1) + QStringLiteral(" MB");
  if (sizeBytes < 1024) return QString::number(sizeBytes) + QStringLiteral(" bytes");
  return QString::number(static_cast<double>(sizeBytes) / 1024.0, 'f', 0) + QStringLiteral(" KB");
}

const std::vector<ModelInfo>& ModelInfo::availableModels() {
  // Built on the first call and kept until the program ends, so the references and pointers handed
  // out stay valid.
  static const std::vector<ModelInfo> models = {
      {QStringLiteral("scam_classifier"), QStringLiteral("Scam Classifier"), QStringLiteral("scam_classifier.tflite"),
       QStringLiteral("1.0.0"), 5242880, QStringLiteral("SMS/message scam detection")},
      {QStringLiteral("url_classifier"), QStringLiteral("URL Classifier"), QStringLiteral("url_classifier.tflite"),
       QStringLiteral("1.0.0"), 3145728, QStringLiteral("Malicious URL detection")},
      {QStringLiteral("app_risk"), QStringLiteral("App Risk Model"), QStringLiteral("app_risk.tflite"),
       QStringLiteral("1.0.0"), 10485760, QStringLiteral("App risk assessment")},
      {QStringLiteral("image_classifier"), QStringLiteral("Image Classifier"), QStringLiteral("image_classifier.tflite"),
       QStringLiteral("1.0.0"), 15728640, QStringLiteral("Phishing screenshot detection")},
      {QStringLiteral("intent_model"), QStringLiteral("NLP Intent Model"), QStringLiteral("intent_model.tflite"),
       QStringLiteral("1.0.0"), 20971520, QStringLiteral("Message intent extraction")},
  };
  return models;
}

// The id must match exactly, including case; an unknown one yields null, which callers have to
// check.
const ModelInfo* ModelInfo::find(const QString& id) {
  for (const ModelInfo& model : availableModels()) {
    if (model.id == id) return &model;
  }
  return nullptr;
}

}  // namespace brelmx
