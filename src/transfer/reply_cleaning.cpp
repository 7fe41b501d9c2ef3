/*
 * Cuts a device's reply down to its value. The two prefix cleaners look up the row's prefix and
 * share CutPrefix; the unit cleaner works from the other end of the reply and needs no definition
 * row.
 */
#include "transfer/reply_cleaning.h"

#include "common/protocol/reply_code_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/text/utf8_chars.h"
#include "common/text/value_routines.h"
#include "transfer/definition_field.h"

namespace virdal {

namespace {

constexpr std::size_t kUnitCharacters = 4;

// The reply without as many leading characters as the prefix has; "" when it is no longer.
std::string CutPrefix(std::string_view prefix, std::string_view reply) {
  const std::size_t prefix_length = Utf8Length(prefix);
  if (Utf8Length(reply) <= prefix_length) return "";
  // The count of characters is turned into a byte offset, so the cut does not split a multi-byte
  // character.
  return std::string(reply.substr(Utf8ByteOffset(reply, prefix_length)));
}

}  // namespace

std::string StripReplyPrefix(const DefinitionData& definition, int row, std::string_view reply) {
  const std::string& prefix = DefinitionField(definition, row, DefinitionColumn::kReplyPrefix);
  const bool kept = prefix.empty() || reply == ReplyCodeDialect::kRefused || reply == ReplyCodeDialect::kNotApplicable;
  // A cut reply is a temporary string seen through a view here, so the trim has to stay in this
  // statement.
  return TrimBlanks(kept ? reply : CutPrefix(prefix, reply));
}

std::string ParseItemReply(const DefinitionData& definition, int row, std::string_view reply) {
  const std::string text = CutPrefix(DefinitionField(definition, row, DefinitionColumn::kReplyPrefix), reply);
  return DefinitionField(definition, row, DefinitionColumn::kValueForm) == "VAL" ? KeepNumericChars(text) : text;
}

std::string WithoutFourCharacterUnit(std::string_view reply) {
  const std::size_t length = Utf8Length(reply);
  if (length <= kUnitCharacters) return "";
  // "250 mmHg" has eight characters: the first four, "250 ", are kept and trimmed to "250".
  return TrimBlanks(Utf8Left(reply, length - kUnitCharacters));
}

}  // namespace virdal
