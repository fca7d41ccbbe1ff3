#pragma once

#include "features/support/troubleshooter/troubleshoot_types.h"

namespace brelmx {

// One run through one flow: where it stands, the distinct steps entered (the entry step
// first), the check results oldest first.
struct TroubleshootSession {
  QString flowId;
  QString currentStepId;
  QStringList visitedStepIds;
  QList<DiagnosticResult> diagnosticResults;
  QDateTime startedAt;
  TroubleshootSessionStatus status = TroubleshootSessionStatus::inProgress;

  // The same session moved to `id`; an id is recorded the first time it is entered.
  TroubleshootSession movedTo(const QString& id) const {
    TroubleshootSession moved = *this;
    moved.currentStepId = id;
    if (!moved.visitedStepIds.contains(id)) moved.visitedStepIds << id;
    return moved;
  }
};

}  // namespace brelmx
