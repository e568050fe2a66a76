#include "cli/interruption.h"

#include <csignal>
#include <cstdlib>

#include "arvox/unfinished_files.h"

#ifdef _WIN32
namespace cli {
namespace {

// The C library runs the handler on a thread of its own for Ctrl+C, where
// taking the library's lock is safe.
void OnSignal(int signal) {
  arvox::RemoveUnfinishedFiles();
  std::_Exit(128 + signal);
}

}  // namespace

void RemoveNewFilesOnInterrupt() {
  std::signal(SIGINT, OnSignal);
  std::signal(SIGTERM, OnSignal);
}

}  // namespace cli
#else
#include <pthread.h>

#include <thread>

namespace cli {

void RemoveNewFilesOnInterrupt() {
  // The signals wait for a thread of their own, outside any handler, so that
  // it may take the library's lock while the command runs on.
  static sigset_t signals;
  sigemptyset(&signals);
  sigaddset(&signals, SIGINT);
  sigaddset(&signals, SIGTERM);
  if (pthread_sigmask(SIG_BLOCK, &signals, nullptr) != 0) return;
  std::thread([] {
    int signal = 0;
    if (sigwait(&signals, &signal) != 0) return;
    arvox::RemoveUnfinishedFiles();
    std::_Exit(128 + signal);
  }).detach();
}

}  // namespace cli
#endif
