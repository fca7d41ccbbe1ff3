#pragma once

#include <QHash>

#include "core/error/message_lookup.h"

namespace brelmx::testing {

// English patterns by key, with "{0}" for the first argument, and Persian digits for "fa".
class FakeMessageLookup final : public MessageLookup {
 public:
  FakeMessageLookup();

  std::optional<QString> message(const QString& key, const QStringList& args = {}) const override;
  QString formatNumberForLocale(const QString& localeName, const QString& digits) const override;

 private:
  QHash<QString, QString> m_patterns;
};

}  // namespace brelmx::testing
