#include "features/support/chat/ai_conversation_storage.h"

#include "core/services/preferences_store.h"
#include "core/utils/console.h"

namespace brelmx {

namespace {

const QString kCurrentKey = QStringLiteral("ai_current_conv_id");
const QString kListKey = QStringLiteral("ai_conversation_list");

QString conversationKey(qint64 id) { return QStringLiteral("ai_conv_") + QString::number(id); }

}  // namespace

AIConversationStorage& AIConversationStorage::instance() {
  static AIConversationStorage storage(PreferencesStore::instance());
  return storage;
}

std::optional<qint64> AIConversationStorage::getCurrentConversationId() const {
  return m_preferences.getInt(kCurrentKey);
}

std::optional<StoredConversation> AIConversationStorage::getConversation(qint64 id) const {
  const std::optional<QString> text = m_preferences.getString(conversationKey(id));
  if (!text) return std::nullopt;
  try {
    return StoredConversation::fromJson(nlohmann::ordered_json::parse(text->toStdString()));
  } catch (const std::exception& error) {
    printConsoleLine(QStringLiteral("AIConversationStorage: Failed to parse conversation %1: %2")
                         .arg(id)
                         .arg(QString::fromUtf8(error.what())));
    return std::nullopt;
  }
}

void AIConversationStorage::saveConversation(const StoredConversation& conversation) {
  m_preferences.setString(conversationKey(conversation.id), QString::fromStdString(conversation.toJson().dump()));
  QList<qint64> ids;
  try {
    for (const auto& id : nlohmann::ordered_json::parse(m_preferences.getString(kListKey).value_or(QStringLiteral("[]")).toStdString())) {
      ids.append(id.get<qint64>());
    }
  } catch (const std::exception&) {
    ids.clear();  // an unreadable list counts as empty
  }
  if (ids.contains(conversation.id)) return;
  ids.prepend(conversation.id);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (qint64 id : ids) list.push_back(id);
  m_preferences.setString(kListKey, QString::fromStdString(list.dump()));
}

void AIConversationStorage::setCurrentConversationId(std::optional<qint64> id) {
  if (id) {
    m_preferences.setInt(kCurrentKey, *id);
  } else {
    m_preferences.remove(kCurrentKey);
  }
}

}  // namespace brelmx
