// For tests of code that could wait for ever (a walk round a link loop, a
// thread that never wakes): the work is done on a thread of its own and
// waited for a few seconds. Work that has not ended by then fails the test
// at once with a message, instead of hanging it until the test runner's
// time-out; the process is ended, as it could not end while the thread
// runs.
#ifndef SOKOTWIN_TESTS_DEADLINE_H_
#define SOKOTWIN_TESTS_DEADLINE_H_

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <future>
#include <memory>
#include <thread>

namespace test_support {

template <typename Work>
void EndsWithinSeconds(const char* what, int seconds, Work work) {
  auto ended = std::make_shared<std::promise<void>>();
  std::future<void> done = ended->get_future();
  std::thread([work, ended]() mutable {
    work();
    ended->set_value();
  }).detach();
  if (done.wait_for(std::chrono::seconds(seconds)) != std::future_status::ready) {
    fprintf(stderr, "FAILED: %s has not ended within %d seconds\n", what, seconds);
    fflush(stderr);
    std::_Exit(1);
  }
}

}  // namespace test_support

#endif  // SOKOTWIN_TESTS_DEADLINE_H_
