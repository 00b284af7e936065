// WorkQueue: jobs done ahead on worker threads, their results taken in the
// order the jobs were added. One thread (the taker) adds the jobs and takes
// the results; the workers begin jobs in that same order, but never more
// than a fixed number of jobs past the last one taken, so that the results
// waiting to be taken stay few however many jobs are added. When the taker
// wants a result whose job no worker has begun yet, it does the job itself:
// with N threads the taker is the N-th worker, and with one thread there is
// no worker at all and every job is done where it is taken.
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
  // may be begun or done and not yet taken at any time.
  WorkQueue(int threads, size_t lookAhead) : lookAhead_(lookAhead < 1 ? 1 : lookAhead) {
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

  // Appends a job; the taker only.
  void Add(Job job) {
    {
      std::lock_guard<std::mutex> lock(mutex_);
      slots_.emplace_back();
      slots_.back().job = std::move(job);
    }
    begin_.notify_one();
  }

  // Jobs added and not yet taken.
  size_t Pending() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return slots_.size();
  }

  // The result of the oldest job not taken, waiting for a worker to finish
  // it or doing it here when none has begun it. A job that threw throws the
  // same exception here, at its turn. There must be a job left to take.
  Result TakeNext() {
    std::unique_lock<std::mutex> lock(mutex_);
    Slot& next = slots_.front();
    if (next.state == State::kWaiting) {
      Job job = std::move(next.job);
      next.state = State::kUnderWay;
      ++begun_;
      PopFront();
      lock.unlock();
      begin_.notify_one();
      return job(0);
    }
    done_.wait(lock, [&next] { return next.state == State::kDone; });
    Result result = std::move(next.result);
    std::exception_ptr error = next.error;
    PopFront();
    lock.unlock();
    begin_.notify_one();
    if (error) std::rethrow_exception(error);
    return result;
  }

 private:
  enum class State { kWaiting, kUnderWay, kDone };
  struct Slot {
    Job job;
    State state = State::kWaiting;
    Result result{};
    std::exception_ptr error;
  };

  // The front slot is taken: the window of jobs that may be begun moves on.
  void PopFront() {
    slots_.pop_front();
    ++taken_;
  }

  // A job may be begun when it has been added and lies within the window.
  bool CanBegin() const {
    return begun_ - taken_ < slots_.size() && begun_ - taken_ < lookAhead_;
  }

  void Work(int thread) {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
      begin_.wait(lock, [this] { return stopping_ || CanBegin(); });
      if (stopping_) return;
      const uint64_t number = begun_++;
      Job job = std::move(slots_[number - taken_].job);
      slots_[number - taken_].state = State::kUnderWay;
      lock.unlock();
      Result result{};
      std::exception_ptr error;
      try {
        result = job(thread);
      } catch (...) {
        error = std::current_exception();
      }
      job = nullptr;  // what the job holds goes on this thread, unlocked
      lock.lock();
      // The slot is still there: the taker waits for it, and the queue
      // ends only after this thread has.
      Slot& slot = slots_[number - taken_];
      slot.result = std::move(result);
      slot.error = error;
      slot.state = State::kDone;
      done_.notify_all();
    }
  }

  const size_t lookAhead_;
  mutable std::mutex mutex_;
  std::condition_variable begin_;  // a job may be begun, or the queue ends
  std::condition_variable done_;   // a worker finished a job
  std::deque<Slot> slots_;         // the jobs not taken, oldest first
  uint64_t taken_ = 0;             // jobs taken (the number of slots_.front())
  uint64_t begun_ = 0;             // jobs begun, by a worker or the taker
  bool stopping_ = false;
  std::vector<std::thread> workers_;  // last: they start once the rest is made
};

#endif  // SOKOTWIN_BASE_WORK_QUEUE_H_
