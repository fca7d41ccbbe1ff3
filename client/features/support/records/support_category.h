#pragma once

#include <QString>
#include <nlohmann/json.hpp>
#include <optional>

#include "core/error/message_lookup.h"

namespace brelmx {

// A ticket category of the backend.
struct SupportCategory {
  qint64 id = 0;
  QString name;
  QString slug;
  std::optional<QString> icon;

  static SupportCategory fromJson(const nlohmann::ordered_json& json);

  // The name in the language of `localizations` when the backend's slug is a known one.
  QString localizedName(const MessageLookup& localizations) const;

  // The icon's name and asset by the icon word, else the slug, compared exactly.
  QString iconData() const;
  QString svgIconPath() const;
};

}  // namespace brelmx
