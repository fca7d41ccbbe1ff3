#pragma once

#include <QCoroTask>
#include <QString>
#include <functional>
#include <optional>

namespace brelmx {

class AIProvider;
class BrelmMeshProvider;
class SupportProvider;

// What the services page reads of the AI assistant and what it asks of it.
struct ServicesAi {
  std::function<bool()> initialized;
  // Credits and service status, once.
  std::function<QCoro::Task<void>()> initialize;
  std::function<QCoro::Task<void>()> refresh;
  // The service says it is both available and enabled; false while it has not said so.
  std::function<bool()> available;
  // 0 while not loaded.
  std::function<qint64()> credits;
  std::function<bool()> sending;
  // The reply's text, or none when the request failed.
  std::function<QCoro::Task<std::optional<QString>>(QString)> send;

  // Over the support area's conversation with the assistant. That service reports neither
  // credits nor a status, so the card shows them as not loaded.
  static ServicesAi over(SupportProvider& provider);
  // Over the AI service itself: its balance, its status and its own messages.
  static ServicesAi over(AIProvider& provider);
};

// What the services page reads of the mesh.
struct ServicesMesh {
  struct Summary {
    qint64 totalNodes = 0;
    qint64 onlineNodes = 0;
    double totalEarnings = 0;
  };
  std::function<bool()> initialized;
  std::function<QCoro::Task<void>()> initialize;
  std::function<QCoro::Task<void>()> refresh;
  // Zeros while not loaded.
  std::function<Summary()> summary;

  static ServicesMesh over(BrelmMeshProvider& provider);
};

}  // namespace brelmx
