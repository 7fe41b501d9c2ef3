// Whatever a device or a broken cable sends back, under every exchange the program makes: the item
// reads and writes of both command dialects, the mode writers of every screen and the EEPROM
// access. The input: a byte that picks the operation, a byte for its parameter (a retry count, the
// screen of a mode writer, an address), the value a write sends ended by 0x00, then the device's
// replies as ScriptedReplies takes them. Time-outs cost nothing on the virtual clock.
#include <cstdint>
#include <string>

#include "common/application.h"
#include "common/eeprom/eeprom_access.h"
#include "transfer/eeprom_model_data.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/screen_id.h"
#include "files/text_table.h"
#include "fuzz_target.h"
#include "platform/headless/headless_platform.h"
#include "scripted_replies.h"

namespace virdal::fuzz {

namespace {

const std::string kGroup = "01";
const std::string kItem = "10";

struct DeviceRun {
  Application& app;
  std::uint8_t parameter;
  std::string value;

  int Retries() const { return parameter % 4; }
  ScreenId Screen() const { return kScreens[parameter % kScreenCount].id; }
  // EEPROM fields: the address, a number width of 1 to 4 bytes, a text length of 0 to 19.
  int Address() const { return parameter; }
  int Width() const { return parameter % 4 + 1; }
  int TextLength() const { return parameter % 20; }
  ReplyCodeDialect ReplyCodes() { return {app.link(), app.globals()}; }
  PromptDialect Prompts() { return {app.link(), app.device_item_names()}; }
  EepromAccess Eeprom() { return EepromAccess(app.link()); }
};

// The model data's own reads, which need no type tables.
EepromModelData ModelData(DeviceRun& run, EepromAccess& eeprom) {
  static const TextTable kNoTypes;
  return {eeprom, run.app.messages(), CompactModelSource{kNoTypes, kNoTypes, "", "", ""},
          [] { return CalendarDate{2024, 1, 1}; }};
}

using DeviceOperation = void (*)(DeviceRun& run);

constexpr DeviceOperation kOperations[] = {
    [](DeviceRun& run) { run.ReplyCodes().ReadItemRetry(run.Retries(), kGroup, kItem); },
    [](DeviceRun& run) { run.ReplyCodes().WriteItemRetry(run.Retries(), kGroup, kItem, run.value); },
    [](DeviceRun& run) { run.Prompts().PromptReadItemRetry(run.Retries(), kGroup, kItem); },
    [](DeviceRun& run) { run.Prompts().PromptWriteItemRetry(run.Retries(), kGroup, kItem, run.value); },
    [](DeviceRun& run) { run.Prompts().PromptWriteItemPairRetry(run.Retries(), kGroup, kItem, run.value, "1"); },
    [](DeviceRun& run) { run.Prompts().PromptReadItemNameRetry(run.Retries(), kGroup, kItem); },
    [](DeviceRun& run) { ModeWriter(run.app, run.Screen()).EnterProgrammingMode(); },
    [](DeviceRun& run) { ModeWriter(run.app, run.Screen()).EnterMonitorMode(); },
    [](DeviceRun& run) { ModeWriter(run.app, run.Screen()).EnterIoCheckMode(); },
    [](DeviceRun& run) { run.Eeprom().EnterAccess(); },
    [](DeviceRun& run) { run.Eeprom().ReadEepromNumber(run.Address(), run.Width()); },
    [](DeviceRun& run) { run.Eeprom().ReadEepromText(run.Address(), run.TextLength()); },
    [](DeviceRun& run) { run.Eeprom().WriteEepromNumberVerified(run.Address(), run.Width(), run.value); },
    [](DeviceRun& run) { run.Eeprom().WriteEepromTextVerified(run.Address(), run.TextLength(), run.value); },
    [](DeviceRun& run) {
      run.Eeprom().WriteEepromBlock(run.Address(), run.value, static_cast<int>(run.value.size() / 2));
    },
    [](DeviceRun& run) {
      EepromAccess eeprom = run.Eeprom();
      ModelData(run, eeprom).ReadAdcInputType();
    },
    [](DeviceRun& run) {
      EepromAccess eeprom = run.Eeprom();
      ModelData(run, eeprom).ReadModelText();
    },
};

}  // namespace

void FuzzDeviceReplies(FuzzInput input) {
  InputCursor cursor(input);
  const DeviceOperation operation = kOperations[cursor.Byte() % std::size(kOperations)];
  const std::uint8_t parameter = cursor.Byte();
  std::string value = cursor.TextToNul();

  HeadlessPlatform headless;
  headless.messages.AcceptOkBoxes(true);
  Application app(headless.platform, "/nonexistent");
  app.device_item_names()[0] = "Input Type";
  app.device_item_names()[1] = "Prog/Monitor";
  headless.port.SetSettings("1200,n,8,1");
  headless.port.SetPortOpen(true);
  headless.port.SetRThreshold(1);
  const ScriptedReplies device(headless.port, cursor.Rest());

  DeviceRun run{app, parameter, std::move(value)};
  operation(run);
  ExpectCleanCommands(headless.port);
}

}  // namespace virdal::fuzz
