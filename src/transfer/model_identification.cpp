/*
 * Asks the connected device for group 01 item 00 and accepts or refuses it against the definition
 * file name the screen holds. One check reads the item's name and compares leading characters; the
 * other reads its value and looks the code and file name up as a pair. Both report progress before
 * the read and show the mismatch message on refusal, but only the first keeps a flag on the
 * screen.
 */
#include "transfer/model_identification.h"

#include <string>
#include <string_view>

#include "common/application.h"
#include "common/protocol/prompt_dialect.h"
#include "common/text/utf8_chars.h"
#include "common/texts/messages.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "transfer/upload_items.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr const char* kModelGroup = "01";
constexpr const char* kModelItem = "00";

// The compact first generation's second-version models; characters 4 and 5 of their codes mark a
// second version.
constexpr std::string_view kSecondVersionCodes[] = {"G2YT2", "G2YR2", "G2YV2", "G2YM2", "G2YF2"};
constexpr std::size_t kCodeLength = 4;
constexpr std::size_t kSecondVersionCodeLength = 5;
// Characters 4 and 5 (counted from 1).
constexpr std::size_t kVersionMarkAt = 4;
constexpr std::size_t kVersionMarkLength = 2;

// The micro models by the code their devices hold.
struct ModelCode {
  std::string_view code;
  std::string_view def_file;
};
constexpr ModelCode kMicroModelCodes[] = {
    {"0", "G8YV2.def"},
    {"1", "G8YT2.def"},
    {"2", "G8YR2.def"},
    {"3", "G8YM2.def"},
};

// Taken by position alone: "G2YT2.def" gives "T2", while "G2YT.def" gives "T.", which equals no
// listed mark.
std::string VersionMark(std::string_view text) { return Utf8Mid(text, kVersionMarkAt, kVersionMarkLength); }

bool MarksSecondVersion(std::string_view text) {
  const std::string mark = VersionMark(text);
  for (std::string_view code : kSecondVersionCodes)
    if (mark == VersionMark(code)) return true;
  return false;
}

// The device name "G2YT2" agrees with "G2YT.def" on "G2YT", but its mark "T2" brings in the fifth
// character, and "G2YT2" differs from "G2YT.".
bool NamesModel(std::string_view device_name, std::string_view def_file) {
  if (Utf8Left(device_name, kCodeLength) != Utf8Left(def_file, kCodeLength)) return false;
  if (!MarksSecondVersion(device_name) && !MarksSecondVersion(def_file)) return true;
  return Utf8Left(device_name, kSecondVersionCodeLength) == Utf8Left(def_file, kSecondVersionCodeLength);
}

// Code and file must stand in the same row: "1" passes with "G8YT2.def" and fails with
// "G8YR2.def". An empty code equals no row.
bool IsCodeOf(std::string_view code, std::string_view def_file) {
  for (const ModelCode& model : kMicroModelCodes)
    if (model.code == code && model.def_file == def_file) return true;
  return false;
}

PromptDialect Prompts(ScreenState& screen) {
  Application& app = screen.app();
  return PromptDialect(app.link(), app.device_item_names());
}

}  // namespace

bool IdentifyModel(ScreenState& screen) {
  // Cleared before the read, so that a refusal from an earlier run does not outlast a device that
  // is accepted now.
  screen.CommTestFailed = false;
  ShowTransferProgress(screen, 10);
  const std::string name = Prompts(screen).PromptReadItemNameRetry(kRetries, kModelGroup, kModelItem);
  if (NamesModel(name, screen.DefFileName)) return true;
  screen.CommTestFailed = true;
  MsgModelMismatch(screen.app().messages());
  return false;
}

bool CheckModelCode(ScreenState& screen) {
  ShowTransferProgress(screen, 5);
  const std::string code = Prompts(screen).PromptReadItemRetry(kRetries, kModelGroup, kModelItem);
  if (IsCodeOf(code, screen.DefFileName)) return true;
  MsgModelMismatch(screen.app().messages());
  return false;
}

}  // namespace virdal
