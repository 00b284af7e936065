// The ticker's thread (see ticker.h).
#include "app/ticker.h"

#include <utility>

Ticker::Ticker(std::chrono::milliseconds pause, std::function<void()> tick)
    : pause_(pause), tick_(std::move(tick)), thread_(&Ticker::Run, this) {}

Ticker::~Ticker() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  stop_.notify_one();
  thread_.join();
}

void Ticker::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  // True once stopping_ is set, despite spurious wakes; a timed-out pause gives false and one
  // tick.
  while (!stop_.wait_for(lock, pause_, [this] { return stopping_; })) {
    // Unlocked so the destructor can set stopping_ during a tick.
    lock.unlock();
    tick_();
    lock.lock();
  }
}
