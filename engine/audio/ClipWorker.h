#pragma once
// Makes clips on a thread of its own, so a long clip (a four-second drone) never holds up a
// frame. It takes no job before Start(), so it does not compete with the first frame. Jobs run in
// the order given; the destructor abandons what is queued, cuts the clip in
// the making short and joins the thread, so a runtime torn down takes its thread with it.

#include <atomic>
#include <condition_variable>
#include <deque>
#include <future>
#include <memory>
#include <mutex>
#include <thread>

#include "engine/audio/SoundClip.h"
#include "engine/audio/SoundDescription.h"

namespace engine {

using ClipTicket = std::shared_future<std::shared_ptr<const SoundClip>>;

class ClipWorker {
 public:
  ClipWorker();
  ~ClipWorker();
  ClipWorker(const ClipWorker&) = delete;
  ClipWorker& operator=(const ClipWorker&) = delete;

  ClipTicket Make(const SoundDescription& description);
  void Start();

 private:
  struct Job {
    SoundDescription Description;
    std::promise<std::shared_ptr<const SoundClip>> Clip;
  };
  void Run();

  std::mutex _mutex;
  std::condition_variable _wake;
  std::deque<Job> _jobs;
  bool _started = false;
  std::atomic<bool> _stop{false};
  std::thread _thread;  // last: it starts once everything it uses exists
};

}  // namespace engine
