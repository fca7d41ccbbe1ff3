#pragma once

#include <QString>
#include <functional>

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// One coach mark: the control it points at (the objectName of a QML item in the window) and its
// card's texts, looked up in the language in force when the card is drawn.
struct OnboardingStep {
  using Text = std::function<QString(const l10n::AppLocalizations&)>;

  QString targetKey;
  Text title;
  Text body;
};

}  // namespace brelmx
