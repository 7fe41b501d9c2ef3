#include "transfer/qlb_input_types.h"

#include <array>
#include <string_view>

#include "files/screen_state.h"

namespace virdal {

namespace {

constexpr std::string_view kQlbModel = "QLB.def";
// The ROM version of the devices that use the second spelling.
constexpr std::string_view kSecondSpellingVersion = "SYSVER   1.00";

using Names = std::array<std::string_view, 17>;

constexpr Names kFirstSpelling = {
    "Tc-1:  (PR)",   "Tc-2: K(CA)",    "Tc-3: E(CRC)", "Tc-4: J(IC)",  "Tc-5: T(CC)",   "Tc-6: B(RH)",
    "Tc-7: R",       "Tc-8: S",        "Tc-9: WRe5-26", "PS: Straight", "FX: Linearizer", "RB-1: Pt100",
    "RB-2: JPt100",  "RB-3: Pt 50",    "RB-4: Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};
constexpr Names kSecondSpelling = {
    "Tc-1: (PR)",   "Tc-2:K(CA)",    "Tc-3:E(CRC)", "Tc-4:J(IC)",  "Tc-5:T(CC)",   "Tc-6:B(RH)",
    "Tc-7:R",       "Tc-8:S",        "Tc-9:WRe5-26", "DS:straight", "Fx:linearizer", "RB-1:Pt100",
    "RB-2:JPt100",  "RB-3:Pt 50",    "RB-4:Ni508.4", "Sq-1:no drop", "Sq-2:drop out",
};

}  // namespace

void RenameQlbInputTypes(ScreenState& screen) {
  if (screen.DefFileName != kQlbModel) return;
  const auto types = screen.Definition.Options.find("$I10");
  if (types == screen.Definition.Options.end()) return;
  const Names& names = screen.Image.Value(0, 99) == kSecondSpellingVersion ? kSecondSpelling : kFirstSpelling;
  for (int row = 0; row < static_cast<int>(names.size()); ++row)
    types->second.SetCell(row, 1, std::string(names[row]));
}

}  // namespace virdal
