/*
 * Converts a help category between JSON and its record, makes a substitute from a bare slug, and
 * maps the category's icon word to an icon name. Reading supplies a default for each absent plain
 * field and leaves the optional ones empty, which toJson hands to toJsonOrNull. The icon word is
 * stored as received and only looked up when iconData is called, so an unknown word survives a
 * round trip.
 */
#include "features/support/records/help_category.h"

#include <array>
#include <utility>

#include "core/utils/clock.h"
#include "core/utils/json_reader.h"

namespace brelmx {

HelpCategory HelpCategory::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  const QDateTime now = Clock::current().now();
  HelpCategory category;
  category.id = r.integer({"id"}).value_or(0);
  category.name = r.text({"name"}).value_or(QString());
  category.slug = r.text({"slug"}).value_or(QString());
  category.description = r.text({"description"});
  category.icon = r.text({"icon"});
  category.parentId = r.integer({"parent_id"});
  category.sortOrder = r.integer({"sort_order"}).value_or(0);
  // A category that does not say counts as active, matching the member's own default.
  category.isActive = r.flag({"is_active"}).value_or(true);
  category.articleCount = r.integer({"article_count"}).value_or(0);
  category.createdAt = r.dateOrNone({"created_at"}).value_or(now);
  category.updatedAt = r.dateOrNone({"updated_at"}).value_or(now);
  return category;
}

// The id stays 0 and the optional fields stay empty, so a placeholder has no icon word and
// iconData gives its fallback.
HelpCategory HelpCategory::placeholder(const QString& slug) {
  HelpCategory category;
  category.name = slug;
  category.slug = slug;
  category.createdAt = category.updatedAt = Clock::current().now();
  return category;
}

nlohmann::ordered_json HelpCategory::toJson() const {
  return {{"id", id},
          {"name", name.toStdString()},
          {"slug", slug.toStdString()},
          {"description", toJsonOrNull(description)},
          {"icon", toJsonOrNull(icon)},
          {"parent_id", toJsonOrNull(parentId)},
          {"sort_order", sortOrder},
          {"is_active", isActive},
          {"article_count", articleCount},
          {"created_at", isoDateText(createdAt).toStdString()},
          {"updated_at", isoDateText(updatedAt).toStdString()}};
}

QString HelpCategory::iconData() const {
  static constexpr std::array<std::pair<const char*, const char*>, 8> kIcons{{
      {"connection", "cable"},
      {"billing", "payment_card"},
      {"account", "person"},
      {"security", "security_shield"},
      {"troubleshooting", "wrench"},
      {"getting_started", "rocket"},
      {"privacy", "privacy_shield"},
      {"features", "star"},
  }};
  for (const auto& [word, name] : kIcons) {
    // An empty optional equals no word, so a category without an icon runs through the loop to the
    // fallback. Case matters: "billing" gives "payment_card", "Billing" does not.
    if (icon == QLatin1String(word)) return QString::fromLatin1(name);
  }
  return QStringLiteral("help_outline");
}

}  // namespace brelmx
