/*
 * Loads the game's constants and dialogue lines from two XML files and hands them out from one
 * component that asks to be kept across scenes. Init does the loading: each text is parsed to XML
 * nodes, turned into JSON entries, and stored in the constant fields or in per-unit groups keyed
 * by distance. The two files differ in how failure is treated. A missing or malformed file or an
 * unusable constant throws BrokenInstallation, while a bad dialogue entry is logged and skipped.
 */
#include "framework/DataManager.h"

#include <stdexcept>
#include <utility>
#include <variant>

#include <pugixml.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/ShortNumber.h"
#include "engine/runtime/Runtime.h"
#include "framework/BrokenInstallation.h"
#include "framework/InstanceSlot.h"
#include "framework/NumberText.h"
#include "framework/XmlJson.h"

namespace GameClient {

namespace {

// These three are appended directly to an exception's message, so each brings its own leading
// space.
constexpr const char* READ_CONSTANT_FAILED = " Read Constant Xml Exception Throw ";
constexpr const char* READ_DIALOGUE_FAILED = " Read Dialogue Xml Exception Throw ! ";
constexpr const char* PARSE_DIALOGUE_FAILED = " Parse Dialogue Exception Throw ! ";
constexpr const char* MISSING_UNIT_KEY = "Dialgue Doens't hans this key ! ";

// A value of a data file that cannot be used; the message names the file and the place.
class DataError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The quotes keep an empty value visible in a message.
std::string Quoted(const std::string& text) {
  return "\"" + text + "\"";
}

// `what` is the start of the error sentence: the tag, and for constants also the file and line.
int ParseIntValue(const std::string& text, const std::string& what) {
  if (std::optional<int> value = ParseDecimalInt(text)) return *value;
  throw DataError(what + " " + Quoted(text) + " is not a whole number.");
}

float ParseFloatValue(const std::string& text, const std::string& what) {
  if (std::optional<float> value = ParseDecimalFloat(text)) return *value;
  throw DataError(what + " " + Quoted(text) + " is not a decimal number.");
}

// The string under `key` of an array entry; empty for a missing entry or key.
std::string StringAt(const nlohmann::json& object, const char* key) {
  if (!object.is_object()) return {};
  auto found = object.find(key);
  return found != object.end() && found->is_string() ? found->get<std::string>() : std::string();
}

// Tells a missing key from an empty one, which StringAt cannot: it returns an empty string for
// both.
bool Has(const nlohmann::json& object, const char* key) {
  return object.is_object() && object.contains(key);
}

// The reader gathers each entry's text from everything inside it, so every level of nesting is
// walked again for each entry around it: deep nesting costs the square of its depth. The game's
// files need three levels.
constexpr int MAX_XML_DEPTH = 32;

// The first element deeper than MAX_XML_DEPTH, if any; walked without recursion.
pugi::xml_node TooDeep(const pugi::xml_node& root) {
  // Depth 1 is a direct child of `root`. Nodes of every kind count, so text inside an element lies
  // one level below it. The first node reached at depth 33 is returned.
  int depth = 1;
  pugi::xml_node node = root.first_child();
  while (node) {
    if (node.first_child()) {
      node = node.first_child();
      if (++depth > MAX_XML_DEPTH) return node;
      continue;
    }
    // No children left to enter: climbs until a node has a sibling, taking one level off per step.
    // The root test ends the climb; past the root there are only null nodes, which have no
    // sibling, and the loop would not stop.
    while (node != root && !node.next_sibling()) {
      node = node.parent();
      --depth;
    }
    // Back at the root means that the whole tree has been walked.
    if (node == root) break;
    node = node.next_sibling();
  }
  // An empty node tests false, which ParseXml reads as shallow enough.
  return {};
}

pugi::xml_document ParseXml(const std::string& text, const std::string& file) {
  pugi::xml_document document;
  // load_buffer leaves `text` unchanged, so line numbers can still be counted in it afterwards.
  const pugi::xml_parse_result result = document.load_buffer(text.data(), text.size());
  if (!result) {
    const std::size_t offset = std::min(static_cast<std::size_t>(result.offset), text.size());
    const auto line = 1 + std::count(text.begin(), text.begin() + offset, '\n');
    throw BrokenInstallation(file + ": line " + std::to_string(line) +
                             ": not well-formed XML: " + result.description());
  }
  // Checked before the document is handed on, so the conversion to JSON does not meet deeper
  // nesting.
  if (const pugi::xml_node deep = TooDeep(document))
    throw BrokenInstallation(file + ": line " + std::to_string(LineIndex(text).LineOf(deep)) +
                             ": elements nested deeper than " + std::to_string(MAX_XML_DEPTH) +
                             " levels");
  return document;
}

}  // namespace

DataManager& DataManager::Instance() {
  return InstanceOnObject<DataManager>(OBJECT_NAME);
}

void DataManager::OnCreate() {
  GetGameObject().KeepAcrossScenes();
}

void DataManager::DescribeFields(engine::FieldList& fields) {
  // The getters read the member when called, not when registered, so they also show values that
  // Init reads later.
  fields.AddReadOnly("DetectRange", [this] { return DetectRange; });
  fields.AddReadOnly("GenerateMinRange", [this] { return GenerateMinRange; });
  fields.AddReadOnly("GenerateMaxRange", [this] { return GenerateMaxRange; });
  fields.AddReadOnly("AirCount", [this] { return AirCount; });
  fields.AddReadOnly("MeteorCount", [this] { return MeteorCount; });
  fields.AddReadOnly("AirDescRatio", [this] { return AirDescRatio; });
  fields.AddReadOnly("FuelCount", [this] { return FuelCount; });
  fields.AddReadOnly("FuelDescRatio", [this] { return FuelDescRatio; });
  fields.AddReadOnly("PlayerTorque", [this] { return PlayerTorque; });
  fields.AddReadOnly("AlexMinDistance", [this] { return AlexMinDistance; });
  fields.AddReadOnly("AlexMaxDistance", [this] { return AlexMaxDistance; });
  fields.AddReadOnly("AnnMinDistance", [this] { return AnnMinDistance; });
  fields.AddReadOnly("AnnMaxDistance", [this] { return AnnMaxDistance; });
  fields.AddReadOnly("VincentMinDistance", [this] { return VincentMinDistance; });
  fields.AddReadOnly("VincentMaxDistance", [this] { return VincentMaxDistance; });
  fields.AddReadOnly("PlayTimePerText", [this] { return PlayTimePerText; });
  fields.AddReadOnly("PlayDialogueMinTime", [this] { return PlayDialogueMinTime; });
}

void DataManager::Init() {
  // Gives each known unit an empty group, which also clears the lines of an earlier Init.
  // ParseDialogue accepts only units found in this map, so a new unit has to be added here or its
  // lines are rejected.
  for (EUnitType unit : {EUnitType::None, EUnitType::Vincent, EUnitType::Ann, EUnitType::Alex})
    _dialogues[unit] = DialogueGroups();
  // Constants come first: if they are unusable this throws and the dialogue is not read.
  ReadConstants(LoadDataFile(XML_CONSTANT));
  ReadDialogue(LoadDataFile(XML_DIALOGUE));
}

DialogueGroups& DataManager::GetDialuges(EUnitType type) {
  auto found = _dialogues.find(type);
  if (found != _dialogues.end()) return found->second;
  WriteLog("GetDialuges: unit " + std::to_string(static_cast<int>(type)) + " has no dialogue map." +
           MISSING_UNIT_KEY);
  // Emptied on each miss, so groups a caller added to it do not show up at the next one. The
  // returned reference is shared by all misses.
  _missingGroups = DialogueGroups();
  return _missingGroups;
}

std::string DataManager::LoadDataFile(const std::string& path) const {
  const engine::ResourceStore& store = GetRuntime().Resources();
  // Asked first so that a missing file is reported with its full path, extension included.
  if (!store.HasText(path))
    throw BrokenInstallation((store.Root() / (path + ".xml")).string() +
                             ": the data file is missing");
  try {
    return store.LoadText(path);
  } catch (const engine::ResourceError& e) {
    // Converted so that an unreadable file ends start-up the same way as a missing one.
    throw BrokenInstallation(e.what());
  }
}

void DataManager::ReadConstants(const std::string& text) {
  using Target = std::variant<int DataManager::*, float DataManager::*>;
  // Ties an element name to the member it fills. The member's type held in the variant also
  // chooses the parser, so a row needs no type of its own. A new constant needs a row here and, to
  // be range checked, one in CheckConstants.
  struct Constant {
    const char* element;
    Target field;
  };
  static constexpr Constant kConstants[] = {
      {CONSTANT_DETECTRANGE, &DataManager::DetectRange},
      {CONSTANT_GENERATEMINRANGE, &DataManager::GenerateMinRange},
      {CONSTANT_GENERATEMAXRANGE, &DataManager::GenerateMaxRange},
      {CONSTANT_AIRCOUNT, &DataManager::AirCount},
      {CONSTANT_METEORITECOUNT, &DataManager::MeteorCount},
      {CONSTANT_AIRDESCRATIO, &DataManager::AirDescRatio},
      {CONSTANT_FUELCOUNT, &DataManager::FuelCount},
      {CONSTANT_FUELDESCRATIO, &DataManager::FuelDescRatio},
      {CONSTANT_PLAYERTORQUE, &DataManager::PlayerTorque},
      {CONSTANT_ALEXMINDISTANCE, &DataManager::AlexMinDistance},
      {CONSTANT_ALEXMAXDISTANCE, &DataManager::AlexMaxDistance},
      {CONSTANT_ANNMINDISTANCE, &DataManager::AnnMinDistance},
      {CONSTANT_ANNMAXDISTANCE, &DataManager::AnnMaxDistance},
      {CONSTANT_VINCENTMINDISTANCE, &DataManager::VincentMinDistance},
      {CONSTANT_VINCENTMAXDISTANCE, &DataManager::VincentMaxDistance},
      {CONSTANT_PLAYTIMEPERTEXT, &DataManager::PlayTimePerText},
      {CONSTANT_PLAYDIALOGUEMINTIME, &DataManager::PlayDialogueMinTime},
  };

  const pugi::xml_document document = ParseXml(text, XML_CONSTANT);
  const LineIndex lines(text);
  try {
    for (const Constant& constant : kConstants) {
      // Only the first element of a name is used; later ones with the same name are ignored.
      const std::vector<pugi::xml_node> elements = ElementsNamed(document, constant.element);
      const nlohmann::json arr = Xml2JsonArray(elements);
      const std::string what = std::string("<") + constant.element + ">";
      // Has to come before `elements[0]` is used for the line number below.
      if (arr.empty()) throw DataError(std::string(XML_CONSTANT) + ": " + what + " is missing.");
      const std::string place =
          std::string(XML_CONSTANT) + ": line " + std::to_string(lines.LineOf(elements[0])) + ": ";
      // An element without text is reported as such here, instead of as a malformed number by the
      // parsers.
      if (!Has(arr[0], DEFAULT_VALUE)) throw DataError(place + what + " has no text of its own.");
      const std::string value = StringAt(arr[0], DEFAULT_VALUE);
      // Given a pointer, get_if returns null when the variant holds the other type, so a float
      // member falls to the else branch.
      if (auto* intField = std::get_if<int DataManager::*>(&constant.field)) {
        this->*(*intField) = ParseIntValue(value, place + what);
      } else {
        this->*std::get<float DataManager::*>(constant.field) =
            ParseFloatValue(value, place + what);
      }
    }
  } catch (const std::exception& e) {
    // Fields read before the failure keep their new values, but the exception thrown below keeps
    // Init from going on with them.
    WriteLog(e.what() + std::string(READ_CONSTANT_FAILED));
    // Play with half the constants at 0 cannot go on: it waits for objects that never count.
    throw BrokenInstallation(e.what());
  }
  // Runs outside the try block, so a value out of range is not logged as a read failure; its
  // exception goes straight to the caller.
  CheckConstants();
}

// Tests each value against its own limits first, then the values that depend on each other. The
// first rule that fails throws, so one message is reported at a time.
void DataManager::CheckConstants() const {
  const std::string file = std::string(XML_CONSTANT) + ": ";
  const auto tag = [](const char* element) { return std::string("<") + element + ">"; };
  const auto require = [&file](bool holds, const std::string& what) {
    if (!holds) throw BrokenInstallation(file + what);
  };
  // What a playable game needs of each value, wide enough to tune within: air and fuel that run
  // down but not in a moment, an astronaut that turns, crew out in space yet in reach long
  // before the headless runs' 15-minute cap, lines that stay a while but not for minutes.
  struct Bound {
    // One row per constant. `value` is a double so that int and float fields fit the same table,
    // and `lowAllowed` says whether the lower limit itself passes: an AirCount of 0 is accepted, a
    // FuelCount of 0 is not.
    const char* element;
    double value;
    bool whole;  // an int field, shown as one
    double low;
    bool lowAllowed;
    double high;
  };
  const auto whole = [](int value) { return static_cast<double>(value); };
  constexpr double MAX_DISTANCE = 1000;
  for (const Bound& bound : {
           Bound{CONSTANT_DETECTRANGE, whole(DetectRange), true, 0, false, MAX_DISTANCE},
           Bound{CONSTANT_GENERATEMINRANGE, whole(GenerateMinRange), true, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_GENERATEMAXRANGE, whole(GenerateMaxRange), true, 0, false, MAX_DISTANCE},
           Bound{CONSTANT_AIRCOUNT, whole(AirCount), true, 0, true, MAX_NEAR_COUNT},
           Bound{CONSTANT_METEORITECOUNT, whole(MeteorCount), true, 0, true, MAX_NEAR_COUNT},
           Bound{CONSTANT_AIRDESCRATIO, AirDescRatio, false, 0, false, 100},
           Bound{CONSTANT_FUELCOUNT, whole(FuelCount), true, 0, false, 100000},
           Bound{CONSTANT_FUELDESCRATIO, FuelDescRatio, false, 0, true, 1000},
           Bound{CONSTANT_PLAYERTORQUE, PlayerTorque, false, 0, false, 100},
           Bound{CONSTANT_VINCENTMINDISTANCE, VincentMinDistance, false, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_VINCENTMAXDISTANCE, VincentMaxDistance, false, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_ANNMINDISTANCE, AnnMinDistance, false, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_ANNMAXDISTANCE, AnnMaxDistance, false, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_ALEXMINDISTANCE, AlexMinDistance, false, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_ALEXMAXDISTANCE, AlexMaxDistance, false, 0, true, MAX_DISTANCE},
           Bound{CONSTANT_PLAYTIMEPERTEXT, PlayTimePerText, false, 0, true, 10},
           Bound{CONSTANT_PLAYDIALOGUEMINTIME, PlayDialogueMinTime, false, 0, true, 60},
       }) {
    // A NaN fails these comparisons, so it is refused as well.
    const bool above = bound.lowAllowed ? bound.value >= bound.low : bound.value > bound.low;
    // The limits are whole numbers, so the cast loses nothing; fractional values are shown through
    // ShortNumber. A torque of 0 reads "0 must be above 0 and at most 100".
    const auto shown = [](double value) { return std::to_string(static_cast<long long>(value)); };
    require(above && bound.value <= bound.high,
            tag(bound.element) + " " +
                (bound.whole ? shown(bound.value)
                             : engine::ShortNumber(static_cast<float>(bound.value))) +
                (bound.lowAllowed
                     ? " must be " + shown(bound.low) + " to " + shown(bound.high)
                     : " must be above " + shown(bound.low) + " and at most " + shown(bound.high)));
  }
  // Strictly below: 50 and 50 is refused, since no room would be left between the bounds.
  require(GenerateMinRange < GenerateMaxRange,
          tag(CONSTANT_GENERATEMINRANGE) + " " + std::to_string(GenerateMinRange) +
              " must be below " + tag(CONSTANT_GENERATEMAXRANGE) + " " +
              std::to_string(GenerateMaxRange));
  // New objects are placed below the upper bound; beyond the radius they would never count and
  // play would ask for more every frame.
  require(GenerateMaxRange <= DetectRange, tag(CONSTANT_GENERATEMAXRANGE) + " " +
                                               std::to_string(GenerateMaxRange) +
                                               " must not be beyond " + tag(CONSTANT_DETECTRANGE) +
                                               " " + std::to_string(DetectRange));
  // A crew member's nearest and farthest distance with their element names, so one loop can test
  // all three pairs. Equal ends pass here, unlike the generation range above.
  struct Range {
    const char* min;
    float minValue;
    const char* max;
    float maxValue;
  };
  for (const Range& range :
       {Range{CONSTANT_ALEXMINDISTANCE, AlexMinDistance, CONSTANT_ALEXMAXDISTANCE, AlexMaxDistance},
        Range{CONSTANT_ANNMINDISTANCE, AnnMinDistance, CONSTANT_ANNMAXDISTANCE, AnnMaxDistance},
        Range{CONSTANT_VINCENTMINDISTANCE, VincentMinDistance, CONSTANT_VINCENTMAXDISTANCE,
              VincentMaxDistance}}) {
    require(range.minValue <= range.maxValue,
            tag(range.min) + " " + engine::ShortNumber(range.minValue) + " must not be above " +
                tag(range.max) + " " + engine::ShortNumber(range.maxValue));
  }
}

void DataManager::ReadDialogue(const std::string& text) {
  // Parsed outside the try block on purpose of severity: malformed XML throws to the caller, while
  // a failure in the steps below is only logged and leaves the lines stored so far.
  const pugi::xml_document document = ParseXml(text, XML_DIALOGUE);
  try {
    const std::vector<pugi::xml_node> elements = ElementsNamed(document, DIALOGUE_OBJECT);
    const LineIndex index(text);
    std::vector<int> lines;
    lines.reserve(elements.size());
    // The JSON entries no longer know where they stood in the file, so the line numbers are
    // collected from the nodes first. Both lists come from `elements`, so index i means the same
    // entry in each.
    for (const pugi::xml_node& element : elements) lines.push_back(index.LineOf(element));
    ParseDialogue(Xml2JsonArray(elements), lines);
  } catch (const std::exception& e) {
    WriteLog(e.what() + std::string(READ_DIALOGUE_FAILED));
  }
}

// `lines` must have an entry for each one in `arr`. The inner try adds file, line and entry number
// to a DataError and throws it again; the outer one logs whatever arrives and moves on, so a bad
// entry costs only itself.
void DataManager::ParseDialogue(const nlohmann::json& arr, const std::vector<int>& lines) {
  for (std::size_t i = 0; i < arr.size(); ++i) {
    try {
      try {
        const DialogueData line = ParseLine(arr[i]);
        // Uses find because operator[] would silently add a group for an unknown unit.
        auto unit = _dialogues.find(line.EUnitType);
        if (unit == _dialogues.end())
          throw DataError("<" + std::string(DIALOGUE_UNITINDEX) + "> " +
                          std::to_string(static_cast<int>(line.EUnitType)) + " is not 0 to 3.");
        // Lines with the same distance share a group and stay in file order.
        unit->second.GetOrAdd(line.Distance).push_back(line);
      } catch (const DataError& e) {
        // Entries are counted from 1 in the message: index 0 is shown as entry 1.
        throw DataError(std::string(XML_DIALOGUE) + ": line " + std::to_string(lines[i]) + ": " +
                        DIALOGUE_OBJECT + " " + std::to_string(i + 1) + ": " + e.what());
      }
    } catch (const std::exception& e) {
      WriteLog(e.what() + std::string(PARSE_DIALOGUE_FAILED));
    }
  }
}

// The five numbers are required, and a missing or malformed one throws. The two texts are optional
// and become empty strings.
DialogueData DataManager::ParseLine(const nlohmann::json& entry) const {
  // Names only the tag in its errors; ParseDialogue puts the place in front.
  const auto intAt = [&entry](const char* key) {
    const std::string what = std::string("<") + key + ">";
    if (!Has(entry, key)) throw DataError(what + " is missing.");
    return ParseIntValue(StringAt(entry, key), what);
  };
  DialogueData line;
  line.Index = intAt(DIALOGUE_INDEX);
  // Cast as it stands; ParseDialogue then looks the unit up in the map and rejects one that is not
  // there.
  line.EUnitType = static_cast<EUnitType>(intAt(DIALOGUE_UNITINDEX));
  line.EventType = static_cast<DialogueEventType>(intAt(DIALOGUE_EVENTTYPE));
  line.Face = static_cast<EFaceType>(intAt(DIALOGUE_FACE));
  line.Text = StringAt(entry, DIALOGUE_TEXT);
  line.Distance = intAt(DIALGOUE_DISTANCE);
  line.English = StringAt(entry, DIALOGUE_ENGLISH);
  return line;
}

void DataManager::WriteLog(const std::string& line) const {
  GetRuntime().GetLog().Write(line);
}

}  // namespace GameClient
