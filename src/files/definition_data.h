#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "files/definition_profile.h"
#include "files/text_table.h"

namespace virdal {

// The tables a screen holds from its current model's definition file, sized by the screen's
// profile. A screen owns one for its whole life.
struct DefinitionData {
  explicit DefinitionData(const DefinitionProfile& profile);

  const DefinitionProfile& Profile;
  // "$Data": one row per item, 26 fields in the profile's layout.
  TextTable Data;
  // One table per option section the screen accepts, by key.
  std::map<std::string, TextTable, std::less<>> Options;
  // "$I11Title" (one row of 10) and "$I11Body" (5 x 10) where "$I11" is their container; 0 x 0
  // elsewhere.
  TextTable I11Title;
  TextTable I11Body;
  // "$SSTab": one row, flag i for tab i ("True"/"False", "" until a file sets it).
  TextTable TabFlags;
  // The name of the model's definition file when its last reading failed (missing, unreadable,
  // damaged or stopped at a format error); nothing while the tables hold a file read whole, or before
  // any was read.
  std::optional<std::string> NotRead;

  // The option table of a key; an empty 0 x 0 table for a key the screen does not have.
  const TextTable& Option(std::string_view key) const;
};

// Empties every table but the tab flags, which a file without "$SSTab" leaves as they were.
void ClearDefinitionTables(DefinitionData& data);

}  // namespace virdal
