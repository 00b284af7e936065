// Tests of WorkQueue: results come in the order the jobs were added for
// any thread count, no job is begun beyond the look-ahead or the weight
// budget, a queue that ends with jobs pending finishes the ones under way
// and drops the rest, and a job's exception reaches the taker at that
// job's turn. A wait for the queue's threads gives up after seconds, so
// that a queue that fails fails the test instead of hanging it.
#include "base/work_queue.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "gtest/gtest.h"

namespace {

// A door that jobs wait at until the test opens it; it also counts the
// jobs that reached it.
class Gate {
 public:
  void Pass() {
    std::unique_lock<std::mutex> lock(mutex_);
    ++arrived_;
    changed_.notify_all();
    changed_.wait(lock, [this] { return open_; });
  }
  bool WaitForArrivals(int count) {
    std::unique_lock<std::mutex> lock(mutex_);
    return changed_.wait_for(lock, std::chrono::seconds(10),
                             [this, count] { return arrived_ >= count; });
  }
  void Open() {
    std::lock_guard<std::mutex> lock(mutex_);
    open_ = true;
    changed_.notify_all();
  }

 private:
  std::mutex mutex_;
  std::condition_variable changed_;
  int arrived_ = 0;
  bool open_ = false;
};

// Waits until ready() holds, at most a few seconds (a queue that fails
// must fail the test, not hang it); whether it came to hold.
template <typename Ready>
bool WaitUntil(Ready ready) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::yield();
  }
  return true;
}

// Some work whose length differs from job to job, so that workers finish
// out of order.
int Busy(int index) {
  volatile int sum = 0;
  for (int i = 0; i < (index % 7) * 2000; ++i) sum = sum + i;
  return index;
}

class WorkQueueThreadsTest : public ::testing::TestWithParam<int> {};

TEST_P(WorkQueueThreadsTest, ResultsComeInTheOrderOfTheJobs) {
  const int threads = GetParam();
  WorkQueue<std::string> queue(threads, 3);
  const int kJobs = 200;
  for (int i = 0; i < kJobs; ++i) {
    queue.Add([i](int) { return std::to_string(Busy(i)); });
  }
  for (int i = 0; i < kJobs; ++i) {
    ASSERT_EQ(queue.TakeNext(), std::to_string(i));
  }
  EXPECT_EQ(queue.Pending(), 0u);
}

TEST_P(WorkQueueThreadsTest, EachJobRunsOnceOnOneOfTheThreads) {
  const int threads = GetParam();
  WorkQueue<int> queue(threads, 4);
  std::vector<std::atomic<int>> runs(60);
  for (size_t i = 0; i < runs.size(); ++i) {
    queue.Add([&runs, i](int thread) {
      runs[i] += 1;
      return thread;
    });
  }
  for (size_t i = 0; i < runs.size(); ++i) {
    const int thread = queue.TakeNext();
    EXPECT_GE(thread, 0);
    EXPECT_LT(thread, threads);
  }
  for (const std::atomic<int>& count : runs) EXPECT_EQ(count.load(), 1);
}

// A job begins only while it lies within lookAhead jobs of the last one
// taken. The taker counts a take before it asks, so that the count is never
// behind the queue's; it takes a result only once lookAhead jobs are done,
// giving idle workers every chance to run ahead.
TEST_P(WorkQueueThreadsTest, NoJobBeginsBeyondTheLookAhead) {
  const int threads = GetParam();
  const int kLookAhead = 2;
  const int kJobs = 40;
  std::atomic<int> asked{0};
  std::atomic<int> done{0};
  std::atomic<int> farthest{-kJobs};  // greatest index - asked at a job's beginning
  WorkQueue<int> queue(threads, kLookAhead);
  for (int i = 0; i < kJobs; ++i) {
    queue.Add([&, i](int) {
      const int ahead = i - asked.load();
      int seen = farthest.load();
      while (ahead > seen && !farthest.compare_exchange_weak(seen, ahead)) {
      }
      done += 1;
      return i;
    });
  }
  for (int i = 0; i < kJobs; ++i) {
    if (threads > 1) {
      ASSERT_TRUE(WaitUntil([&] { return done.load() >= std::min(i + kLookAhead, kJobs); }))
          << "the workers stopped before job " << std::min(i + kLookAhead, kJobs);
    }
    asked += 1;
    ASSERT_EQ(queue.TakeNext(), i);
  }
  EXPECT_LT(farthest.load(), kLookAhead);
}

