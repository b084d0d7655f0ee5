// Frame cost of the in-game display drawn by the interface system at 1280x720 in the software
// renderer: the gauge, four arrows with labels that change every frame, and a dialogue line.
// With the 3D figures of bench_SceneRenderBench this splits a playing frame into its 3D and its
// interface part.

#include <benchmark/benchmark.h>

#include <string>

#include "app/GameComponents.h"
#include "engine/platform/RenderSurface.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Runtime.h"
#include "engine/shell/StandardRuntime.h"
#include "engine/ui/UiSystem.h"
#include "framework/DataManager.h"
#include "screens/Ingame.h"

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;

class IngameScreen {
 public:
  IngameScreen() : _runtime(VOIDRIFT_DATA_DIR, 1) {
    engine::InstallStandardSubsystems(_runtime);
    Voidrift::RegisterGameComponents(_runtime.Registry());
    GameClient::DataManager::Instance().Init();
    _runtime.Screen().Width = kWidth;
    _runtime.Screen().Height = kHeight;
    _runtime.Find<engine::RenderSurface>()->SetTarget(_target.Renderer(), kWidth, kHeight);
    engine::GameObject& root = _runtime.Instantiate("UI/UI_Ingame");
    _screen = root.GetComponent<Voidrift::UI::Ingame>();
    _screen->CloseTutorialPopup();
    engine::GameObject& player = _runtime.GetScene().CreateObject("Player");
    engine::GameObject& command = _runtime.GetScene().CreateObject("Command");
    command.GetTransform().SetPosition({-40.0f, 12.0f, 0.0f});
    _player = &player.GetTransform();
    _screen->MainPlayerTr = player.TransformRef();
    _screen->CommandTr = command.TransformRef();
    GameClient::DialogueData line;
    line.Text = "교신 확인. 산소가 얼마 남지 않았어, 서둘러 줘! Hurry, my air is running low.";
    line.Face = GameClient::EFaceType::Ann;
    line.Distance = 30;
    _screen->PlayDialogue({line});
  }
  ~IngameScreen() { engine::ReleaseUiRendererResources(_runtime); }

  // One frame: the astronaut moves, so every arrow and label changes.
  void Frame() {
    _player->SetPosition(_player->Position() + glm::vec3(0.37f, 0.11f, 0.0f));
    _runtime.Step(1.0f / 60.0f);
  }

 private:
  // Declared before the runtime, which draws into it until it is gone.
  engine::SoftwareTarget _target{kWidth, kHeight};
  engine::Runtime _runtime;
  Voidrift::UI::Ingame* _screen = nullptr;
  engine::Transform* _player = nullptr;
};

void BM_IngameDisplayFrame(benchmark::State& state) {
  IngameScreen screen;
  screen.Frame();
  for (auto _ : state) screen.Frame();
}

BENCHMARK(BM_IngameDisplayFrame)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
