#pragma once

#include <filesystem>
#include <string>

#include "common/screen_id.h"
#include "devsim/personality.h"
#include "files/definition_data.h"

namespace devsim {

// The items of a model's device, gathered from the model's definition and from what the devices of
// its family answer.

// The model's definition file read by the program's own reader, so that the device holds what the
// program will look for. Throws std::runtime_error with the program's message when the program
// would not read the file.
virdal::DefinitionData ReadModelDefinition(virdal::ScreenId screen, const std::filesystem::path& app_folder,
                                           const std::string& def_file);

// Every item the definition's rows name, with the row's device name and reply prefix; an option
// item holds the display text of its default option (else of its first) and takes the codes of its
// section's options, a tag (prefix "TG:") is empty, any other item holds "0". The rows flagged for
// upload come first, so a device item that several rows address ("14_0", "14_100") takes its name
// and prefix from the row that is read.
void AddDefinitionItems(Personality& device, const virdal::DefinitionData& definition);

// The items every device of the family has, added where the definition gave none: the mode item (in
// monitor mode; a prompt device names it "maintenance sw"), the ROM version at group 00 item 99
// (holding kRomText; the compact first generation, the universal compact and the micro devices name
// it after the model, since their screens read that name), the status item some screens read to
// test the line, and what tells the model at group 01 item 00: the compact first generation's device
// names it (the model code, then "-AB-R"), a micro device holds its code "0" to "3"; the universal
// compact and micro devices keep their user tables at items 60 to 62, the devices that hold their
// user linearizer as items have its table (AddLinearizerItems), the pulse device its point lists
// (AddPointLists), the second compact generation's device its point table (AddPointTable), the
// frequency device its output trim (item 28 the trims, item 29 the relative trim commands); the
// cold-junction calibration is at group 01 items 34 and 35 (the micro devices:
// the pair "temperature voltage" at item 34), read after a label on the first series and with a
// unit on the compact series; the universal compact device has its Modbus settings at group 01
// items 81 to 84 and its system reset at group 00 item 88.
void AddFamilyItems(Personality& device, virdal::ScreenId screen, const std::string& model_name);

// Answers only some families give, on items the definition gave: the tag item 90 answering its
// parts to "D2" and "D5", item 81 reported with a unit of four characters, the micro device's type
// items as "code unit-index", the pulse device's unit items.
void AddFamilyAnswers(Personality& device, virdal::ScreenId screen);

// Answers drawn from the model's definition or given by single models, on items the device has: the
// universal compact device's input type (group 01 item 00) and the micro device's range unit (item
// 21), each an option of "$I00" or "$I21" (the row's default, else the first); the counters QDK2 and
// QDZ3 report their input frequency and pulse duty with the unit ("Hz", "%") and echo a write of
// their count direction with the code written; the two-point model QWX2 captures its zero and span
// points, the micro models G8YR2 and G8YM2 have their sensor compensation (adjustment_items.h); the
// QLB device names its input types by its ROM version (NameQlbInputTypes).
void AddModelAnswers(Personality& device, virdal::ScreenId screen, const virdal::DefinitionData& definition,
                     const std::string& model_name);

// A QLB device names its input types (group 01 item 10) in the spelling of its ROM version: the
// second for "SYSVER   1.00", the first for any other; a write of a code answers that spelling.
// The stored type keeps its place in the list. AddModelAnswers names them by the ROM version the
// device reports; a device given another ROM version takes its names again by this.
void NameQlbInputTypes(Personality& device, const std::string& rom_version);

// The live values of a running device of the model: the items its definition only shows (every
// group 01 row that addresses the item flagged display-only, not read by UPLOAD, not sent by
// DOWNLOAD) answer a short cycle of changing values; every other item answers what it stores.
void AddLiveItemReadings(Personality& device, const virdal::DefinitionData& definition);

}  // namespace devsim
