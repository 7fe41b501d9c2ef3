#include "shell/caption_pass.h"

#include <functional>
#include <string>
#include <vector>

#include "common/texts/captions.h"
#include "platform/controls.h"
#include "platform/form.h"

namespace virdal {

namespace {

constexpr const char* kCaptionFont = "ＭＳ Ｐゴシック";

struct CaptionEntry {
  const char* control;
  std::function<std::string()> caption;
};

// Sets the caption font on every control of a group, then the group's captions.
void ApplyGroup(Form& screen, const std::vector<const char*>& fonts, const std::vector<CaptionEntry>& captions) {
  for (const char* name : fonts) screen.Get<Control>(name).SetFontName(kCaptionFont);
  for (const auto& entry : captions) screen.Get<Control>(entry.control).SetCaption(entry.caption());
}

std::string Literal(const char* text) { return text; }

void ApplyTabCaptions(Form& screen, const std::vector<std::function<std::string()>>& captions) {
  auto& tabs = screen.Get<TabControl>("QyCfg_Tab");
  tabs.SetFontName(kCaptionFont);
  for (int page = 0; page < static_cast<int>(captions.size()); ++page) tabs.SetTabCaption(page, captions[page]());
}

void ApplyFileTab(Form& screen) {
  ApplyGroup(screen,
             {"lbl_TypeSelect", "lblAuthor", "lblDirName", "lblFileTitle", "lblMemo", "cmdUpload", "cmdDownload",
              "cmdOpen", "cmdSave", "cmdCheck", "cmdNew", "cmdExit", "txtAuthor", "txtDirName", "txtFileTitle",
              "txtMemo"},
             {{"lbl_TypeSelect", TextModel},
              {"lblAuthor", TextAuthor},
              {"lblDirName", TextDirectory},
              {"lblFileTitle", TextFileName},
              {"lblMemo", TextNotes},
              {"cmdUpload", TextUpload},
              {"cmdDownload", TextDownload},
              {"cmdOpen", TextOpen},
              {"cmdSave", TextSave},
              {"cmdCheck", TextCheck},
              {"cmdNew", TextNew},
              {"cmdExit", TextExit}});
}

void ApplyLinearizerTab(Form& screen) {
  ApplyGroup(screen,
             {"lblLnrRow", "lblLnrCol", "lblLnrNewValue", "cmd_csvFileOpen", "cmdLnrChangeOK", "cmdLnrChangeCancel",
              "fraLnrChange"},
             {{"lblLnrRow", TextRow},
              {"lblLnrCol", TextColumn},
              {"lblLnrNewValue", TextContent},
              {"cmd_csvFileOpen", TextOpenCsv},
              {"cmdLnrChangeOK", TextModify},
              {"cmdLnrChangeCancel", TextCancel},
              {"fraLnrChange", TextModificationOfValue}});
}

void ApplyPortTab(Form& screen) {
  ApplyGroup(screen, {"OptCom1", "OptCom2", "OptCom3", "OptCom4"},
             {{"OptCom1", [] { return Literal("COM 1"); }},
              {"OptCom2", [] { return Literal("COM 2"); }},
              {"OptCom3", [] { return Literal("COM 3"); }},
              {"OptCom4", [] { return Literal("COM 4"); }}});
}

void ApplyOutputSimulation(Form& screen) {
  ApplyGroup(screen, {"cmdSet", "cmdStatusMonOFF", "IO_lblSet", "IO_lblShow"},
             {{"cmdSet", [] { return Literal("OUTPUT"); }},
              {"cmdStatusMonOFF", [] { return Literal("OFF"); }},
              {"IO_lblSet", TextSetting},
              {"IO_lblShow", TextMonitor}});
}

void ApplyMonitoring(Form& screen) {
  ApplyGroup(screen, {"fraMonitoring", "lbl_Waitfor", "cmdMonitorON", "cmdMonitorOFF"},
             {{"fraMonitoring", TextMonitor},
              {"lbl_Waitfor", TextPleaseWait},
              {"cmdMonitorON", [] { return Literal("ON"); }},
              {"cmdMonitorOFF", [] { return Literal("OFF"); }}});
}

void ApplyQyConfigCaptions(Form& screen) {
  ApplyTabCaptions(screen, {TextFile, TextInput, TextOutput, TextLinearizer, TextFilter, TextPort, TextIoCheck});
  ApplyFileTab(screen);
  ApplyLinearizerTab(screen);
  ApplyPortTab(screen);
  ApplyOutputSimulation(screen);
  ApplyMonitoring(screen);
}

// Screens whose own controls are not described yet carry the File, linearizer and Port tabs only.
void ApplyCommonCaptions(Form& screen) {
  const bool with_linearizer = screen.Has("LnrFlexGrid");
  if (with_linearizer) {
    ApplyTabCaptions(screen, {TextFile, TextLinearizer, TextPort});
    ApplyLinearizerTab(screen);
  } else {
    ApplyTabCaptions(screen, {TextFile, TextPort});
  }
  ApplyFileTab(screen);
  ApplyPortTab(screen);
}

}  // namespace

void SetScreenCaptions(Form& screen, ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: ApplyQyConfigCaptions(screen); break;
    default: ApplyCommonCaptions(screen); break;
  }
}

void SetUnitLabelFont(Form& screen) {
  for (int i = 0; i <= 19; ++i)
    if (auto* label = screen.Find<Label>("lbl_unit", i)) label->SetFontName("Arial");
}

}  // namespace virdal
