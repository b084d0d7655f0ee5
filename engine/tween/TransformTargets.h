#pragma once
// Binds tweens to scene transforms. The transform is held through a Ref, so a tween whose object
// is destroyed ends without its callback; an optional owner component ends it the same way.

#include "engine/tween/TweenTarget.h"

namespace engine {

class Component;
class Transform;

// Local position and local rotation of the transform.
TweenTarget LocalTarget(Transform& transform, Component* owner);
// World position and world rotation of the transform.
TweenTarget WorldTarget(Transform& transform, Component* owner);

}  // namespace engine
