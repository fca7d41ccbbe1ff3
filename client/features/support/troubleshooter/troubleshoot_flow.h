#pragma once

#include "features/support/troubleshooter/troubleshoot_types.h"

namespace brelmx {

namespace l10n {
class AppLocalizations;
}

// One built-in wizard: its steps in order, the first being the entry step. Texts are already
// in the language the flow was built in.
struct TroubleshootFlow {
  QString id;
  QString title;
  QString description;
  TroubleshootCategory category = TroubleshootCategory::connectionFailed;
  QList<TroubleshootStep> steps;
  int estimatedMinutes = 0;
  double successRate = 0;

  const TroubleshootStep* firstStep() const { return steps.isEmpty() ? nullptr : &steps.first(); }
  // The first step with that id, or null.
  const TroubleshootStep* getStep(const QString& id) const;
  // Every id a step names as its next, an option's, a check's or a fix's target.
  QStringList targetStepIds() const;
};

// The four flows, built anew from `texts` on every call: "cant_connect", "slow_connection",
// "frequent_disconnects", "cant_access_sites".
QList<TroubleshootFlow> localizedTroubleshootFlows(const l10n::AppLocalizations& texts);

}  // namespace brelmx
