#pragma once

#include <memory>

namespace brelmx {

// Thrown into a coroutine whose owner went while it waited. It is no std::exception on purpose:
// the owner's own handlers, which write the owner's state, let it pass, and it ends the run
// at the first caller that does not await it.
struct OwnerGone {};

// Whether an object whose coroutines may outlive it is still there. The owner keeps one and
// ends it first thing in its destructor; a coroutine takes a watch before its first wait and,
// after each wait, checks it before it touches the owner again.
class Lifetime {
 public:
  class Watch {
   public:
    bool alive() const { return *m_alive; }
    // Throws OwnerGone once the owner has gone.
    void ensureAlive() const {
      if (!alive()) throw OwnerGone();
    }

   private:
    friend class Lifetime;
    explicit Watch(std::shared_ptr<const bool> alive) : m_alive(std::move(alive)) {}
    std::shared_ptr<const bool> m_alive;
  };

  Lifetime() = default;
  ~Lifetime() { end(); }
  Lifetime(const Lifetime&) = delete;
  Lifetime& operator=(const Lifetime&) = delete;

  void end() { *m_alive = false; }
  // Ends every watch taken so far as if the owner had gone, and lives on with new ones: for an
  // owner that drops its state (a provider at sign-out) while answers are still on their way.
  void renew() {
    end();
    m_alive = std::make_shared<bool>(true);
  }
  Watch watch() const { return Watch(m_alive); }

 private:
  std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace brelmx
