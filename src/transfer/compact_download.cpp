/*
 * Splits the EEPROM part of a DOWNLOAD into two halves, with the item check run between them.
 * RunCompactDeviceChecks enters programming mode, identifies the model and reads the ADC type and
 * item 10, which DownloadCompactEeprom later passes on together with the screen's own choices. The
 * output-type result travels separately in screen.OutputTypeMismatch, so the second half must
 * follow the first on the same screen.
 */
#include "transfer/compact_download.h"

#include "common/application.h"
#include "common/eeprom/eeprom_access.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "files/definition_lookups.h"
#include "files/screen_state.h"
#include "files/transfer_state.h"
#include "transfer/download_via_eeprom.h"
#include "transfer/eeprom_model_data.h"
#include "transfer/model_identification.h"
#include "transfer/sensor_table_seam.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr int kInputTypeItem = 10;
constexpr int kOutputTypeItem = 11;
constexpr int kDisplayTextField = 1;

CompactModelSource ModelSource(const ScreenState& screen) {
  return {screen.Definition.Option("$I10"), screen.Definition.Option("$I11"), screen.Image.Value(1, kInputTypeItem),
          screen.Image.Value(1, kOutputTypeItem), screen.DefFileName};
}

// The reply is trimmed so that callers can compare it exactly and treat an empty string as no
// usable answer.
std::string ReadDeviceItem(ScreenState& screen, const char* item) {
  Application& app = screen.app();
  return TrimBlanks(PromptDialect(app.link(), app.device_item_names()).PromptReadItemRetry(kRetries, "01", item));
}

std::optional<int> ReadDeviceAdcType(ScreenState& screen) {
  EepromAccess eeprom(screen.app().link());
  return EepromModelData(eeprom, screen.app().messages(), ModelSource(screen), TodayFromSystemClock)
      .ReadAdcInputType();
}

}  // namespace

int FindOutputTypeRow(const ScreenState& screen, const std::string& name) {
  return FindOptionRow(screen.Definition.Option("$I11"), name, kDisplayTextField);
}

bool CheckOutputTypeMatch(ScreenState& screen) {
  const std::string device = ReadDeviceItem(screen, "11");
  if (FindOutputTypeRow(screen, device) < 0) {
    MsgItem11ComboVerifyError(screen.app().messages());
    return false;
  }
  // Both sides are trimmed, so padding around the stored value is no mismatch; inner blanks still
  // count.
  return TrimBlanks(screen.Image.Value(1, kOutputTypeItem)) == device;
}

std::optional<CompactDeviceState> RunCompactDeviceChecks(ScreenState& screen) {
  // Cleared before the first exit, so a run that stops early leaves no result of a previous one
  // behind.
  screen.OutputTypeMismatch = false;
  ModeWriter modes(screen.app(), screen.id());
  if (!modes.EnterProgrammingMode()) return std::nullopt;
  if (!IdentifyModel(screen)) {
    modes.EnterMonitorModeAfterFailure();
    return std::nullopt;
  }
  const std::optional<int> adc_type = ReadDeviceAdcType(screen);
  // This tests whether a value is present, so an ADC type of 0 goes on.
  if (!adc_type) return std::nullopt;
  CompactDeviceState device{*adc_type, ReadDeviceItem(screen, "10")};
  if (device.item10.empty()) {
    MsgCommError(screen.app().messages());
    return std::nullopt;
  }
  // An unknown or missing device type also gives false, so after its message the flag is set and
  // the checks still succeed.
  screen.OutputTypeMismatch = !CheckOutputTypeMatch(screen);
  return device;
}

bool DownloadCompactEeprom(ScreenState& screen, const CompactDeviceState& device, const DateSource& today) {
  const auto show_progress = [&screen](double percent) { ShowTransferProgress(screen, percent); };
  const EepromStageContext context{
      .app = screen.app(),
      .screen = ModelSource(screen),
      .output_type_mismatch = screen.OutputTypeMismatch,
      .show_progress = show_progress,
      .today = today,
      .tables = StandardSensorTableDownloads(screen.app(), show_progress),
  };
  // Uses the device values read before the item check; they are not read again here.
  return DownloadViaEeprom(context, device.adc_type, device.item10);
}

}  // namespace virdal
