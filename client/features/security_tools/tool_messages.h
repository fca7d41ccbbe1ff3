#pragma once

#include <memory>

#include "core/error/message_lookup.h"

namespace brelmx {
class AppMessageLookup;
}

namespace brelmx::security_tools {

// The messages of the screen's current language, behind one object the models keep.
class ToolMessages final : public MessageLookup {
 public:
  ToolMessages();
  ~ToolMessages() override;

  const QString& language() const { return m_language; }
  void setLanguage(const QString& language);

  std::optional<QString> message(const QString& key, const QStringList& args = {}) const override;
  QString formatNumberForLocale(const QString& localeName, const QString& digits) const override;

 private:
  QString m_language;
  std::unique_ptr<AppMessageLookup> m_current;
};

}  // namespace brelmx::security_tools
