#include "presentation/screens/settings/connection_settings/sheets/stealth_sheet_controller.h"

#include <QColor>

#include "app_localizations.h"
#include "core/constants/mimicry_protocols.h"
#include "presentation/providers/connection_settings_provider.h"
#include "presentation/theme/palette.h"

namespace brelmx {

namespace {

struct Tile {
  MimicryProtocol profile;
  const char* icon;
  ui::Tone color;
};

// Every profile but none, in declaration order.
constexpr Tile kTiles[] = {
    {MimicryProtocol::teams, "users_group.svg", ui::palette::teams},
    {MimicryProtocol::shaparak, "safe_square.svg", ui::palette::shaparak},
    {MimicryProtocol::doh, "shield_network.svg", ui::palette::brandPink},
    {MimicryProtocol::https, "lock.svg", ui::palette::https},
    {MimicryProtocol::google, "search.svg", ui::palette::google},
    {MimicryProtocol::zoom, "play_circle.svg", ui::palette::zoom},
    {MimicryProtocol::facetime, "phone_rounded.svg", ui::palette::lime},
    {MimicryProtocol::vk, "users_group.svg", ui::palette::vk},
    {MimicryProtocol::yandex, "globe.svg", ui::palette::yandex},
    {MimicryProtocol::wechat, "chat_round.svg", ui::palette::weChat},
};
constexpr ui::Tone kLevelColors[] = {ui::palette::coolGrey, ui::palette::lime, ui::palette::brandPink, ui::palette::dangerFill};

QString stealthIcon(const char* name) { return QStringLiteral("assets/icons/") + QLatin1String(name); }

}  // namespace

StealthSheetController::StealthSheetController(ConnectionSettingsProvider& store, QObject* parent)
    : QObject(parent), m_store(store) {
  connect(&m_store, &ConnectionSettingsProvider::changed, this, &StealthSheetController::changed);
}

void StealthSheetController::setLanguage(const QString& language) {
  if (m_language.set(language)) emit changed();
}

bool StealthSheetController::fragmentDisabled() const { return m_store.isTlsFragmentDisabled(); }

StealthSheetController::Level StealthSheetController::currentLevel(const ConnectionSettingsProvider& store) {
  if (!store.tlsFragmentEnabled()) return Level::off;
  switch (store.tlsFragmentMode()) {
    case TlsFragmentMode::aggressive:
      return Level::max;
    case TlsFragmentMode::moderate:
      return Level::balanced;
    case TlsFragmentMode::light:
      return Level::light;
    case TlsFragmentMode::off:
      break;
  }
  return Level::off;
}

void StealthSheetController::applyLevel(ConnectionSettingsProvider& store, Level level) {
  if (level == Level::off) {
    store.setTlsFragmentEnabled(false);
  } else {
    store.setTlsFragmentEnabled(true);
    store.setTlsFragmentMode(level == Level::light      ? TlsFragmentMode::light
                             : level == Level::balanced ? TlsFragmentMode::moderate
                                                        : TlsFragmentMode::aggressive);
  }
  store.setTcpSplitEnabled(level == Level::max);
}

QVariantList StealthSheetController::levels() const {
  const l10n::AppLocalizations& l = m_language.texts();
  const std::pair<QString, QString> texts[] = {{l.stealthLevelOff(), l.stealthLevelOffDesc()},
                                               {l.stealthLevelLight(), l.stealthLevelLightDesc()},
                                               {l.stealthLevelBalanced(), l.stealthLevelBalancedDesc()},
                                               {l.stealthLevelMax(), l.stealthLevelMaxDesc()}};
  const int current = static_cast<int>(currentLevel(m_store));
  QVariantList levels;
  for (int i = 0; i < 4; ++i) {
    levels.append(QVariantMap{{QStringLiteral("label"), texts[i].first},
                              {QStringLiteral("description"), texts[i].second},
                              {QStringLiteral("color"), kLevelColors[i].in(true)},
                              {QStringLiteral("bars"), i},
                              {QStringLiteral("selected"), i == current}});
  }
  return levels;
}

QVariantList StealthSheetController::tiles() const {
  const bool automatic = m_store.mimicryMode() == MimicryMode::auto_;
  QVariantList tiles{QVariantMap{{QStringLiteral("label"), m_language.texts().auto_()},
                                 {QStringLiteral("icon"), stealthIcon("magic_stick.svg")},
                                 {QStringLiteral("color"), ui::palette::accent.in(true)},
                                 {QStringLiteral("colorLight"), ui::palette::accent.in(false)},
                                 {QStringLiteral("selected"), automatic}}};
  for (const Tile& t : kTiles) {
    tiles.append(QVariantMap{{QStringLiteral("label"), name(t.profile)},
                             {QStringLiteral("icon"), stealthIcon(t.icon)},
                             {QStringLiteral("color"), t.color.in(true)},
                             {QStringLiteral("colorLight"), t.color.in(false)},
                             {QStringLiteral("selected"), !automatic && m_store.selectedMimicry() == t.profile}});
  }
  return tiles;
}

void StealthSheetController::chooseLevel(int level) {
  if (level < 0 || level > 3) return;
  applyLevel(m_store, static_cast<Level>(level));
}

void StealthSheetController::chooseTile(int index) {
  if (index == 0) {
    m_store.setMimicryMode(MimicryMode::auto_);
  } else if (index > 0 && index <= static_cast<int>(std::size(kTiles))) {
    m_store.setManualMimicry(kTiles[index - 1].profile);
  }
}

void StealthSheetController::toggleWhy() {
  m_whyOpen = !m_whyOpen;
  emit changed();
}

}  // namespace brelmx
