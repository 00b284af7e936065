// Ticker: calls a function again and again, a fixed pause apart, on a
// thread of its own, from its construction until its destruction. It keeps
// the status line of a long run up to date while the run's own thread is
// busy or waits (a large file, a slow disk, a dump file nobody reads yet).
// The function is called from that thread: it guards what it shares.
#ifndef SOKOTWIN_APP_TICKER_H_
#define SOKOTWIN_APP_TICKER_H_

#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

class Ticker {
 public:
  // The first call comes a pause after the construction.
  Ticker(std::chrono::milliseconds pause, std::function<void()> tick);
  // Stops the calls: waits for a call under way to end; none follows.
  ~Ticker();
  Ticker(const Ticker&) = delete;
  Ticker& operator=(const Ticker&) = delete;

 private:
  void Run();

  const std::chrono::milliseconds pause_;
  const std::function<void()> tick_;
  std::mutex mutex_;
  std::condition_variable stop_;
  bool stopping_ = false;
  std::thread thread_;  // last: it starts once the rest is made
};

#endif  // SOKOTWIN_APP_TICKER_H_
