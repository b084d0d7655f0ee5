/*
 * Runs one thread that sleeps until it is started and has a job, synthesizes outside the lock and
 * hands each clip over through its promise.
 */
#include "engine/audio/ClipWorker.h"

#include "engine/audio/SoundSynth.h"

namespace engine {

ClipWorker::ClipWorker() : _thread([this] { Run(); }) {}

ClipWorker::~ClipWorker() {
  {
    std::lock_guard lock(_mutex);
    // Set under the mutex although atomic, so Run cannot miss the wake between testing its
    // condition and going to sleep.
    _stop = true;
  }
  _wake.notify_one();
  _thread.join();
}

ClipTicket ClipWorker::Make(const SoundDescription& description) {
  Job job{description, {}};
  ClipTicket ticket = job.Clip.get_future().share();
  {
    std::lock_guard lock(_mutex);
    _jobs.push_back(std::move(job));
  }
  _wake.notify_one();
  return ticket;
}

void ClipWorker::Start() {
  {
    std::lock_guard lock(_mutex);
    if (_started) return;
    _started = true;
  }
  _wake.notify_one();
}

void ClipWorker::Run() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(_mutex);
      _wake.wait(lock, [this] { return _stop || (_started && !_jobs.empty()); });
      if (_stop) return;
      job = std::move(_jobs.front());
      _jobs.pop_front();
    }
    // Unlocked, so Make can queue more jobs meanwhile.
    SoundClip clip = Synthesize(job.Description, &_stop);
    // Cut short by the destructor: nobody is left to hear it.
    if (_stop) return;
    job.Clip.set_value(std::make_shared<const SoundClip>(std::move(clip)));
  }
}

}  // namespace engine
