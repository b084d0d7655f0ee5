#pragma once
// Loads the two data files once at start-up: the tuning constants of play and the lines of
// dialogue, grouped per crew member by distance key. A bad dialogue line is logged and dropped; a
// bad constant, constants play cannot use together, and a missing or malformed file are a broken
// installation.

#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "framework/DialogueGroups.h"

namespace GameClient {

class DataManager : public engine::Component {
 public:
  static constexpr const char* OBJECT_NAME = "_DataManager";

  // The loader of the active runtime; made there when there is none or the stored one is gone.
  static DataManager& Instance();

  void OnCreate() override;
  void DescribeFields(engine::FieldList& fields) override;

  // Resets the dialogue map and reads both files. Throws BrokenInstallation, naming the file,
  // when a file is missing or is not well-formed XML.
  void Init();

  // The stored groups of `type` (not a copy); an empty map, logged, for a value without one.
  DialogueGroups& GetDialuges(EUnitType type);

 private:
  static constexpr const char* DEFAULT_VALUE = "#text";
  static constexpr const char* XML_ROOT = "Xml/";
  static constexpr const char* XML_CONSTANT = "Xml/Voidrift_constant";
  static constexpr const char* CONSTANT_DETECTRANGE = "detectrange";
  static constexpr const char* CONSTANT_GENERATEMINRANGE = "generateMinRange";
  static constexpr const char* CONSTANT_GENERATEMAXRANGE = "generateMaxRange";
  static constexpr const char* CONSTANT_AIRCOUNT = "aircount";
  static constexpr const char* CONSTANT_METEORITECOUNT = "meteoriteCount";
  static constexpr const char* CONSTANT_AIRDESCRATIO = "airDescRatio";
  static constexpr const char* CONSTANT_FUELCOUNT = "fuelcount";
  static constexpr const char* CONSTANT_FUELDESCRATIO = "fuelDescRatio";
  static constexpr const char* CONSTANT_PLAYERTORQUE = "playertorque";
  static constexpr const char* CONSTANT_ALEXMINDISTANCE = "alexMinDistance";
  static constexpr const char* CONSTANT_ALEXMAXDISTANCE = "alexMaxDistance";
  static constexpr const char* CONSTANT_ANNMINDISTANCE = "annMinDistance";
  static constexpr const char* CONSTANT_ANNMAXDISTANCE = "annMaxDistance";
  static constexpr const char* CONSTANT_VINCENTMINDISTANCE = "vincentMinDistance";
  static constexpr const char* CONSTANT_VINCENTMAXDISTANCE = "vincentMaxDistance";
  static constexpr const char* CONSTANT_PLAYTIMEPERTEXT = "playTimePerText";
  static constexpr const char* CONSTANT_PLAYDIALOGUEMINTIME = "playDialogueMinTime";
  static constexpr const char* XML_DIALOGUE = "Xml/Voidrift_dialogue";
  static constexpr const char* DIALOGUE_OBJECT = "dialogue";
  static constexpr const char* DIALOGUE_INDEX = "index";
  static constexpr const char* DIALOGUE_UNITINDEX = "unitindex";
  static constexpr const char* DIALOGUE_EVENTTYPE = "eventtype";
  static constexpr const char* DIALOGUE_FACE = "face";
  static constexpr const char* DIALOGUE_TEXT = "text";
  static constexpr const char* DIALGOUE_DISTANCE = "distance";
  // Optional: the line in English.
  static constexpr const char* DIALOGUE_ENGLISH = "english";
  // Objects wanted near the astronaut at once: far more than play can use, far less than memory.
  static constexpr int MAX_NEAR_COUNT = 500;

 public:
  int DetectRange = 0;
  int GenerateMinRange = 0;
  int GenerateMaxRange = 0;
  int AirCount = 0;
  int MeteorCount = 0;
  float AirDescRatio = 0.0f;
  int FuelCount = 0;
  float FuelDescRatio = 0.0f;
  float PlayerTorque = 0.0f;
  float AlexMinDistance = 0.0f;
  float AlexMaxDistance = 0.0f;
  float AnnMinDistance = 0.0f;
  float AnnMaxDistance = 0.0f;
  float VincentMinDistance = 0.0f;
  float VincentMaxDistance = 0.0f;
  float PlayTimePerText = 0.0f;
  float PlayDialogueMinTime = 0.0f;

 private:
  std::string LoadDataFile(const std::string& path) const;
  // A bad constant is logged, then stops start-up as a broken installation.
  void ReadConstants(const std::string& text);
  // The relations play needs among the constants; throws BrokenInstallation naming them.
  void CheckConstants() const;
  void ReadDialogue(const std::string& text);
  // `lines`: the line in the file of each entry, for messages.
  void ParseDialogue(const nlohmann::json& arr, const std::vector<int>& lines);
  DialogueData ParseLine(const nlohmann::json& entry) const;
  void WriteLog(const std::string& line) const;

  std::map<EUnitType, DialogueGroups> _dialogues;
  // What GetDialuges hands out for a value without a map.
  DialogueGroups _missingGroups;
};

}  // namespace GameClient
