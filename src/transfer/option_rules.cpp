/*
 * Chooses, by screen, item key and model, the rule that tells how an option's display text becomes
 * a device code. The rules are constant data searched from the top, and the first match wins, so
 * the order of the rows is part of their meaning. Nothing is encoded here: EncodeOptionValue and
 * IsUnencodableOptionValue get the rule through FindOptionRule and act on its source, section and
 * display field.
 */
#include "transfer/option_rules.h"

#include "common/text/text_sets.h"

namespace virdal {

namespace {

using S = OptionSource;
using Id = ScreenId;

// For these models item "11" is looked up in display field 1 of the "$I11" body, whatever the
// stored input type; models without a rule of their own take the column OutputTableColumn gives.
// The rules hold spans onto this array and the ones below, not copies, so the arrays must live as
// long as the table.
constexpr std::string_view kRangeListModels[] = {"QHWZ1.def", "QHY1.def", "QHWZ2.def", "QH.def", "QHC.def"};
constexpr std::string_view kQde[] = {"QDE.def"};
// Items "21" and "23" have sections of their own for these models. Their "21" rule does not pass
// "NEEDLESS", so that text encodes to "", while the rule for the other models hands it on.
constexpr std::string_view kQr[] = {"QR.def", "QR2.def", "QR2E.def"};
// The direction is looked up in display field 2 because ConvertModelItemReply stores field 2 of
// the same section at upload. Looking in field 1 would search for the text the device reports
// instead of the one the screen keeps.
constexpr std::string_view kQdk2[] = {"QDK2.def"};
// The counterpart of "QDK2.def" with the direction at item "10" instead of "09". Its rule must
// stay above the general "10" rule of the screen, which would look the direction up in "$I10".
constexpr std::string_view kQdz3[] = {"QDZ3.def"};
constexpr std::string_view kQde2[] = {"QKD2.def", "QDE2.def"};
constexpr std::string_view kQed[] = {"QEKD2.def", "QEDL2.def"};
// "QDJ2.def" is in this list and in the next: item "11" is shared with "QKJ2.def", but the rules
// for "12" and "21" serve "QDJ2.def" alone. "QKJ2.def" therefore gets the general "$I21" for "21"
// and no rule for "12".
constexpr std::string_view kQkj2[] = {"QDJ2.def", "QKJ2.def"};
constexpr std::string_view kQdj2[] = {"QDJ2.def"};
// On its screen item "13" has a rule for this model only; for the others the search ends without
// one.
constexpr std::string_view kQhk2[] = {"QHK2.def"};
// Item "11" of this model is encoded from "$I10", the section the general rule uses for item "10",
// so both items share one set of codes.
constexpr std::string_view kQwx2[] = {"QWX2.def"};

// In each screen's order: a rule naming models comes before the rule of every model.
constexpr OptionRule kRules[] = {
    {Id::QyConfig, "10", {}, S::kSection, "$I10"},
    {Id::QyConfig, "11", kRangeListModels, S::kRangeList},
    {Id::QyConfig, "11", kQde, S::kSection, "$I11QDE"},
    {Id::QyConfig, "11", {}, S::kRangeListOfInputType},
    {Id::QyConfig, "21", kQr, S::kSection, "$I21QR"},
    {Id::QyConfig, "21", {}, S::kSection, "$I21", 1, true},
    {Id::QyConfig, "23", kQr, S::kSection, "$I23QR"},
    {Id::QyConfig, "23", {}, S::kSection, "$I23"},
    {Id::QyConfig, "25", {}, S::kSection, "$I25QR"},
    {Id::QyConfig, "31", {}, S::kSection, "$I31QR"},

    {Id::QyConfig_V3, "08", {}, S::kSection, "$I08"},
    {Id::QyConfig_V3, "09", kQdk2, S::kSection, "$I09QDK2", 2},
    {Id::QyConfig_V3, "10", kQdz3, S::kSection, "$I09QDK2", 2},
    {Id::QyConfig_V3, "10", {}, S::kSection, "$I10"},
    {Id::QyConfig_V3, "11", kQde2, S::kSection, "$I11QDE"},
    {Id::QyConfig_V3, "11", kQed, S::kSection, "$I11QED"},
    {Id::QyConfig_V3, "11", kQkj2, S::kSection, "$I11QKJ2"},
    {Id::QyConfig_V3, "11", kQhk2, S::kSection, "$I11QHK2"},
    {Id::QyConfig_V3, "11", kQwx2, S::kSection, "$I10"},
    {Id::QyConfig_V3, "11", {}, S::kRangeListOfInputType},
    {Id::QyConfig_V3, "12", kQdj2, S::kSection, "$I12QKJ2"},
    {Id::QyConfig_V3, "13", kQhk2, S::kSection, "$I13QHK2"},
    {Id::QyConfig_V3, "21", kQdj2, S::kSection, "$I21QDJ2"},
    {Id::QyConfig_V3, "21", {}, S::kSection, "$I21"},
    {Id::QyConfig_V3, "25", {}, S::kSection, "$I25"},
    {Id::QyConfig_V3, "27", {}, S::kSection, "$I27"},

    {Id::UnivConfig, "10", {}, S::kSection, "$I10"},
    {Id::UnivConfig, "11", {}, S::kSection, "$I11"},
    {Id::UnivConfig, "21", {}, S::kSection, "$I21"},
    {Id::UnivConfig, "23", {}, S::kSection, "$I23"},
    {Id::UnivConfig, "24", {}, S::kSection, "$I24"},
    {Id::UnivConfig, "25", {}, S::kSection, "$I25"},
    {Id::UnivConfig, "28", {}, S::kSection, "$I28"},
    {Id::UnivConfig, "31", {}, S::kSection, "$I31"},
    {Id::UnivConfig, "38", {}, S::kSection, "$I38"},
    {Id::UnivConfig, "39", {}, S::kSection, "$I39"},
    {Id::UnivConfig, "84", {}, S::kSection, "$I84"},
    {Id::UnivConfig, "85", {}, S::kSection, "$I85"},

    {Id::QyConfig_V2, "23", {}, S::kSection, "$I23"},
    {Id::QyConfig_V2, "26", {}, S::kSection, "$I26"},
    {Id::QyConfig_V2, "27", {}, S::kSection, "$I27"},
    {Id::QyConfig_V2, "28", {}, S::kSection, "$I28"},
    {Id::QyConfig_V2, "29", {}, S::kSection, "$I29"},

    {Id::g2QyConfig, "10", {}, S::kSection, "$I10"},
    {Id::g2QyConfig, "11", {}, S::kSection, "$I11"},
    {Id::g2QyConfig, "16", {}, S::kSection, "$I16"},
    {Id::g2QyConfig, "21", {}, S::kSection, "$I21"},
    {Id::g2QyConfig, "23", {}, S::kSection, "$I23"},
    {Id::g2QyConfig, "24", {}, S::kSection, "$I24"},

    {Id::g2UnivConfig, "00", {}, S::kSection, "$I00"},
    {Id::g2UnivConfig, "10", {}, S::kSectionOfInputKind, "$I00"},
    {Id::g2UnivConfig, "11", {}, S::kSection, "$I11"},
    {Id::g2UnivConfig, "41", {}, S::kSection, "$I41"},
    {Id::g2UnivConfig, "21", {}, S::kSection, "$I21"},
    {Id::g2UnivConfig, "23", {}, S::kSection, "$I23"},
    {Id::g2UnivConfig, "24", {}, S::kSection, "$I24"},
    {Id::g2UnivConfig, "25", {}, S::kSection, "$I25"},

    {Id::g8QyConfig, "21", {}, S::kSection, "$I21"},
    {Id::g8QyConfig, "23", {}, S::kSection, "$I23"},
    {Id::g8QyConfig, "24", {}, S::kSection, "$I24"},
    {Id::g8QyConfig, "25", {}, S::kStoredValue},

    {Id::g2QyConfig_V2, "20", {}, S::kSection, "$I20"},
    {Id::g2QyConfig_V2, "05", {}, S::kSection, "$I05"},
    {Id::g2QyConfig_V2, "13", {}, S::kSection, "$I13"},
    {Id::g2QyConfig_V2, "61", {}, S::kSection, "$I61"},
    {Id::g2QyConfig_V2, "32", {}, S::kSection, "$I32"},
    {Id::g2QyConfig_V2, "33", {}, S::kSection, "$I33"},
    {Id::g2QyConfig_V2, "02", {}, S::kSection, "$I02"},

    {Id::g2QyConfig_V3, "23", {}, S::kSection, "$I23"},
    {Id::g2QyConfig_V3, "35", {}, S::kSection, "$I35"},
    {Id::g2QyConfig_V3, "36", {}, S::kSection, "$I36"},
    {Id::g2QyConfig_V3, "37", {}, S::kSection, "$I37"},
    {Id::g2QyConfig_V3, "40", {}, S::kSection, "$I40"},
    {Id::g2QyConfig_V3, "41", {}, S::kSection, "$I41"},
    {Id::g2QyConfig_V3, "42", {}, S::kSection, "$I42"},
    {Id::g2QyConfig_V3, "10", {}, S::kSection, "$I10"},

    {Id::g2QyConfig_V4, "21", {}, S::kSection, "$I21"},
    {Id::g2QyConfig_V4, "11", {}, S::kSection, "$I11"},
    {Id::g2QyConfig_V4, "08", {}, S::kSection, "$I08"},
    {Id::g2QyConfig_V4, "10", {}, S::kSection, "$I10"},
    {Id::g2QyConfig_V4, "07", {}, S::kSection, "$I07"},
    {Id::g2QyConfig_V4, "24", {}, S::kSection, "$I24"},
    {Id::g2QyConfig_V4, "29", {}, S::kSection, "$I29"},

    {Id::g2QyConfig_V5, "21", {}, S::kSection, "$I21"},
    {Id::g2QyConfig_V5, "11", {}, S::kSection, "$I11"},
    {Id::g2QyConfig_V5, "08", {}, S::kSection, "$I08"},
    {Id::g2QyConfig_V5, "10", {}, S::kSection, "$I10"},
    {Id::g2QyConfig_V5, "07", {}, S::kSection, "$I07"},
    {Id::g2QyConfig_V5, "24", {}, S::kSection, "$I24"},
};

// An empty model list has to be tested first: it stands for every model, while a plain membership
// test would find nothing in it.
bool Serves(const OptionRule& rule, std::string_view model) { return rule.models.empty() || IsOneOf(rule.models, model); }

}  // namespace

// On QyConfig, key "21" with "QR2.def" stops at the "$I21QR" rule; with "QH.def" that rule is
// passed over and the general "$I21" rule below it is returned. With the two rows swapped,
// "QR2.def" would get "$I21" as well. The pointer leads into the constant table, so the caller
// neither frees it nor has to copy the rule.
const OptionRule* FindOptionRule(ScreenId screen, std::string_view model, std::string_view key) {
  for (const OptionRule& rule : kRules)
    if (rule.screen == screen && rule.key == key && Serves(rule, model)) return &rule;
  // LookUpCode turns this into an empty code, not a missing one, so IsUnencodableOptionValue
  // answers false for a key without a rule.
  return nullptr;
}

}  // namespace virdal
