/*
 * Reads a ticket category and picks its icon name, its SVG asset and its translated name. Both
 * icon methods go through the same lookup with the same key, so name and asset come from one table
 * row or both fall back to the help icon.
 */
#include "features/support/records/support_category.h"

#include <array>

#include "core/utils/backend_l10n.h"
#include "core/utils/json_reader.h"

namespace brelmx {

namespace {

struct IconEntry {
  const char* word;
  const char* icon;
  const char* asset;
};

// Several words may share an icon; the words themselves must be unique, because the search stops
// at the first match.
constexpr std::array<IconEntry, 8> kIcons{{
    {"connection", "cable", "assets/icons/plug_circle.svg"},
    {"technical", "cable", "assets/icons/plug_circle.svg"},
    {"billing", "payment_card", "assets/icons/card.svg"},
    {"payment", "payment_card", "assets/icons/card.svg"},
    {"account", "person", "assets/icons/user.svg"},
    {"feature", "light_bulb", "assets/icons/lightbulb.svg"},
    {"feature_request", "light_bulb", "assets/icons/lightbulb.svg"},
    {"bug", "bug", "assets/icons/bug.svg"},
}};

const IconEntry* entryFor(const QString& word) {
  for (const IconEntry& entry : kIcons) {
    if (word == QLatin1String(entry.word)) return &entry;
  }
  return nullptr;
}

}  // namespace

SupportCategory SupportCategory::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  // The results are dropped on purpose: reading the two keys checks their types, so a wrong one
  // still fails the category.
  r.text({"description"});
  r.flag({"is_active"});
  SupportCategory category;
  category.id = r.integer({"id"}).value_or(0);
  category.name = r.text({"name"}).value_or(QString());
  category.slug = r.text({"slug"}).value_or(QString());
  category.icon = r.text({"icon"});
  return category;
}

QString SupportCategory::iconData() const {
  // The slug is used only when there is no icon word at all. An icon of "globe" with the slug
  // "billing" gives "help_outline", not "payment_card".
  const IconEntry* entry = entryFor(icon.value_or(slug));
  return QString::fromLatin1(entry ? entry->icon : "help_outline");
}

QString SupportCategory::svgIconPath() const {
  const IconEntry* entry = entryFor(icon.value_or(slug));
  return QString::fromLatin1(entry ? entry->asset : "assets/icons/help.svg");
}

QString SupportCategory::localizedName(const MessageLookup& localizations) const {
  return BackendL10n::supportCategoryName(name, slug, localizations);
}

}  // namespace brelmx
