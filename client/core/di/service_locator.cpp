#include "core/di/service_locator.h"

#include <algorithm>

#include "core/utils/type_name.h"

namespace brelmx {

ServiceLocator serviceLocator;

void ServiceLocator::put(const std::type_info& type, std::shared_ptr<void> instance) {
  const std::type_index key(type);
  m_order.erase(std::remove(m_order.begin(), m_order.end(), key), m_order.end());
  m_entries[key] = std::move(instance);
  m_order.push_back(key);
}

void* ServiceLocator::find(const std::type_info& type) const {
  auto it = m_entries.find(std::type_index(type));
  if (it == m_entries.end()) {
    throw ServiceNotRegisteredError(readableTypeName(type) + " is not registered in the service locator");
  }
  return it->second.get();
}

void ServiceLocator::releaseAll() {
  while (!m_order.empty()) {
    const std::type_index key = m_order.back();
    m_order.pop_back();
    auto it = m_entries.find(key);
    // Take the entry out first: a destructor may look up what is still registered.
    std::shared_ptr<void> instance = std::move(it->second);
    m_entries.erase(it);
    instance.reset();
  }
}

}  // namespace brelmx
