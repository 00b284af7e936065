// The ticker calls its function on another thread, again and again, and
// not once more after its destruction. No test here depends on how fast
// the machine is: they wait for calls with a deadline of many seconds.
#include "app/ticker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "tests/deadline.h"

namespace {

using std::chrono::milliseconds;

// Counts the calls and tells a waiting test about them.
class CallCounter {
 public:
  void Call() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      ++calls_;
      thread_ = std::this_thread::get_id();
    }
    called_.notify_all();
  }
  // Waits until there have been n calls; false when they did not come in
  // half a minute.
  bool WaitFor(int n) {
    std::unique_lock<std::mutex> lock(mutex_);
    return called_.wait_for(lock, std::chrono::seconds(30), [&] { return calls_ >= n; });
  }
  int calls() {
    std::lock_guard<std::mutex> lock(mutex_);
    return calls_;
  }
  std::thread::id thread() {
    std::lock_guard<std::mutex> lock(mutex_);
    return thread_;
  }

 private:
  std::mutex mutex_;
  std::condition_variable called_;
  int calls_ = 0;
  std::thread::id thread_;
};

TEST(TickerTest, CallsAgainAndAgainOnItsOwnThread) {
  CallCounter counter;
  Ticker ticker(milliseconds(1), [&] { counter.Call(); });
  ASSERT_TRUE(counter.WaitFor(3));
  EXPECT_NE(counter.thread(), std::this_thread::get_id());
}

TEST(TickerTest, NoCallAfterItsEnd) {
  CallCounter counter;
  {
    Ticker ticker(milliseconds(1), [&] { counter.Call(); });
    ASSERT_TRUE(counter.WaitFor(1));
  }
  int calls = counter.calls();
  std::this_thread::sleep_for(milliseconds(20));
  EXPECT_EQ(counter.calls(), calls);
}

TEST(TickerTest, EndsAtOnceWithoutWaitingOutItsPause) {
  // A pause of an hour: the end must not wait for it, nor call before it.
  std::atomic<int> calls{0};
  { Ticker ticker(std::chrono::hours(1), [&] { ++calls; }); }
  EXPECT_EQ(calls.load(), 0);
}

// The end wakes the thread from the pause it is waiting out: without the
// wake-up the end would wait for the rest of the pause (an hour here; the
// status line's pause would make every run on a terminal end late).
TEST(TickerTest, EndWakesTheThreadInTheMiddleOfItsPause) {
  auto ticker = std::make_shared<std::unique_ptr<Ticker>>(new Ticker(std::chrono::hours(1), [] {}));
  std::this_thread::sleep_for(milliseconds(20));  // its thread waits by now
  test_support::EndsWithinSeconds("the end of a ticker in its pause", 10,
                                  [ticker] { ticker->reset(); });
}

TEST(TickerTest, EndWaitsForTheCallUnderWay) {
  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;
  bool finished = false;
  {
    Ticker ticker(milliseconds(1), [&] {
      std::unique_lock<std::mutex> lock(mutex);
      if (entered) return;
      entered = true;
      changed.notify_all();
      lock.unlock();
      std::this_thread::sleep_for(milliseconds(50));
      lock.lock();
      finished = true;
    });
    std::unique_lock<std::mutex> lock(mutex);
    ASSERT_TRUE(changed.wait_for(lock, std::chrono::seconds(30), [&] { return entered; }));
  }
  std::lock_guard<std::mutex> lock(mutex);
  EXPECT_TRUE(finished);
}

}  // namespace
