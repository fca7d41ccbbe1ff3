/*
 * Turns one model asset into an interpreter: the bytes come from a reader function and the runtime
 * builds the interpreter from them. The loading step reports each obstacle as an exception, and
 * the public entry point absorbs it, so a holder whose first load fails simply keeps a null
 * m_interpreter.
 */
#include "features/security/ml/base_ml_model.h"

#include <QFile>
#include <stdexcept>

#include "core/utils/console.h"

namespace brelmx {

BaseMLModel::BaseMLModel(QString modelPath, QString logTag)
    : m_modelPath(std::move(modelPath)), m_logTag(std::move(logTag)) {}

BaseMLModel::~BaseMLModel() = default;

std::optional<QByteArray> BaseMLModel::clientAsset(const QString& path) {
  QFile file(QStringLiteral(":/") + path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  return file.readAll();
}

void BaseMLModel::load(IInferenceRuntime& runtime, const AssetReader& assets) {
  try {
    // An empty reader counts as a missing asset; calling an empty std::function would throw
    // std::bad_function_call and hide that reason.
    const std::optional<QByteArray> bytes = assets ? assets(m_modelPath) : std::nullopt;
    if (!bytes) throw std::runtime_error("the asset is missing");
    if (!runtime.isAvailable()) throw std::runtime_error(runtime.unavailableReason().toStdString());
    // Assigned only once the runtime has succeeded, so a throw here leaves m_interpreter as it
    // was.
    m_interpreter = runtime.createInterpreter(*bytes);
  } catch (const std::exception& e) {
    printConsoleLine(QStringLiteral("Failed to load model %1: %2").arg(m_modelPath, QString::fromUtf8(e.what())));
    throw;
  }
}

void BaseMLModel::initialize(IInferenceRuntime& runtime, const AssetReader& assets) {
  try {
    load(runtime, assets);
    printConsoleLine(m_logTag + QStringLiteral(": TFLite model loaded"));
  } catch (const std::exception&) {
    printConsoleLine(m_logTag + QStringLiteral(": Using heuristic fallback (model not available)"));
  }
}

}  // namespace brelmx
