#include "features/support/records/docs_help_category.h"

#include <array>

#include "core/utils/json_reader.h"

namespace brelmx {

DocsHelpCategory DocsHelpCategory::fromJson(const nlohmann::ordered_json& json) {
  const JsonReader r(json);
  DocsHelpCategory category;
  category.id = r.text({"id"}).value_or(QString());
  category.name = r.text({"name"}).value_or(QString());
  category.slug = r.text({"slug"}).value_or(QString());
  category.description = r.text({"description"}).value_or(QString());
  category.icon = r.text({"icon"}).value_or(QStringLiteral("help"));
  category.articleCount = r.integer({"articleCount"}).value_or(0);
  category.sortOrder = r.integer({"sortOrder"}).value_or(0);
  category.locale = r.text({"locale"}).value_or(QStringLiteral("en"));
  return category;
}

nlohmann::ordered_json DocsHelpCategory::toJson() const {
  return {{"id", id.toStdString()},
          {"name", name.toStdString()},
          {"slug", slug.toStdString()},
          {"description", description.toStdString()},
          {"icon", icon.toStdString()},
          {"articleCount", articleCount},
          {"sortOrder", sortOrder},
          {"locale", locale.toStdString()}};
}

QString DocsHelpCategory::svgIconPath() const {
  static constexpr std::array<const char*, 6> kIcons{"rocket", "bug", "shield", "code", "briefcase", "history"};
  for (const char* word : kIcons) {
    if (icon == QLatin1String(word)) return QStringLiteral("assets/icons/%1.svg").arg(icon);
  }
  return QStringLiteral("assets/icons/help.svg");
}

}  // namespace brelmx
