#pragma once
// One fuzz input drives both data files: the constants text, a NUL byte, then the dialogue text
// (no NUL: the dialogue file is empty). The input is loaded the way the game loads its files, and
// what the loader did wrong is returned. Header-only, so the normal test suite replays findings
// through the very same path.

#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "framework/BrokenInstallation.h"
#include "framework/DataManager.h"
#include "fuzz/FuzzDataFolder.h"

namespace VoidriftFuzz {

inline constexpr char DATA_FILE_SEPARATOR = '\0';

struct DataLoaderInput {
  std::string_view Constants;
  std::string_view Dialogue;
};

inline DataLoaderInput SplitDataLoaderInput(std::string_view input) {
  const std::size_t separator = input.find(DATA_FILE_SEPARATOR);
  if (separator == std::string_view::npos) return {input, {}};
  return {input.substr(0, separator), input.substr(separator + 1)};
}

namespace Detail {

inline bool StartsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

inline bool EndsWith(std::string_view text, std::string_view end) {
  return text.size() >= end.size() && text.substr(text.size() - end.size()) == end;
}

// A log line of the loader names its file and ends with the fixed text of its step.
inline bool IsLoaderLogLine(std::string_view line) {
  return (StartsWith(line, "Xml/Voidrift_constant: ") &&
          EndsWith(line, " Read Constant Xml Exception Throw ")) ||
         (StartsWith(line, "Xml/Voidrift_dialogue: ") &&
          (EndsWith(line, " Read Dialogue Xml Exception Throw ! ") ||
           EndsWith(line, " Parse Dialogue Exception Throw ! ")));
}

// Malformed, or nested past the reader's bound: named by file and line.
inline bool IsBrokenXmlMessage(std::string_view message) {
  return (StartsWith(message, "Xml/Voidrift_constant: line ") ||
          StartsWith(message, "Xml/Voidrift_dialogue: line ")) &&
         (message.find(": not well-formed XML: ") != std::string_view::npos ||
          message.find(": elements nested deeper than ") != std::string_view::npos);
}

// A constant that does not parse, or constants play cannot use together, stop start-up too,
// named by the file.
inline bool IsBadConstantMessage(std::string_view message) {
  return StartsWith(message, "Xml/Voidrift_constant: ") && message.size() > 23;
}

}  // namespace Detail

// Writes both files into `folder`, runs the loader in a fresh runtime and returns its faults: a
// log line without its file or fixed text, a malformed-file error without file and line, or any
// other exception. Empty when the loader behaved.
inline std::vector<std::string> LoadDataLoaderInput(std::string_view input,
                                                    const FuzzDataFolder& folder) {
  const DataLoaderInput texts = SplitDataLoaderInput(input);
  folder.Write("Xml/Voidrift_constant.xml", texts.Constants);
  folder.Write("Xml/Voidrift_dialogue.xml", texts.Dialogue);
  std::vector<std::string> faults;
  engine::Runtime runtime(folder.Root(), 1);
  try {
    GameClient::DataManager::Instance().Init();
  } catch (const GameClient::BrokenInstallation& e) {
    if (!Detail::IsBrokenXmlMessage(e.what()) && !Detail::IsBadConstantMessage(e.what()))
      faults.push_back(std::string("broken-installation message: ") + e.what());
  } catch (const std::exception& e) {
    faults.push_back(std::string("exception out of the loader: ") + e.what());
  }
  for (const std::string& line : runtime.GetLog().Lines())
    if (!Detail::IsLoaderLogLine(line)) faults.push_back("log line: " + line);
  return faults;
}

}  // namespace VoidriftFuzz
