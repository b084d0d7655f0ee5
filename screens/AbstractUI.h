#pragma once
// The base of every screen: the command-string callback its state listens on, and the screen
// life (enter, tick, exit) with defaults that wait a frame or do nothing.

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/SoundDescription.h"
#include "engine/audio/SoundSource.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "framework/Delegates.h"
#include "framework/DialogueData.h"
#include "screens/IUi.h"

namespace Voidrift::UI {

class AbstractUI : public engine::Component, public IUi {
 public:
  // The screen's sound: a clip and the source that plays it. The templates play their music by
  // themselves (the source loops and starts with the screen), so no screen operation reads them;
  // a screen whose source carries the clip leaves Audio empty.
  engine::SoundDescription Audio;
  engine::Ref<engine::SoundSource> Engine;
  // The owning state adds its click handler.
  GameClient::ButtonDelegate BtnDelegate;

  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;
  // Only the in-game screen plays dialogue.
  virtual void PlayDialogue(std::vector<GameClient::DialogueData> data);

  void DescribeFields(engine::FieldList& fields) override;

  // Tells the owning state; public for the parts a screen is made of.
  void SendCommand(std::string_view command) const { BtnDelegate.Invoke(std::string(command)); }

 protected:
  AbstractUI() = default;
};

}  // namespace Voidrift::UI
