#include "transfer/download_via_eeprom.h"

#include <filesystem>
#include <optional>
#include <string>

#include "common/application.h"
#include "common/eeprom/calibration_copy.h"
#include "common/eeprom/eeprom_access.h"
#include "common/eeprom/eeprom_table_header.h"
#include "common/eeprom/hex_fields.h"
#include "common/eeprom/model_families.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_filters.h"
#include "common/texts/messages.h"
#include "common/texts/refusal_messages.h"
#include "tables/sensor_table_download.h"
#include "tables/sensor_table_list.h"
#include "tables/sensor_table_loader.h"

namespace virdal {

namespace {

constexpr int kItemRetries = 3;
constexpr int kFixedOutputSet = 2;

using Message = void (*)(MessageBoxHost&);

// The kind of standard table a model family keeps, if any.
std::optional<SensorKind> TableKindOf(HeadFamily family) {
  if (family == HeadFamily::kThermocouple) return SensorKind::kThermocouple;
  if (family == HeadFamily::kRtd) return SensorKind::kRtd;
  return std::nullopt;
}

class EepromStage {
 public:
  explicit EepromStage(const EepromStageContext& context)
      : context_(context),
        eeprom_(context.app.link()),
        model_(eeprom_, context.app.messages(), context.screen, context.today) {}

  bool Run(int adc_type_before, const std::string& item10_before);

 private:
  bool Plan(const std::string& item10_before);
  const SensorTableEntry* StandardTable() const;
  bool TableReady(const std::string& item10_before);
  bool DeviceHoldsTable();
  bool WriteModelData();
  bool HeadWork(int adc_type_before, const std::string& item10_before);
  bool InputCalibration(int adc_type_before);
  bool DownloadTableIfNeeded(const TableDownload& download, const std::string& item10_before);
  int OutputSet() const;
  bool OutputCalibration();
  bool AccessFailed();
  bool Fail(Message message = MsgEepromWriteError);
  bool FailMissingTable(const SensorTableEntry& table);
  void Progress(double percent) { context_.show_progress(percent); }
  const std::string& DefFileName() const { return context_.screen.def_file_name; }

