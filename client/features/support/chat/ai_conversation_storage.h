#pragma once

#include <optional>

#include "features/support/chat/stored_conversation.h"

namespace brelmx {

class PreferencesStore;

// The AI chat's saved conversations in the preferences: each under "ai_conv_<id>", their ids
// newest first under "ai_conversation_list", the running one under "ai_current_conv_id".
class AIConversationStorage {
 public:
  explicit AIConversationStorage(PreferencesStore& preferences) : m_preferences(preferences) {}

  // Over the process-wide preferences; made on first use.
  static AIConversationStorage& instance();

  std::optional<qint64> getCurrentConversationId() const;
  // None for a missing or unreadable entry (the latter with a console line).
  std::optional<StoredConversation> getConversation(qint64 id) const;
  void saveConversation(const StoredConversation& conversation);
  void setCurrentConversationId(std::optional<qint64> id);

 private:
  PreferencesStore& m_preferences;
};

}  // namespace brelmx
