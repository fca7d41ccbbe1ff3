/*
 * Asks the host for its split-tunnelling capabilities, then reads the stored configuration, and
 * signals the view around the two steps. The configuration is read only after the host has
 * answered, so a failed call leaves both values as they were.
 */
#include "features/settings/split_tunneling_provider.h"

#include "core/services/preferences_store.h"
#include "features/settings/host/split_tunneling_channel.h"

namespace brelmx {

SplitTunnelingProvider::SplitTunnelingProvider(PreferencesStore* store, QObject* parent)
    : QObject(parent), m_store(store) {}

// Resolved on each use and not in the constructor, so making the provider does not yet touch the
// shared store.
PreferencesStore& SplitTunnelingProvider::store() const { return m_store ? *m_store : PreferencesStore::instance(); }

QCoro::Task<void> SplitTunnelingProvider::initialize() {
  emit changed();
  try {
    SplitTunnelingCapabilities capabilities = co_await SplitTunnelingChannel::getCapabilities();
    m_capabilities = std::move(capabilities);
    m_log.info(QStringLiteral("Split tunneling capabilities: ") + m_capabilities->platform);
    loadConfigFromPreferences();
  } catch (const std::exception& e) {
    m_log.error(QStringLiteral("Failed to initialize split tunneling: ") + QString::fromUtf8(e.what()));
  }
  emit changed();
}

void SplitTunnelingProvider::loadConfigFromPreferences() {
  try {
    const std::optional<QString> stored = store().getString(QString::fromLatin1(kConfigKey));
    if (!stored) return;
    const auto json = nlohmann::ordered_json::parse(stored->toStdString());
    // Text such as [] or 3 parses without an error, so the shape is checked separately; the throw
    // ends in the catch below.
    if (!json.is_object()) throw std::invalid_argument("the stored value is not a JSON object");
    m_config = SplitTunnelingConfig::fromJson(json);
    m_log.info(QStringLiteral("Split tunneling config loaded: mode ") + splitTunnelingModeName(m_config->mode));
  } catch (const std::exception& e) {
    // A configuration from an earlier load is dropped too, so it cannot pass for the unreadable
    // one.
    m_config.reset();
    m_log.warning(QStringLiteral("Failed to load split tunneling config: ") + QString::fromUtf8(e.what()));
  }
}

}  // namespace brelmx