  const EepromStageContext& context_;
  EepromAccess eeprom_;
  EepromModelData model_;
  std::string input_code_;
  std::string output_code_;
  std::string head_;
  std::string model_text_;
};

bool EepromStage::Run(int adc_type_before, const std::string& item10_before) {
  Progress(0);
  if (!eeprom_.EnterAccess()) return AccessFailed();
  if (!Plan(item10_before) || !WriteModelData() || !HeadWork(adc_type_before, item10_before) ||
      !OutputCalibration())
    return false;
  Progress(100);
  ModeWriter(context_.app, ScreenId::g2QyConfig).EnterMonitorMode();
  return true;
}

// Everything the writes need, read and checked before the first of them.
bool EepromStage::Plan(const std::string& item10_before) {
  const ModelTextParts model_text = model_.ReadModelText();
  head_ = model_text.head;
  input_code_ = model_.FindInputTypeIndex();
  if (input_code_.empty()) return Fail(MsgBadInputTypeNumber);
  const auto input_part = model_.CheckInputType(input_code_);
  if (!input_part) return Fail();
  if (!TableReady(item10_before)) return false;
  output_code_ = model_.FindOutputTypeIndex();
  if (output_code_.empty()) return Fail(MsgBadOutputTypeNumber);
  std::string output_part;
  if (WritesOutputType(DefFileName())) {
    const auto part = model_.CheckOutputType(output_code_);
    if (!part) return Fail();
    output_part = *part;
  }
  // The device keeps three output calibration sets: a type changed to one that names none of them
  // would fail at its calibration copy, after the model data named the new type.
  if (context_.output_type_mismatch && !IsCalibrationSet(OutputSet())) return Fail();
  model_text_ = head_ + "-" + *input_part + output_part + "-" + model_text.tail;
  if (model_text.tail.empty() || !TextFitsField(model_text_, EepromModelData::kTextWidth)) return Fail();
  return true;
}

// The standard table of the chosen input type when the model keeps one; none for another model,
// and for an input code that names no standard table (TableReady refuses it where one must go down).
const SensorTableEntry* EepromStage::StandardTable() const {
  const auto kind = TableKindOf(FamilyOfHead(head_));
  return kind ? FindSensorTable(*kind, *EepromNumberOf(input_code_)) : nullptr;
}

// A table that cannot go down would fail only after the model data named the new sensor, leaving the
// old table behind it; so a table that must be written is loaded before the first write. A table the
// device already holds is not needed: the device keeps its own copy. An input type without a
// standard table (the user's own sensor) has nothing to write: refused as its write would fail.
bool EepromStage::TableReady(const std::string& item10_before) {
  if (!TableKindOf(FamilyOfHead(head_))) return true;
  const SensorTableEntry* table = StandardTable();
  if (table && SensorTableFitsDevice(context_.app, table->kind, table->number)) return true;
  const bool same_type = TrimBlanks(context_.screen.input_choice) == item10_before;
  if (same_type && DeviceHoldsTable()) return true;
  return table ? FailMissingTable(*table) : Fail();
}

// The table number byte at 0x201 names the table of the chosen input type: the table is complete.
bool EepromStage::DeviceHoldsTable() {
  constexpr EepromNumberField kStored = EepromTableHeader::kTableNumber;
  return eeprom_.ReadEepromNumber(kStored.address, kStored.width) == input_code_;
}

bool EepromStage::WriteModelData() {
  if (!model_.WriteDateStamp()) return Fail();
  Progress(20);
  if (model_.WriteInputType(input_code_).empty()) return Fail();
  Progress(40);
  if (WritesOutputType(DefFileName()) && model_.WriteOutputType(output_code_).empty()) return Fail();
  Progress(60);
  if (!model_.WriteModelText(model_text_)) return Fail();
  Progress(80);
  return true;
}

bool EepromStage::HeadWork(int adc_type_before, const std::string& item10_before) {
  switch (FamilyOfHead(head_)) {
    case HeadFamily::kCalibration:
      return InputCalibration(adc_type_before);
    case HeadFamily::kRtd:
      return DownloadTableIfNeeded(context_.tables.RunRtdTableDownload, item10_before);
    case HeadFamily::kThermocouple:
      return DownloadTableIfNeeded(context_.tables.RunTcTableDownload, item10_before);
    case HeadFamily::kOther:
      return true;
  }
  return true;
}

bool EepromStage::InputCalibration(int adc_type_before) {
  const auto adc_type = model_.ReadAdcInputType();
  if (!adc_type) return Fail();
  if (*adc_type != adc_type_before && !model_.CopyCalibrationSets(*adc_type)) return Fail();
  return true;
}

// The table goes down when the device now names another input type, or when the table it holds is
// not the one of the input type.
bool EepromStage::DownloadTableIfNeeded(const TableDownload& download, const std::string& item10_before) {
  PromptDialect prompts(context_.app.link(), context_.app.device_item_names());
  const std::string device = TrimBlanks(prompts.PromptReadItemRetry(kItemRetries, "01", "10"));
  if (device == item10_before) {
    if (!eeprom_.EnterAccess()) return AccessFailed();
    if (DeviceHoldsTable()) return true;
  }
  const SensorTableEntry* table = StandardTable();
  if (table && !SensorTableFitsDevice(context_.app, table->kind, table->number)) return FailMissingTable(*table);
  const int table_number = *EepromNumberOf(input_code_);
  if (!download || !download(table_number, device)) return Fail();
  return true;
}

// The output calibration set of the chosen output type: the micro models use one set for all.
int EepromStage::OutputSet() const {
  return UsesFixedOutputSet(DefFileName()) ? kFixedOutputSet : EepromNumberOf(output_code_).value_or(-1);
}

bool EepromStage::OutputCalibration() {
  if (!context_.output_type_mismatch) return true;
  if (!model_.CopyCalibrationSetsMR(OutputSet())) return Fail();
  return true;
}

// The device stays as it is: without access there is no clean way to talk to it here.
bool EepromStage::AccessFailed() {
  MsgEepromAccessModeError(context_.app.messages());
  Progress(0);
  return false;
}

bool EepromStage::Fail(Message message) {
  ModeWriter(context_.app, ScreenId::g2QyConfig).EnterMonitorModeAfterFailure();
  message(context_.app.messages());
  Progress(0);
  return false;
}

// Names the table file and the folder it belongs in: the cable is not the cause.
bool EepromStage::FailMissingTable(const SensorTableEntry& table) {
  ModeWriter(context_.app, ScreenId::g2QyConfig).EnterMonitorMode();
  const std::filesystem::path folder = SensorTableFolder(context_.app);
  MsgSensorTableFileMissing(context_.app.messages(), std::string(table.file_name), folder.string());
  Progress(0);
  return false;
}

}  // namespace

bool DownloadViaEeprom(const EepromStageContext& context, int adc_type_before, const std::string& item10_before) {
  return EepromStage(context).Run(adc_type_before, item10_before);
}

}  // namespace virdal
