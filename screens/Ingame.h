#pragma once
// The play screen: turns touches and mouse presses into steering bits for the play state, shows
// the air gauge, plays groups of dialogue lines with the speaker's portrait, points edge arrows
// at the crew members and the command module, and carries the pause and tutorial popups. It is
// the face the template and the play state see (its fields, handlers and events); the work is
// done by its parts under screens/ingame/, one each. The play state drives it (enter, tick,
// exit); its work of every frame is IngameFrame's, a component beside it on its object.

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/SoundSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/ui/HandlerList.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "framework/DefaultValue.h"
#include "framework/Delegates.h"
#include "framework/DialogueData.h"
#include "framework/DialogueEnums.h"
#include "playfield/AbstractRefugee.h"
#include "screens/AbstractUI.h"
#include "screens/PopupHost.h"
#include "screens/QuitPopup.h"
#include "screens/SettingsPopup.h"
#include "screens/ingame/IngameAirGauge.h"
#include "screens/ingame/IngameClock.h"
#include "screens/ingame/IngameDialogue.h"
#include "screens/ingame/IngamePause.h"
#include "screens/ingame/IngameTutorial.h"

namespace Voidrift::UI {

class Ingame : public AbstractUI, public engine::ClickHandlers, public PopupHost {
 public:
  using RefugeeList = std::vector<engine::Ref<Player::AbstractRefugee>>;

  // Called twice every frame: with the touch bits, then with those and the mouse's together.
  GameClient::TouchEvent TouchDelegate;
  // A group of lines is playing; the play state queues new groups meanwhile.
  bool IsPlayDialogue = false;

 public:
  engine::Ref<engine::GameObject> TextObj;
  engine::Ref<engine::Text> Script;
  // The line in English under the text, and who speaks it beside the portrait.
  engine::Ref<engine::Text> English;
  engine::Ref<engine::Text> Speaker;
  engine::Ref<engine::GameObject> Popup;
  // Box backgrounds for lines below and from the distance of 50 on.
  engine::Ref<engine::Image> TextBgr1;
  engine::Ref<engine::Image> TextBgr2;
  engine::Ref<engine::Image> Face;
  // By portrait value minus one: the astronaut, Vincent, Ann, Alex.
  std::vector<engine::Sprite> Portrait;
  // By portrait value minus one, like Portrait.
  std::vector<std::string> SpeakerNames;
  engine::Ref<engine::Text> AirGaugeText;
  engine::Ref<engine::Image> AirGaugeBar;
  // Low air: the red edges, the alarm's beep, and the "+N" a refill floats up from the gauge.
  // Its images are the red edges; their alpha is set, their colour kept.
  engine::Ref<engine::GameObject> Vignette;
  engine::Ref<engine::SoundSource> AlarmSound;
  engine::Ref<engine::Text> RefillText;
  // Under the HUD, once a game as the air falls under two thirds: the canisters are the refill.
  engine::Ref<engine::GameObject> AirHint;
  // Crew brought home ("1/3", a filled mark in each one's colour) and the time played.
  engine::Ref<engine::Text> RescuedText;
  engine::Ref<engine::Text> ElapsedText;
  engine::Ref<engine::GameObject> VincentHome;
  engine::Ref<engine::GameObject> AnnHome;
  engine::Ref<engine::GameObject> AlexHome;
  // Under the marks: who is in tow ("in tow" in that member's colour), hidden while nobody is.
  engine::Ref<engine::Text> TowText;
  // In the same place, for a while after a delivery: who came aboard and the count they make.
  engine::Ref<engine::Text> AboardText;
  engine::Ref<engine::RectTransform> RedArrow;
  engine::Ref<engine::Text> RedArrowText;
  engine::Ref<engine::RectTransform> BlueArrow;
  engine::Ref<engine::Text> BlueArrowText;
  engine::Ref<engine::RectTransform> GreenArrow;
  engine::Ref<engine::Text> GreenArrowText;
  engine::Ref<engine::RectTransform> WhiteArrow;
  engine::Ref<engine::Text> WhiteArrowText;
  // Set by the play state; the arrows stay put until both are.
  engine::Ref<engine::Transform> MainPlayerTr;
  engine::Ref<engine::Transform> CommandTr;
  // The play state's own list, shared.
  std::shared_ptr<RefugeeList> Refugees = std::make_shared<RefugeeList>();
  engine::Ref<engine::GameObject> TutorialPopup;
  // The teaching's prompt, one step at a time.
  engine::Ref<engine::Text> TutorialText;
  // Pieces of the HUD that no arrow label may cover; only those shown count.
  std::vector<engine::Ref<engine::RectTransform>> LabelKeepOut;
  // Where the muted icon shows (on the camera rig's own canvas): kept clear while muted.
  engine::Ref<engine::GameObject> MuteRoom;
  // Over the pause popup: the settings, and "quit?" before leaving play.
  engine::Ref<SettingsPopup> Settings;
  engine::Ref<QuitPopup> Quit;

  engine::Routine OnEnter() override;
  void Tick(float delta) override;
  engine::Routine OnExit() override;
  void PlayDialogue(std::vector<GameClient::DialogueData> data) override;

  // Open and close the pause popup; the play state stops play's time while it is open.
  void OnClickOption();
  void OnClickResume();
  bool IsPaused() const;
  // Asks "quit?" first; yes leaves for the title.
  void OnClickQuit();
  void Leave() override;
  // Closes the popup over the pause popup, if one is open; false when none was.
  bool CloseOverPause();
  void OnClickTutorialExit();
  void CloseTutorialPopup();
  // From the pause popup: back to play, with the teaching shown again from its first step.
  void OnClickHowToPlay();
  void ShowHowToPlay() override { OnClickHowToPlay(); }
  // The teaching was done in an earlier game: play need not wait for it.
  // The teaching box shows: play waits for it.
  bool Teaches() const;
  // The frame's steering, for the teaching: it counts only while the game is not paused.
  void UpdateTutorial(int steeringBits, float delta);

  void DescribeFields(engine::FieldList& fields) override;
  void DescribeHandlers(engine::HandlerList& handlers) override;

 private:
  void EventAirValueChange(int value);
  void EventIndicatorEvent(GameClient::EUnitType type);

  IngameAirGauge _airGauge{*this};
  IngameClock _clock{*this};
  IngameDialogue _dialogue{*this};
  IngamePause _pause{*this};
  IngameTutorial _tutorial{*this};
};

}  // namespace Voidrift::UI