// The jobs begun and not taken weigh no more than the budget; only the
// oldest may begin alone whatever it weighs. As above, the taker counts a
// job's weight off before it asks for it (so that its count never exceeds
// the queue's), and first waits for the workers to do all they may.
TEST_P(WorkQueueThreadsTest, JobsAheadStayWithinTheWeightBudget) {
  const int threads = GetParam();
  const uint64_t kBudget = 7;
  const std::vector<uint64_t> weights = {3, 3, 3, 1, 1, 1, 1, 1, 12, 2, 5, 7, 3, 3, 3, 3};
  const int kJobs = static_cast<int>(weights.size());
  std::atomic<int64_t> ahead{0};  // weight begun less weight asked for
  std::atomic<int> overBudget{-1};  // a job that began beside others beyond the budget
  std::atomic<int> done{0};
  WorkQueue<int> queue(threads, 100, kBudget);
  for (int i = 0; i < kJobs; ++i) {
    queue.Add(
        [&, i](int) {
          const int64_t weight = static_cast<int64_t>(weights[i]);
          const int64_t now = ahead += weight;
          if (now > static_cast<int64_t>(kBudget) && now != weight) overBudget = i;
          done += 1;
          return i;
        },
        weights[i]);
  }
  for (int i = 0; i < kJobs; ++i) {
    // The jobs from i on that fit the budget together (at least job i).
    int reach = i + 1;
    uint64_t total = weights[i];
    while (reach < kJobs && total + weights[reach] <= kBudget) total += weights[reach++];
    if (threads > 1) {
      ASSERT_TRUE(WaitUntil([&] { return done.load() >= reach; }))
          << "the workers stopped before job " << reach;
    }
    ahead -= static_cast<int64_t>(weights[i]);
    ASSERT_EQ(queue.TakeNext(), i);
  }
  EXPECT_EQ(overBudget.load(), -1) << "job " << overBudget.load() << " began beyond the budget";
}

TEST_P(WorkQueueThreadsTest, AJobsExceptionReachesTheTakerAtItsTurn) {
  const int threads = GetParam();
  WorkQueue<int> queue(threads, 3);
  for (int i = 0; i < 8; ++i) {
    queue.Add([i](int) {
      if (i == 3) throw std::runtime_error("job 3");
      return Busy(i);
    });
  }
  for (int i = 0; i < 8; ++i) {
    if (i == 3) {
      EXPECT_THROW(queue.TakeNext(), std::runtime_error);
    } else {
      EXPECT_EQ(queue.TakeNext(), i);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Threads, WorkQueueThreadsTest, ::testing::Values(1, 2, 4, 8),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return std::to_string(info.param);
                         });

TEST(WorkQueueTest, OneThreadDoesEveryJobWhereItIsTaken) {
  WorkQueue<int> queue(1, 5);
  std::vector<int> order;
  for (int i = 0; i < 5; ++i) {
    queue.Add([&order, i](int thread) {
      order.push_back(i);
      return thread;
    });
  }
  EXPECT_TRUE(order.empty());  // nothing is done before it is asked for
  EXPECT_EQ(queue.TakeNext(), 0);
  EXPECT_EQ(order, std::vector<int>{0});
  for (int i = 1; i < 5; ++i) EXPECT_EQ(queue.TakeNext(), 0);
  EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
}

// With two threads two jobs are under way at once: the worker begins the
// first before anything is taken, and the taker, rather than wait for it,
// does the second. Each of the two jobs waits for the other to begin (given
// up after a long while, so that a queue that fails fails the test instead
// of hanging it).
TEST(WorkQueueTest, TwoThreadsDoTwoJobsAtOnce) {
  std::mutex mutex;
  std::condition_variable begun;
  int count = 0;
  auto meet = [&](int) {
    std::unique_lock<std::mutex> lock(mutex);
    ++count;
    begun.notify_all();
    return begun.wait_for(lock, std::chrono::seconds(30), [&count] { return count >= 2; });
  };
  WorkQueue<bool> queue(2, 2);
  queue.Add(meet);
  queue.Add(meet);
  {
    std::unique_lock<std::mutex> lock(mutex);
    // the worker's
    ASSERT_TRUE(begun.wait_for(lock, std::chrono::seconds(30), [&count] { return count >= 1; }));
  }
  EXPECT_TRUE(queue.TakeNext());
  EXPECT_TRUE(queue.TakeNext());
}

// Jobs 0 and 1 fill the look-ahead and wait at the gate; the queue ends
// with eight more pending. The two under way are finished, no other job
// runs, and every job (with what it holds) is gone.
TEST(WorkQueueTest, EndingWithJobsPendingFinishesThoseUnderWayOnly) {
  Gate gate;
  std::atomic<int> finished{0};
  auto held = std::make_shared<int>(7);
  {
    WorkQueue<int> queue(4, 2);
    for (int i = 0; i < 10; ++i) {
      queue.Add([&gate, &finished, held, i](int) {
        gate.Pass();
        finished += 1;
        return i;
      });
    }
    const bool arrived = gate.WaitForArrivals(2);
    gate.Open();
    ASSERT_TRUE(arrived) << "the two jobs of the look-ahead did not begin";
  }
  EXPECT_EQ(finished.load(), 2);
  EXPECT_EQ(held.use_count(), 1);
}

TEST(WorkQueueTest, EndingWithNothingAddedOrAllTaken) {
  { WorkQueue<int> idle(3, 2); }
  WorkQueue<int> queue(3, 2);
  queue.Add([](int) { return 5; });
  EXPECT_EQ(queue.Pending(), 1u);
  EXPECT_EQ(queue.TakeNext(), 5);
  EXPECT_EQ(queue.Pending(), 0u);
}

}  // namespace
