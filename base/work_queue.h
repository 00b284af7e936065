// WorkQueue: jobs done ahead on worker threads, their results taken in the
// order the jobs were added. One thread (the taker) adds the jobs and takes
// the results; the workers begin jobs in that same order, but never more
// than a fixed number of jobs past the last one taken, so that the results
// waiting to be taken stay few however many jobs are added. While the
// result the taker wants is not ready, the taker does the next job that no
// worker has begun: with N threads the taker is the N-th worker, and with
// one thread there is no worker at all and every job is done when its
// result is wanted.
//
// A job may also carry a weight (a file's size, say): the jobs begun and
// not yet taken then weigh together no more than a budget, so that a few
// heavy jobs do not fill memory however many threads there are. The oldest
// job not taken may always begin, whatever it weighs.
//
// A job and its result belong to one thread at a time: the job is handed
// to the thread that does it, the result back to the taker, both under the
// queue's lock; nothing of either is kept behind. A job gets the number of
// the thread doing it (0 the taker, 1 to N-1 the workers), so that it can
// use storage of that thread's own.
#ifndef SOKOTWIN_BASE_WORK_QUEUE_H_
#define SOKOTWIN_BASE_WORK_QUEUE_H_

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

template <typename Result>
class WorkQueue {
 public:
  using Job = std::function<Result(int thread)>;

  // threads (from 1) counts the taker; lookAhead (from 1) is how many jobs
  // may be begun or done and not yet taken at any time, and weightBudget
  // what they may weigh together.
  WorkQueue(int threads, size_t lookAhead, uint64_t weightBudget = UINT64_MAX)
      : lookAhead_(lookAhead < 1 ? 1 : lookAhead), weightBudget_(weightBudget) {
    for (int thread = 1; thread < threads; ++thread) {
      workers_.emplace_back(&WorkQueue::Work, this, thread);
    }
  }
  // Jobs not begun are dropped; the ones under way are finished and their
  // results dropped; then the workers end.
  ~WorkQueue() {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      stopping_ = true;
    }
    begin_.notify_all();
    for (std::thread& worker : workers_) worker.join();
  }
  WorkQueue(const WorkQueue&) = delete;
  WorkQueue& operator=(const WorkQueue&) = delete;

  // Appends a job of the given weight; the taker only.
  void Add(Job job, uint64_t weight = 0) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_.emplace_back();
      slots_.back().job = std::move(job);
      slots_.back().weight = weight;
    }
    begin_.notify_one();
  }

  // Jobs added and not yet taken.
  size_t Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
  }

  // The result of the oldest job not taken. While it is not done, the
  // taker does the next job that may be begun (that one first, when no
  // worker has begun it), or waits for a worker when none may. A job that
  // threw throws the same exception here, at its turn. There must be a job
  // left to take.
  Result TakeNext() {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& next = slots_.front();
    while (next.state != State::kDone) {
      if (CanBegin()) {
        DoNextJob(&lock, 0);
      } else {
        done_.wait(lock);
      }
    }
    Result result = std::move(next.result);
    std::exception_ptr error = next.error;
    weightAhead_ -= next.weight;
    slots_.pop_front();
    ++taken_;  // the window of jobs that may be begun moves on
    lock.unlock();
    begin_.notify_one();
    if (error) std::rethrow_exception(error);
    return result;
  }

 private:
  enum class State { kWaiting, kUnderWay, kDone };
  struct Slot {
    Job job;
    uint64_t weight = 0;
    State state = State::kWaiting;
    Result result{};
    std::exception_ptr error;
  };

  // A job may be begun when it has been added and lies within the window,
  // and it is the oldest not taken or its weight stays within the budget.
  bool CanBegin() const {
    const uint64_t ahead = begun_ - taken_;
    if (ahead >= slots_.size() || ahead >= lookAhead_) return false;
    if (ahead == 0) return true;
    const uint64_t weight = slots_[ahead].weight;
    return weight <= weightBudget_ && weightAhead_ <= weightBudget_ - weight;
  }

  // Begins the next job, does it unlocked and leaves its result (or its
  // exception) in its slot. The slot stays where it is: it is taken only
  // once done, and the slots around it come and go at the ends.
  void DoNextJob(std::unique_lock<std::mutex>* lock, int thread) {
    Slot& slot = slots_[begun_ - taken_];
    ++begun_;
    weightAhead_ += slot.weight;
    Job job = std::move(slot.job);
    slot.state = State::kUnderWay;
    lock->unlock();
    Result result{};
    std::exception_ptr error;
    try {
      result = job(thread);
    } catch (...) {
      error = std::current_exception();
    }
    job = nullptr;  // what the job holds goes on this thread, unlocked
    lock->lock();
    slot.result = std::move(result);
    slot.error = error;
    slot.state = State::kDone;
    done_.notify_all();
  }

  void Work(int thread) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      begin_.wait(lock, [this] { return stopping_ || CanBegin(); });
      if (stopping_) return;
      DoNextJob(&lock, thread);
    }
  }

  const size_t lookAhead_;
  const uint64_t weightBudget_;
  mutable std::mutex mutex_;
  std::condition_variable begin_;  // a job may be begun, or the queue ends
  std::condition_variable done_;   // a job was finished
  std::deque<Slot> slots_;         // the jobs not taken, oldest first
  uint64_t taken_ = 0;             // jobs taken (the number of slots_.front())
  uint64_t begun_ = 0;             // jobs begun, by a worker or the taker
  uint64_t weightAhead_ = 0;       // the weight of the jobs begun and not taken
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // last: they start once the rest is made
};

#endif  // SOKOTWIN_BASE_WORK_QUEUE_H_
