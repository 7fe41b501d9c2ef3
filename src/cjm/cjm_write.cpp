#include "cjm/cjm_write.h"

#include <array>
#include <optional>
#include <string>

#include "cjm/cjm_frame.h"
#include "cjm/cjm_profile.h"
#include "common/application.h"
#include "common/link/serial_link.h"
#include "common/protocol/mode_writer.h"
#include "common/protocol/prompt_dialect.h"
#include "common/protocol/protocol_profile.h"
#include "common/protocol/reply_code_dialect.h"
#include "common/text/value_routines.h"
#include "common/texts/captions.h"
#include "common/texts/messages.h"
#include "files/transfer_state.h"
#include "items/item_colors.h"
#include "items/item_rows.h"
#include "items/item_validation.h"
#include "platform/controls.h"

namespace virdal {

namespace {

constexpr int kRetries = 3;
constexpr const char* kGroup = "01";
constexpr int kGroupNumber = 1;
constexpr const char* kCheckGroup = "00";
constexpr const char* kItems[] = {"34", "35"};
constexpr int kItemNumbers[] = {34, 35};
constexpr const char* kDefaultMarker = "-999.9";

// The screen's dialect for the few commands these writes use.
class CjmLink {
 public:
  explicit CjmLink(ScreenState& screen)
      : text_prompts_(ProtocolProfileOf(screen.id()).dialect == Dialect::TextPrompt),
        reply_codes_(screen.app().link(), screen.app().globals()),
        prompts_(screen.app().link(), screen.app().device_item_names()) {}

  std::string Read(const std::string& group, const std::string& item) {
    return text_prompts_ ? prompts_.PromptReadItemRetry(kRetries, group, item)
                         : reply_codes_.ReadItemRetry(kRetries, group, item);
  }
  std::string Write(const std::string& group, const std::string& item, const std::string& value) {
    return text_prompts_ ? prompts_.PromptWriteItemRetry(kRetries, group, item, value)
                         : reply_codes_.WriteItemRetry(kRetries, group, item, value);
  }
  std::string ReadName(const std::string& group, const std::string& item) {
    return prompts_.PromptReadItemNameRetry(kRetries, group, item);
  }

