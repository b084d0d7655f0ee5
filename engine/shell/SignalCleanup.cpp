/*
 * Makes SIGINT, SIGTERM and SIGHUP remove unfinished files first.
 */
#include "engine/shell/SignalCleanup.h"

#include <csignal>

#include "engine/core/WholeFile.h"

namespace engine {

namespace {

void RemoveThenDie(int signal) {
  RemoveUnfinishedFiles();
  // Without restoring the default action, the raise would lead back to this handler.
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

}  // namespace

void RemoveUnfinishedFilesOnSignal() {
  for (const int signal : {SIGINT, SIGTERM, SIGHUP}) std::signal(signal, RemoveThenDie);
}

}  // namespace engine
