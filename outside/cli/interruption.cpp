#include "interruption.h"

#include <signal.h>

#include <initializer_list>

namespace {

volatile sig_atomic_t interrupted = 0;

void Remember(int) {
  interrupted = 1;
}

}  // namespace

void CatchInterrupts() {
  struct sigaction action = {};
  action.sa_handler = Remember;
  sigemptyset(&action.sa_mask);
  // The handler is reset once it has run, so that a second interrupt ends the process.
  action.sa_flags = SA_RESETHAND;
  for (const int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
}

bool Interrupted() {
  return interrupted != 0;
}