 private:
  bool text_prompts_;
  ReplyCodeDialect reply_codes_;
  PromptDialect prompts_;
};

ProgressBar& Bar(ScreenState& screen) { return screen.form().Get<ProgressBar>("CJM_ProgressBar"); }

TextBox* Box(const ScreenState& screen, int index) { return ItemControl<TextBox>(screen, "Text", index); }

void SetBoxText(ScreenState& screen, int index, const std::string& text) {
  if (TextBox* box = Box(screen, index)) box->SetText(text);
}

bool CommunicationAnswers(const CjmProfile& profile, CjmLink& link) {
  const std::string item(profile.comm_check_item);
  const std::string reply =
      profile.comm_check == CjmCommCheck::kName ? link.ReadName(kCheckGroup, item) : link.Read(kCheckGroup, item);
  return !reply.empty();
}

// What a write sends of items 34 and 35: the number each box holds, read as CHECK reads it, so that
// " 25 " goes as 25 and "574 mV" as 574.
using CjmNumbers = std::array<std::string, std::size(kItems)>;

// The numbers of both boxes; nothing when a box's text does not read as one (a locked box CHECK
// passed untested), which is marked.
std::optional<CjmNumbers> NumbersToSend(ScreenState& screen) {
  CjmNumbers numbers;
  bool read = true;
  for (std::size_t n = 0; n < std::size(kItems); ++n) {
    const std::optional<std::string> number = CjmBoxNumber(screen, kItems[n]);
    if (!number) PaintItem(screen, kGroupNumber, kItemNumbers[n], false);
    numbers[n] = number.value_or("");
    read = read && number.has_value();
  }
  if (!read) return std::nullopt;
  return numbers;
}

// The item as the device now holds it, into its box. The first series shows the numeric end of
// the reply and empties the box without one; the compact screens show its numeric front and keep
// what the box held when no reply came, so a typed value is not lost.
void ReadBackCjmItem(ScreenState& screen, const CjmProfile& profile, CjmLink& link, const std::string& item,
                     int item_number) {
  const int index = CjmBoxIndex(screen, item);
  const std::string reply = link.Read(kGroup, item);
  if (profile.shown == CjmShown::kAsStored) {
    SetBoxText(screen, index, reply.empty() ? "" : StripNonNumericLeft(reply));
    return;
  }
  if (!reply.empty()) SetBoxText(screen, index, GetOnlyVal_RmvRight(reply));
  SetItemColors(screen, kGroupNumber, item_number, ItemColors::kNormalBack, ItemColors::kNormalFore);
}

// Items 34 and 35 each written and read back; false when a write got no reply.
bool WriteTwoItems(ScreenState& screen, const CjmProfile& profile, CjmLink& link, const CjmNumbers& numbers) {
  bool all_written = true;
  for (std::size_t n = 0; n < std::size(kItems); ++n) {
    const std::string item = kItems[n];
    Bar(screen).SetValue(profile.progress_steps[n + 1]);
    if (link.Write(kGroup, item, numbers[n]).empty()) {
      all_written = false;
      if (profile.item_errors_at_once) MsgGroupItemWriteError(screen.app().messages(), kGroup, item);
    }
    ReadBackCjmItem(screen, profile, link, item, kItemNumbers[n]);
  }
  return all_written;
}

// The pair joined from the two boxes' numbers, stored and written; the device's echo split back into
// the boxes. Without an echo the image and the boxes keep what they hold.
bool WritePair(ScreenState& screen, const CjmProfile& profile, CjmLink& link, const CjmNumbers& numbers) {
  const int first = CjmBoxIndex(screen, kItems[0]);
  const std::string pair = numbers[0] + " " + numbers[1];
  screen.Image.SetValue(kGroupNumber, kItemNumbers[0], pair);
  Bar(screen).SetValue(profile.progress_steps[1]);
  const std::string reply = link.Write(kGroup, kItems[0], pair);
  if (reply.empty()) return false;
  screen.Image.SetValue(kGroupNumber, kItemNumbers[0], reply);
  SetBoxText(screen, first, FirstToken(reply));
  SetBoxText(screen, first + 1, SecondToken(reply));
  return true;
}

// The closing message of a write. The first series' WRITE IN tells a failed item at once and a
// refused mode through the mode writer, so it adds a message only when the device did not answer.
void ShowOutcome(ScreenState& screen, const CjmProfile& profile, CjmWriteOutcome outcome, bool writing_default) {
  MessageBoxHost& messages = screen.app().messages();
  if (outcome == CjmWriteOutcome::kNotANumber) {
    MsgInvalidData(messages);
    return;
  }
  if (outcome == CjmWriteOutcome::kDone) {
    if (writing_default)
      MsgCjmDefaulted(messages);
    else
      MsgCjmChanged(messages);
    return;
  }
  if (profile.item_errors_at_once && !writing_default && outcome != CjmWriteOutcome::kNoCommunication) return;
  MsgCommError(messages);
}

void ShowTransferringCaption(ScreenState& screen) {
  screen.form().Get<Label>("lblPrg").SetCaption(TextTransmitting());
}

void HideFrame(ScreenState& screen) { screen.form().Get<Frame>("fraCJM").SetVisible(false); }

// The default marker in both boxes (through the change handling), locked and greyed for the
// question; RestoreCjmFields unlocks them.
void SetCjmFieldsLocked(ScreenState& screen, bool locked) {
  for (const char* item : kItems) {
    TextBox* box = Box(screen, CjmBoxIndex(screen, item));
    if (!box) continue;
    box->SetLocked(locked);
    box->SetBackColor(locked ? ItemColors::kReadOnlyBack : ItemColors::kNormalBack);
    box->SetForeColor(ItemColors::kNormalFore);
  }
}

void SetCjmDefault(ScreenState& screen) {
  for (const char* item : kItems) SetBoxText(screen, CjmBoxIndex(screen, item), kDefaultMarker);
  SetCjmFieldsLocked(screen, true);
}

void RestoreCjmFields(ScreenState& screen) { SetCjmFieldsLocked(screen, false); }

}  // namespace

CjmWriteOutcome WriteCjmData(ScreenState& screen) {
  const CjmProfile& profile = *CjmProfileOf(screen.id());
  const std::optional<CjmNumbers> numbers = NumbersToSend(screen);
  if (!numbers) return CjmWriteOutcome::kNotANumber;
  CjmLink link(screen);
  ModeWriter modes(screen.app(), screen.id());
  Bar(screen).SetValue(profile.progress_steps[0]);
  if (!CommunicationAnswers(profile, link)) return CjmWriteOutcome::kNoCommunication;
  if (!modes.EnterProgrammingMode()) return CjmWriteOutcome::kModeRefused;
  const bool written = profile.items == CjmItems::kTwoItems ? WriteTwoItems(screen, profile, link, *numbers)
                                                            : WritePair(screen, profile, link, *numbers);
  modes.EnterMonitorMode();
  if (!written) return CjmWriteOutcome::kItemFailed;
  Bar(screen).SetValue(100);
  return CjmWriteOutcome::kDone;
}

void cmdWriteInCJM_Click(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile || !HasCjmBoxes(screen) || !CheckCjmData(screen)) return;
  SerialLink::OperationScope operation(screen.app().link());
  if (!operation.PortReady()) return;
  if (profile->begin_before_question) {
    BeginDownload(screen);
    ShowTransferringCaption(screen);
  }
  const bool yes = AskChangeCjm(screen.app().messages()) == MsgAnswer::kYes;
  if (!profile->begin_before_question) BeginDownload(screen);
  if (!yes) {
    HideFrame(screen);
    EndDownload(screen);
    return;
  }
  if (!profile->begin_before_question) ShowTransferringCaption(screen);
  ShowOutcome(screen, *profile, WriteCjmData(screen), false);
  Bar(screen).SetValue(0);
  FinishDownload(screen);
}

void cmdDefaultCJM_Click(ScreenState& screen) {
  const CjmProfile* profile = CjmProfileOf(screen.id());
  if (!profile || !profile->offers_default || !HasCjmBoxes(screen)) return;
  SerialLink::OperationScope operation(screen.app().link());
  if (!operation.PortReady()) return;
  BeginDownload(screen);
  SetCjmDefault(screen);
  if (AskChangeCjm(screen.app().messages()) != MsgAnswer::kYes) {
    HideFrame(screen);
    RestoreCjmFields(screen);
    EndDownload(screen);
    return;
  }
  ShowOutcome(screen, *profile, WriteCjmData(screen), true);
  Bar(screen).SetValue(0);
  RestoreCjmFields(screen);
  FinishDownload(screen);
}

}  // namespace virdal
