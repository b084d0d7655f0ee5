#pragma once
// Messages quote what was given on the command line or in a script; a control character there
// (an escape sequence, a bell, a carriage return) would act on the terminal instead of showing.

#include <string>
#include <string_view>

namespace engine {

// The text with each control character written out: C0 and DEL as \xNN, the C1 range (UTF-8
// C2 80 to C2 9F) as \u00NN, a backslash left as it is. Everything else, Hangul included, is
// unchanged.
std::string PrintableText(std::string_view text);

}  // namespace engine
