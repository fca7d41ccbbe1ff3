#pragma once

#include <QString>
#include <optional>

#include "features/support/chat/stored_conversation.h"

namespace brelmx {

class PreferencesStore;

// The AI chat's saved conversations in the preferences, each account's apart: under the
// account's prefix, each conversation under "ai_conv_<id>", their ids newest first under
// "ai_conversation_list", the running one under "ai_current_conv_id". An empty account (nobody
// signed in) has none and stores nothing.
class AIConversationStorage {
 public:
  explicit AIConversationStorage(PreferencesStore& preferences) : m_preferences(preferences) {}

  // Over the process-wide preferences; made on first use.
  static AIConversationStorage& instance();

  std::optional<qint64> getCurrentConversationId(const QString& account) const;
  // None for a missing or unreadable entry (the latter with a console line).
  std::optional<StoredConversation> getConversation(const QString& account, qint64 id) const;
  void saveConversation(const QString& account, const StoredConversation& conversation);
  void setCurrentConversationId(const QString& account, std::optional<qint64> id);

  // The account's prefix of every key: its id's UTF-8 in hex, so no id can reach another's keys.
  static QString accountPrefix(const QString& account);

 private:
  PreferencesStore& m_preferences;
};

}  // namespace brelmx
