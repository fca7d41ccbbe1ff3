#pragma once

#include <QByteArray>
#include <QString>
#include <functional>
#include <memory>
#include <optional>

#include "features/security/ml/inference_runtime.h"

namespace brelmx {

// One on-device model read from the client's own assets into an interpreter. Nothing runs a
// model yet: a holder is loaded and released, and without its model the classifier keeps its
// heuristic fallback.
class BaseMLModel {
 public:
  // The bytes of a client asset, none when it is missing.
  using AssetReader = std::function<std::optional<QByteArray>(const QString& path)>;

  virtual ~BaseMLModel();
  BaseMLModel(const BaseMLModel&) = delete;
  BaseMLModel& operator=(const BaseMLModel&) = delete;

  const QString& modelPath() const { return m_modelPath; }
  bool isLoaded() const { return m_interpreter != nullptr; }

  // Never fails: a model that cannot be loaded leaves the holder on its fallback.
  void initialize(IInferenceRuntime& runtime, const AssetReader& assets);
  void dispose() { m_interpreter.reset(); }

  // The assets compiled into the client (":/" + path).
  static std::optional<QByteArray> clientAsset(const QString& path);

 protected:
  BaseMLModel(QString modelPath, QString logTag);

 private:
  // Throws with the reason when the asset is missing or no model the runtime loads.
  void load(IInferenceRuntime& runtime, const AssetReader& assets);

  QString m_modelPath;
  QString m_logTag;
  std::unique_ptr<InferenceInterpreter> m_interpreter;
};

}  // namespace brelmx
