#pragma once

#include <QHash>
#include <stdexcept>

#include "core/security/secret_store.h"

namespace brelmx::testing {

class MemorySecretStore final : public SecretStore {
 public:
  QCoro::Task<std::optional<QString>> read(const QString& key) override {
    failOn(key);
    if (!values.contains(key)) co_return std::nullopt;
    co_return values.value(key);
  }
  QCoro::Task<void> write(const QString& key, const QString& value) override {
    failOn(key);
    values.insert(key, value);
    co_return;
  }
  QCoro::Task<void> remove(const QString& key) override {
    values.remove(key);
    co_return;
  }

  QCoro::Task<QStringList> keys() override {
    if (failKeys) throw std::runtime_error("the test store cannot list its entries");
    co_return values.keys();
  }

  QHash<QString, QString> values;
  bool failKeys = false;
  // Reading or writing this key fails.
  QString failingKey;

 private:
  void failOn(const QString& key) const {
    if (!failingKey.isEmpty() && key == failingKey) throw std::runtime_error("the test store fails on this key");
  }
};

}  // namespace brelmx::testing
