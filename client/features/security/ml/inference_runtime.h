#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace brelmx {

// A loaded model's interpreter; released with the object.
class InferenceInterpreter {
 public:
  virtual ~InferenceInterpreter() = default;
};

// The on-device inference runtime: creates an interpreter from model bytes. Without a runtime
// on the machine it is unavailable and every classifier keeps its heuristic fallback.
class IInferenceRuntime {
 public:
  virtual ~IInferenceRuntime() = default;

  virtual bool isAvailable() const = 0;
  // Why the runtime is unavailable ("" when it is available).
  virtual QString unavailableReason() const = 0;
  // Throws std::runtime_error when the bytes are no model the runtime can load.
  virtual std::unique_ptr<InferenceInterpreter> createInterpreter(const QByteArray& modelBytes) = 0;
};

}  // namespace brelmx
