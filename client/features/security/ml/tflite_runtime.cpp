/*
 * Loads the TensorFlow Lite C library at run time, looks up five functions in it and uses them to
 * turn model bytes into an interpreter with its tensors allocated. A failed load does not throw:
 * the constructor records a reason and leaves the function table null, which createInterpreter
 * tests before it makes a call. The interpreters keep a function pointer into the library that the
 * runtime's destructor unloads, so they have to be destroyed before the runtime.
 */
#include "features/security/ml/tflite_runtime.h"

#include <dlfcn.h>

#include <stdexcept>

namespace brelmx {

// The few entry points of the C library, by the names it exports; the types are opaque.
struct TfliteRuntime::Api {
  // dlsym checks no types, so these signatures must match the library's C declarations exactly.
  void* (*modelCreate)(const void* data, size_t size);
  void (*modelDelete)(void* model);
  void* (*interpreterCreate)(const void* model, const void* options);
  void (*interpreterDelete)(void* interpreter);
  int (*allocateTensors)(void* interpreter);
};

namespace {

// The destructor body runs before the members are destroyed, so the interpreter is released while
// its bytes still exist.
class TfliteInterpreter final : public InferenceInterpreter {
 public:
  TfliteInterpreter(void* interpreter, void (*release)(void*), QByteArray bytes)
      : m_interpreter(interpreter), m_release(release), m_bytes(std::move(bytes)) {}
  ~TfliteInterpreter() override { m_release(m_interpreter); }

 private:
  void* m_interpreter;
  void (*m_release)(void*);
  // The model's buffer must outlive the interpreter.
  QByteArray m_bytes;
};

template <typename F>
bool bind(void* library, const char* name, F& target) {
  target = reinterpret_cast<F>(dlsym(library, name));
  return target != nullptr;
}

}  // namespace

TfliteRuntime::TfliteRuntime(const char* libraryName) {
  m_library = dlopen(libraryName, RTLD_NOW | RTLD_LOCAL);
  if (!m_library) {
    m_reason = QStringLiteral("unavailable: ") + QString::fromUtf8(dlerror());
    return;
  }
  auto api = std::make_unique<Api>();
  // The table is kept only when it is complete; on a failure the library stays open until the
  // destructor.
  if (!bind(m_library, "TfLiteModelCreate", api->modelCreate) || !bind(m_library, "TfLiteModelDelete", api->modelDelete) ||
      !bind(m_library, "TfLiteInterpreterCreate", api->interpreterCreate) ||
      !bind(m_library, "TfLiteInterpreterDelete", api->interpreterDelete) ||
      !bind(m_library, "TfLiteInterpreterAllocateTensors", api->allocateTensors)) {
    m_reason = QStringLiteral("unavailable: the library lacks an entry point");
    return;
  }
  m_api = std::move(api);
}

TfliteRuntime::~TfliteRuntime() {
  if (m_library) dlclose(m_library);
}

// The identifier occupies bytes 4 to 7, hence the minimum of 8.
bool TfliteRuntime::hasTfliteIdentifier(const QByteArray& bytes) { return bytes.size() >= 8 && bytes.mid(4, 4) == "TFL3"; }

std::unique_ptr<InferenceInterpreter> TfliteRuntime::createInterpreter(const QByteArray& modelBytes) {
  if (!hasTfliteIdentifier(modelBytes)) throw std::runtime_error("Not a TensorFlow Lite model");
  if (!m_api) throw std::runtime_error("TensorFlow Lite " + m_reason.toStdString());
  QByteArray copy = modelBytes;
  void* model = m_api->modelCreate(copy.constData(), static_cast<size_t>(copy.size()));
  if (!model) throw std::runtime_error("TensorFlow Lite refused the model");
  void* interpreter = m_api->interpreterCreate(model, nullptr);
  // The interpreter stays usable without the model handle, which is released here even when
  // creation failed.
  m_api->modelDelete(model);
  if (!interpreter) throw std::runtime_error("TensorFlow Lite could not create an interpreter");
  // Owned before the allocation, so a throw below still releases the interpreter.
  auto holder = std::make_unique<TfliteInterpreter>(interpreter, m_api->interpreterDelete, std::move(copy));
  if (m_api->allocateTensors(interpreter) != 0) throw std::runtime_error("TensorFlow Lite could not allocate tensors");
  return holder;
}

}  // namespace brelmx
