// The runtime keeps its live particle effects listed, so drawing never searches the scene.

#include <gtest/gtest.h>

#include "engine/fx/Effects.h"
#include "engine/fx/ParticleEffect.h"
#include "engine/fx/ParticleEffects.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

TEST(ParticleEffects, ListsEffectsFromCreationToDestruction) {
  Runtime runtime(".", 1);
  InstallEffects(runtime);
  // Fetched once and read again after each change below. No step is run, so an effect must be
  // listed as soon as its component is added and dropped as soon as DestroyNow returns.
  const ParticleEffects& live = *runtime.Find<ParticleEffects>();
  GameObject& puff = runtime.GetScene().CreateObject("Puff");
  ParticleEffect& first = puff.AddComponent<ParticleEffect>();
  GameObject& burst = runtime.GetScene().CreateObject("Burst");
  burst.AddComponent<ParticleEffect>();
  ASSERT_EQ(live.Live().size(), 2u);
  // Two are listed at this point, and the one created first stands first.
  EXPECT_EQ(live.Live().front(), &first);
  runtime.GetScene().DestroyNow(puff);
  ASSERT_EQ(live.Live().size(), 1u);
  runtime.GetScene().DestroyNow(burst);
  EXPECT_TRUE(live.Live().empty());
}

}  // namespace
}  // namespace engine
