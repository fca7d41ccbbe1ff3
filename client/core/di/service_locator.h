#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace brelmx {

// Looking up a type that was never registered.
class ServiceNotRegisteredError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The process-wide registry of eager singletons, one instance per type. Instances are
// built before they are registered and live until releaseAll().
class ServiceLocator {
 public:
  ServiceLocator() = default;
  ServiceLocator(const ServiceLocator&) = delete;
  ServiceLocator& operator=(const ServiceLocator&) = delete;
  ~ServiceLocator() { releaseAll(); }

  // Takes ownership; registering a type again replaces the earlier instance.
  template <typename T>
  T& registerSingleton(std::unique_ptr<T> instance) {
    T& raw = *instance;
    put(typeid(T), std::shared_ptr<void>(std::move(instance)));
    return raw;
  }

  // An instance owned elsewhere (a process-wide instance of its own class).
  template <typename T>
  T& registerExisting(T& instance) {
    put(typeid(T), std::shared_ptr<void>(&instance, [](void*) {}));
    return instance;
  }

  template <typename T>
  T& get() const {
    return *static_cast<T*>(find(typeid(T)));
  }

  template <typename T>
  bool isRegistered() const {
    return m_entries.count(std::type_index(typeid(T))) != 0;
  }

  // The instance, or nothing when the type was never registered.
  template <typename T>
  T* getIfRegistered() const {
    return isRegistered<T>() ? &get<T>() : nullptr;
  }

  // Destroys the owned instances, newest first, so that each goes before what it was built
  // from. The program calls it once before its application object goes away.
  void releaseAll();

 private:
  void put(const std::type_info& type, std::shared_ptr<void> instance);
  void* find(const std::type_info& type) const;

  std::unordered_map<std::type_index, std::shared_ptr<void>> m_entries;
  std::vector<std::type_index> m_order;
};

// The one locator of the process.
extern ServiceLocator serviceLocator;

}  // namespace brelmx
