#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

namespace brelmx {

// A ticket category of the backend.
struct SupportCategory {
  qint64 id = 0;
  QString name;
  QString slug;
  std::optional<QString> icon;

  static SupportCategory fromJson(const nlohmann::ordered_json& json);

  // The icon's name and asset by the icon word, else the slug, compared exactly.
  QString iconData() const;
  QString svgIconPath() const;
};

}  // namespace brelmx
