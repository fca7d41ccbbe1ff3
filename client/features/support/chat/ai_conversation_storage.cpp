/*
 * Keeps AI chat conversations in the preferences as JSON text, with an index of ids and a marker
 * for the current one. Every key starts with accountPrefix, and the public reads and writes return
 * early for an empty account. Saving writes the conversation first and then adds its id to the
 * index if it is new. The current marker is set separately and is not checked against the index.
 */
#include "features/support/chat/ai_conversation_storage.h"

#include "core/services/preferences_store.h"
#include "core/utils/console.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

QString currentKey(const QString& account) {
  return AIConversationStorage::accountPrefix(account) + QStringLiteral("ai_current_conv_id");
}
QString listKey(const QString& account) {
  return AIConversationStorage::accountPrefix(account) + QStringLiteral("ai_conversation_list");
}
QString conversationKey(const QString& account, qint64 id) {
  return AIConversationStorage::accountPrefix(account) + QStringLiteral("ai_conv_") + QString::number(id);
}

}  // namespace

AIConversationStorage& AIConversationStorage::instance() {
  static AIConversationStorage storage(PreferencesStore::instance());
  return storage;
}

QString AIConversationStorage::accountPrefix(const QString& account) {
  // For the account "a1" the prefix is "ai_user_6131_". Hex has no underscore, so the closing one
  // marks the end of the id: "ai_user_61_" for "a" is not the start of that longer prefix.
  return QStringLiteral("ai_user_") + QString::fromLatin1(account.toUtf8().toHex()) + QLatin1Char('_');
}

std::optional<qint64> AIConversationStorage::getCurrentConversationId(const QString& account) const {
  if (account.isEmpty()) return std::nullopt;
  return m_preferences.getInt(currentKey(account));
}

std::optional<StoredConversation> AIConversationStorage::getConversation(const QString& account, qint64 id) const {
  if (account.isEmpty()) return std::nullopt;
  const std::optional<QString> text = m_preferences.getString(conversationKey(account, id));
  if (!text) return std::nullopt;
  // Covers both malformed JSON and fields the record cannot read. The stored text is left in
  // place.
  try {
    return StoredConversation::fromJson(nlohmann::ordered_json::parse(text->toStdString()));
  } catch (const std::exception& error) {
    printConsoleLine(QStringLiteral("AIConversationStorage: Failed to parse conversation %1: %2")
                         .arg(id)
                         .arg(QString::fromUtf8(error.what())));
    return std::nullopt;
  }
}

void AIConversationStorage::saveConversation(const QString& account, const StoredConversation& conversation) {
  if (account.isEmpty()) return;
  m_preferences.setString(conversationKey(account, conversation.id),
                          QString::fromStdString(conversation.toJson().dump()));
  QList<qint64> ids;
  try {
    for (const auto& id : nlohmann::ordered_json::parse(
             m_preferences.getString(listKey(account)).value_or(QStringLiteral("[]")).toStdString())) {
      const std::optional<qint64> number = JsonReader::signedInteger(id);
      // One bad element rejects the whole index: [7, 1.5, 5] throws at 1.5, and the handler then
      // has to drop the 7 already collected.
      if (!number) throw JsonTypeError("a conversation id is no whole number within the 64-bit range");
      ids.append(*number);
    }
  } catch (const std::exception&) {
    ids.clear();  // an unreadable list counts as empty
  }
  // Saving a known conversation again leaves the index order alone. With [7, 5], saving 5 changes
  // nothing here, while saving 9 writes [9, 7, 5].
  if (ids.contains(conversation.id)) return;
  ids.prepend(conversation.id);
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (qint64 id : ids) list.push_back(id);
  m_preferences.setString(listKey(account), QString::fromStdString(list.dump()));
}

void AIConversationStorage::setCurrentConversationId(const QString& account, std::optional<qint64> id) {
  if (account.isEmpty()) return;
  if (id) {
    m_preferences.setInt(currentKey(account), *id);
  } else {
    // Removing the key makes the next read return none; the conversation and its index entry stay.
    m_preferences.remove(currentKey(account));
  }
}

}  // namespace brelmx
