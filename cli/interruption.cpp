#include "cli/interruption.h"

#include <csignal>
#include <cstdlib>

#include "arvox/unfinished_files.h"

#ifdef _WIN32
namespace cli {
namespace {

// The C library runs the handler on a thread of its own for Ctrl+C and
// Ctrl+Break, where taking the library's lock is safe.
void OnSignal(int signal) {
  arvox::RemoveUnfinishedFiles();
  std::_Exit(128 + signal);
}

}  // namespace

void RemoveNewFilesOnInterrupt() {
  for (const int signal : {SIGINT, SIGTERM, SIGBREAK}) std::signal(signal, OnSignal);
}

}  // namespace cli
#else
#include <pthread.h>

#include <thread>

namespace cli {

void RemoveNewFilesOnInterrupt() {
  // Every signal that ends the process and is sent to it rather than caused
  // by the running code (a closed terminal, a closed pipe, a timer, a user's
  // signal): they wait for a thread of their own, outside any handler, so
  // that it may take the library's lock while the command runs on. A write to
  // a closed pipe then fails as an error, and the signal ends the process.
  static sigset_t signals;
  sigfillset(&signals);
  for (const int kept : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGTRAP, SIGSYS, SIGABRT, SIGCHLD,
                         SIGCONT, SIGTSTP, SIGTTIN, SIGTTOU, SIGURG, SIGWINCH}) {
    sigdelset(&signals, kept);
  }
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
