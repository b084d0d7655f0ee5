#pragma once
// The live canvases of a runtime, in creation order, so the interface finds its screens each
// frame without searching the scene.

#include <vector>

#include "engine/core/Subsystem.h"

namespace engine {

class Canvas;

class Canvases : public Subsystem {
 public:
  void Add(Canvas& canvas) { _live.push_back(&canvas); }
  void Remove(const Canvas& canvas) { std::erase(_live, &canvas); }
  const std::vector<Canvas*>& Live() const { return _live; }

  // Runs in no phase: it only keeps the list.
  void RunPhase(FramePhase, Runtime&) override {}

 private:
  std::vector<Canvas*> _live;
};

}  // namespace engine
