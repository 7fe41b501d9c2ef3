/*
 * Sorts models by definition file name, through wildcard patterns, or by the head of the model
 * text, through exact lists. The definition-name questions all end in MatchesNamePattern, which
 * compares whole names, so a variant with an extra "2" needs a pattern of its own. A name that
 * fits no pattern is no error: it gets the default answer.
 */
#include "common/eeprom/model_families.h"

#include <algorithm>
#include <initializer_list>

#include "common/text/utf8_chars.h"

namespace virdal {

namespace {

bool MatchesAny(std::string_view name, std::initializer_list<std::string_view> patterns) {
  return std::any_of(patterns.begin(), patterns.end(),
                     [&](std::string_view pattern) { return MatchesNamePattern(name, pattern); });
}

bool OneOf(std::string_view text, std::initializer_list<std::string_view> texts) {
  return std::find(texts.begin(), texts.end(), text) != texts.end();
}

// "G2Y?.def" and "G2Y?2.def".
bool IsG2yModel(std::string_view def_file_name) { return MatchesAny(def_file_name, {"G2Y?2.def", "G2Y?.def"}); }

}  // namespace

bool MatchesNamePattern(std::string_view name, std::string_view pattern) {
  std::size_t at = 0;
  for (char wanted : pattern) {
    // Steps by whole UTF-8 characters, so "?" takes a multibyte character as one. Size 0 means the
    // name gave out before the pattern did.
    const std::size_t size = Utf8CharSizeAt(name, at);
    if (size == 0) return false;
    const std::string_view character = name.substr(at, size);
    const bool digit = size == 1 && character.front() >= '0' && character.front() <= '9';
    // With "G2Y?.def", the name "G2YV2.def" passes "?" with V, then fails where "." meets "2";
    // "G2Y?2.def" accepts it.
    if (wanted == '#' ? !digit : wanted != '?' && character != std::string_view(&wanted, 1)) return false;
    at += size;
  }
  // Text left over after the pattern fails the match.
  return at == name.size();
}

bool WritesOutputType(std::string_view def_file_name) {
  return IsG2yModel(def_file_name) || UsesFixedOutputSet(def_file_name);
}

int OutputCodeAddress(std::string_view def_file_name) { return IsG2yModel(def_file_name) ? 79 : 158; }

bool InMrGroup(std::string_view def_file_name) {
  return MatchesAny(def_file_name, {"G#YM.def", "G#YM2.def", "G#YR.def", "G#YR2.def"});
}

bool UsesFixedOutputSet(std::string_view def_file_name) { return MatchesAny(def_file_name, {"G8Y?2.def", "G8Y?.def"}); }

HeadFamily FamilyOfHead(std::string_view head) {
  if (OneOf(head, {"G2YV", "G2YV2", "G2YF", "G2YF2", "G8YV", "G8YF"})) return HeadFamily::kCalibration;
  if (OneOf(head, {"G2YR", "G2YR2", "G8YR"})) return HeadFamily::kRtd;
  if (OneOf(head, {"G2YT", "G2YT2", "G8YT"})) return HeadFamily::kThermocouple;
  return HeadFamily::kOther;
}

}  // namespace virdal
