#pragma once

#include "features/security/ml/inference_runtime.h"

namespace brelmx {

// TensorFlow Lite through its C library, loaded at run time (it is not packaged for every
// distribution). Only model creation, interpreter creation, tensor allocation and deletion are
// used. Model bytes without the TFLite file identifier never reach the library.
class TfliteRuntime final : public IInferenceRuntime {
 public:
  // `libraryName` is what dlopen looks for.
  explicit TfliteRuntime(const char* libraryName = "libtensorflowlite_c.so");
  ~TfliteRuntime() override;
  TfliteRuntime(const TfliteRuntime&) = delete;
  TfliteRuntime& operator=(const TfliteRuntime&) = delete;

  bool isAvailable() const override { return m_api != nullptr; }
  QString unavailableReason() const override { return m_reason; }
  std::unique_ptr<InferenceInterpreter> createInterpreter(const QByteArray& modelBytes) override;

  static bool hasTfliteIdentifier(const QByteArray& bytes);

 private:
  struct Api;
  void* m_library = nullptr;
  std::unique_ptr<Api> m_api;
  QString m_reason;
};

}  // namespace brelmx
