/*
 * Gives a configuration screen its captions from a table chosen by screen id. PassOf picks the
 * builder for the screen, and SetScreenCaptions applies the CaptionPass it returns: the tab
 * control first, then the groups in list order. The builders return plain data and touch no
 * control, so parts such as FileTab() can serve several screens. Controls are looked up by name
 * only when the pass is applied, so a name in these lists must match the one on the form.
 */
#include "shell/caption_pass.h"

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "common/texts/captions.h"
#include "platform/controls.h"
#include "platform/form.h"
#include "shell/screens/screen_descriptions.h"

namespace virdal {

namespace {


// The control gets the caption font only if its name also stands in the group's `fonts`.
struct CaptionEntry {
  std::string control;
  std::string caption;
};

// One group of the pass: the caption font goes on `fonts`, then the captions are set, then the
// `shown` controls are made visible.
struct CaptionGroup {
  // Independent of `captions`: "txtAuthor" stands only here and gets the font without a caption,
  // while "cmd_csvFileSave" in QyConfigV3Pass() has a caption but no entry here, so its font is
  // left as it is.
  std::vector<std::string> fonts;
  std::vector<CaptionEntry> captions;
  // Filled only by MeasuredFrequencyBox(); the other groups leave visibility alone.
  std::vector<std::string> shown;
};

// A screen's pass: the tab captions (nullopt: the tab keeps its design caption) and the groups.
struct CaptionPass {
  // The position in the list is the page number, so a tab that is left alone still needs its
  // nullopt entry. Dropping the entry would shift every later caption down by one page.
  std::vector<std::optional<std::string>> tabs;
  std::vector<CaptionGroup> groups;
};

// Merging changes the order of work, because the fonts of all parts now come before the first
// caption. Joined({LinearizerTab(), CsvExport()}) sets eight fonts, "cmd_csvFileSave" last, and
// only then captions "lblLnrRow"; as separate groups, the linearizer would be finished first.
// Names are not checked for duplicates: one that occurs in two parts is handled twice.
CaptionGroup Joined(std::vector<CaptionGroup> parts) {
  CaptionGroup joined;
  for (auto& part : parts) {
    joined.fonts.insert(joined.fonts.end(), part.fonts.begin(), part.fonts.end());
    joined.captions.insert(joined.captions.end(), part.captions.begin(), part.captions.end());
    joined.shown.insert(joined.shown.end(), part.shown.begin(), part.shown.end());
  }
  return joined;
}

// One control: font, then caption.
CaptionGroup Single(const std::string& control, std::string caption) {
  return {{control}, {{control, std::move(caption)}}, {}};
}

// A group of controls that get the caption font only.
CaptionGroup FontsOnly(std::vector<std::string> controls) { return {std::move(controls), {}, {}}; }

// Sixteen fonts stand against twelve captions: the four txt boxes at the end of the font list get
// the font only, so the pass does not write to their text. Every screen's pass starts with this
// group.
CaptionGroup FileTab() {
  return {{"lbl_TypeSelect", "lblAuthor", "lblDirName", "lblFileTitle", "lblMemo", "cmdUpload", "cmdDownload",
           "cmdOpen", "cmdSave", "cmdCheck", "cmdNew", "cmdExit", "txtAuthor", "txtDirName", "txtFileTitle",
           "txtMemo"},
          {{"lbl_TypeSelect", TextModel()},
           {"lblAuthor", TextAuthor()},
           {"lblDirName", TextDirectory()},
           {"lblFileTitle", TextFileName()},
           {"lblMemo", TextNotes()},
           {"cmdUpload", TextUpload()},
           {"cmdDownload", TextDownload()},
           {"cmdOpen", TextOpen()},
           {"cmdSave", TextSave()},
           {"cmdCheck", TextCheck()},
           {"cmdNew", TextNew()},
           {"cmdExit", TextExit()}},
          {}};
}

// The save button "cmd_csvFileSave" is left out because several passes with this group do not
// caption it; those that do add CsvExport() or an entry of their own.
CaptionGroup LinearizerTab() {
  return {{"lblLnrRow", "lblLnrCol", "lblLnrNewValue", "cmd_csvFileOpen", "cmdLnrChangeOK", "cmdLnrChangeCancel",
           "fraLnrChange"},
          {{"lblLnrRow", TextRow()},
           {"lblLnrCol", TextColumn()},
           {"lblLnrNewValue", TextContent()},
           {"cmd_csvFileOpen", TextOpenCsv()},
           {"cmdLnrChangeOK", TextModify()},
           {"cmdLnrChangeCancel", TextCancel()},
           {"fraLnrChange", TextModificationOfValue()}},
          {}};
}

CaptionGroup CsvExport() { return Single("cmd_csvFileSave", TextSaveCsv()); }

CaptionGroup TableTransfer() {
  return {{"cmdReadOutTable", "cmdWriteInTable"},
          {{"cmdReadOutTable", TextReadOut()}, {"cmdWriteInTable", TextWriteIn()}},
          {}};
}

CaptionGroup TableSize() { return Single("lblSize", TextTableSize()); }

// The sensor tables' pitch and lowest temperature; their unit labels keep "deg C".
CaptionGroup SensorTableFields() {
  return {{"lblStep", "lblBase", "lblStepUnit", "lblBaseUnit"},
          {{"lblStep", TextTablePitch()}, {"lblBase", TextTableMinTemp()}},
          {}};
}

// Listed for exactly the four screens whose tabs include TextCjm(). A screen that gains or loses
// that tab needs this group added or removed with it.
CaptionGroup ColdJunction() {
  return {{"cmdChangeCJM", "cmdCJMcheck", "cmdWriteInCJM", "cmdDefaultCJM", "cmdCancelCJM", "lblPrg"},
          {{"cmdChangeCJM", TextChangeCjm()},
           {"cmdCJMcheck", TextCheckShort()},
           {"cmdWriteInCJM", TextWriteIn()},
           {"cmdDefaultCJM", TextDefault()},
           {"cmdCancelCJM", TextCancel()},
           {"lblPrg", TextTransmitting()}},
          {}};
}

// The captions are fixed strings here, not taken from the text functions.
CaptionGroup PortTab() {
  return {{"OptCom1", "OptCom2", "OptCom3", "OptCom4"},
          {{"OptCom1", "COM 1"}, {"OptCom2", "COM 2"}, {"OptCom3", "COM 3"}, {"OptCom4", "COM 4"}},
          {}};
}

// The output simulation frame; `shown_labels` are the labels over the monitored outputs.
CaptionGroup OutputSimulation(std::vector<CaptionEntry> shown_labels = {{"IO_lblShow", TextMonitor()}}) {
  CaptionGroup group{{"cmdSet", "cmdStatusMonOFF", "IO_lblSet"},
                     {{"cmdSet", "OUTPUT"}, {"cmdStatusMonOFF", "OFF"}, {"IO_lblSet", TextSetting()}},
                     {}};
  // Each label goes into both lists, so it gets the font as well as the caption. By default that
  // is "IO_lblShow" alone; G8QyConfigPass() passes one label for each of its two outputs instead,
  // and "IO_lblShow" is then not touched.
  for (auto& label : shown_labels) {
    // The name must be copied before the next line moves the whole entry away.
    group.fonts.push_back(label.control);
    group.captions.push_back(std::move(label));
  }
  return group;
}

CaptionGroup Monitoring() {
  return {{"fraMonitoring", "lbl_Waitfor", "cmdMonitorON", "cmdMonitorOFF"},
          {{"fraMonitoring", TextMonitor()},
           {"lbl_Waitfor", TextPleaseWait()},
           {"cmdMonitorON", "ON"},
           {"cmdMonitorOFF", "OFF"}},
          {}};
}

// The measured frequency box of the threshold frame, hidden at design, is shown by the pass.
CaptionGroup MeasuredFrequencyBox() { return {{"txtMeasFreq"}, {}, {"txtMeasFreq"}}; }

// Groups are not tied to pages by position: seven tab captions stand beside five groups here.
// PassOf also falls back to this pass.
CaptionPass QyConfigPass() {
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextFilter(), TextPort(), TextIoCheck()},
          {FileTab(), LinearizerTab(), PortTab(), OutputSimulation(), Monitoring()}};
}

CaptionPass UnivConfigPass() {
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextCjm(), TextDipSwitch(), TextPort(),
           TextIoCheck()},
          {FileTab(), LinearizerTab(), ColdJunction(), PortTab(), OutputSimulation(), Monitoring()}};
}

// Two output tabs and no linearizer tab, so LinearizerTab() is left out of the groups as well.
CaptionPass QyConfigV2Pass() {
  return {{TextFile(), TextInput(), TextOutput1(), TextOutput2(), TextPort(), TextIoCheck()},
          {FileTab(), PortTab(), OutputSimulation(), Monitoring()}};
}

CaptionPass G2QyConfigPass() {
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextCjm(), TextPort(), TextIoCheck()},
          {FileTab(), Joined({LinearizerTab(), CsvExport()}), ColdJunction(), PortTab(), OutputSimulation(),
           Monitoring()}};
}

CaptionPass G2UnivConfigPass() {
  // Only this screen has these controls. Its "lblPrg2" takes the same text as "lblPrg" from
  // ColdJunction() and "lblPrg3", which is joined to the linearizer group below.
  const CaptionGroup modbus{{"cmdReadOutModbus", "cmdWriteInModbus", "cmdResetModbus", "lblPrg2"},
                            {{"cmdReadOutModbus", TextReadOut()},
                             {"cmdWriteInModbus", TextWriteIn()},
                             {"cmdResetModbus", TextSystemReset()},
                             {"lblPrg2", TextTransmitting()}},
                            {}};
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextCjm(), TextModbus(), TextPort(),
           TextIoCheck()},
          {FileTab(), Joined({LinearizerTab(), Single("lblPrg3", TextTransmitting())}), ColdJunction(), modbus,
           Joined({SensorTableFields(), TableSize(), Single("lblRange", TextRange()), TableTransfer()}), PortTab(),
           OutputSimulation(), Monitoring()}};
}

// The three output buttons and the monitoring buttons share one frame and keep English captions.
CaptionPass QyConfigV3Pass() {
  // OutputSimulation() and Monitoring() do not fit here: the monitoring buttons read MONITOR and
  // STOP instead of ON and OFF, and "IO_lblSet", "IO_lblShow" and "fraMonitoring" are not part of
  // this pass.
  return {{TextFile(), TextInput(), TextOutput(), TextAlarm(), TextLinearizer(), TextPort(), TextIoCheck()},
          {FileTab(),
           Joined({LinearizerTab(), {{}, {{"cmd_csvFileSave", TextSaveCsv()}}, {}}}),
           PortTab(),
           {{"cmdSet", "cmdStatusMonOFF"}, {{"cmdSet", "OUTPUT"}, {"cmdStatusMonOFF", "OFF"}}, {}},
           {{"cmdSet2", "cmdSet3"}, {{"cmdSet2", "COUNT SET"}, {"cmdSet3", "COUNT SET"}}, {}},
           {{"lbl_Waitfor", "cmdMonitorON", "cmdMonitorOFF"},
            {{"lbl_Waitfor", TextPleaseWait()}, {"cmdMonitorON", "MONITOR"}, {"cmdMonitorOFF", "STOP"}},
            {}}}};
}

CaptionPass G8QyConfigPass() {
  // The two unit labels, "lbl_unitX" and "lbl_unitY", are in the font list only, which makes
  // eleven fonts and nine captions.
  const CaptionGroup compensation{{"lblCompX", "lblCompY", "lblComp", "lbl_unitX", "lbl_unitY", "cmd0Per", "cmd100Per",
                                   "cmdCalReset", "cmdLineSet", "cmdLineReset", "cmdReadOutComp"},
                                  {{"lblCompX", TextZeroCorrection()},
                                   {"lblCompY", TextSpanCorrection()},
                                   {"lblComp", TextLineResistance()},
                                   {"cmd0Per", TextZeroPositionCal()},
                                   {"cmd100Per", TextFullPositionCal()},
                                   {"cmdCalReset", TextCalibrationReset()},
                                   {"cmdLineSet", TextExecute()},
                                   {"cmdLineReset", TextReset()},
                                   {"cmdReadOutComp", TextReadOut()}},
                                  {}};
  const CaptionGroup zero_span{{"fraZeroSpan", "IO_lblOut1", "IO_lblOut2", "IO_lblOut1Zero", "IO_lblOut1Span",
                                "IO_lblOut2Zero", "IO_lblOut2Span"},
                               {{"fraZeroSpan", TextZeroSpanAdjust()},
                                {"IO_lblOut1", TextFirstOutput()},
                                {"IO_lblOut1Zero", TextZeroFineAdjust()},
                                {"IO_lblOut1Span", TextSpanFineAdjust()},
                                {"IO_lblOut2Zero", TextZeroFineAdjust()},
                                {"IO_lblOut2Span", TextSpanFineAdjust()},
                                {"IO_lblOut2", TextSecondOutput()}},
                               {}};
  // The range labels, input first: the limits read "最大" and "最小", the scale ends keep "0%" and "100%".
  CaptionGroup ranges;
  // Builds 3 x 4 = 12 font names and 3 x 2 = 6 captions. For "lblOut1" the fonts go to
  // lblOut1Scale0, lblOut1Scale100, lblOut1PropMax and lblOut1PropMin, and the last two also get a
  // text. The prefix has to be a std::string, since + cannot join two plain character pointers.
  for (const std::string prefix : {"lblInput", "lblOut1", "lblOut2"}) {
    for (const char* suffix : {"Scale0", "Scale100", "PropMax", "PropMin"}) ranges.fonts.push_back(prefix + suffix);
    ranges.captions.push_back({prefix + "PropMax", TextMaximum()});
    ranges.captions.push_back({prefix + "PropMin", TextMinValue()});
  }
  // The nullopt is entry 5, so page 5 keeps its caption and TextPort() lands on page 6.
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextCjm(), std::nullopt, TextPort(),
           TextIoCheck()},
          {FileTab(), Joined({LinearizerTab(), CsvExport(), Single("lblPrg3", TextTransmitting())}), ColdJunction(),
           Joined({SensorTableFields(), TableSize(), FontsOnly({"lblCheck"}), TableTransfer()}), compensation,
           PortTab(),
           OutputSimulation({{"IO_lblShowOut1", TextOutput1Monitor()}, {"IO_lblShowOut2", TextOutput2Monitor()}}),
           Monitoring(), zero_span, ranges}};
}

CaptionPass G2QyConfigV2Pass() {
  // "lblThreshold" and "unitMeasFreq" get the font but keep their text. The frame "fraDetailInfo"
  // and the button "cmdDetailInfo" share one caption.
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextPort(), TextIoCheck()},
          {FileTab(),
           Joined({LinearizerTab(), CsvExport()}),
           Joined({TableSize(), TableTransfer()}),
           PortTab(),
           OutputSimulation(),
           Joined({Monitoring(), FontsOnly({"lblThreshold"})}),
           Single("fraZeroSpan", TextZeroSpanAdjust()),
           Single("fraDetailInfo", TextDetailSettings()),
           Single("cmdDetailInfo", TextDetailSettings()),
           Single("cmdCloseInfo", TextClose()),
           Single("lblMeasFreq", TextInputFrequency()),
           MeasuredFrequencyBox(),
           FontsOnly({"unitMeasFreq"})}};
}

CaptionPass G2QyConfigV3Pass() {
  // Same six tabs as the V2 and V4/V5 passes, but without the CSV export and table transfer
  // buttons or the measured frequency controls.
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextPort(), TextIoCheck()},
          {FileTab(), LinearizerTab(), PortTab(), OutputSimulation(), Monitoring()}};
}

// The measured frequency's unit label keeps its design font on these two screens.
CaptionPass G2QyConfigV4V5Pass() {
  // Serves two screens, so a change here reaches both; if they are to differ, one needs its own
  // builder and its own case in PassOf.
  return {{TextFile(), TextInput(), TextOutput(), TextLinearizer(), TextPort(), TextIoCheck()},
          {FileTab(), Joined({LinearizerTab(), CsvExport()}), TableTransfer(), PortTab(), OutputSimulation(),
           Joined({Monitoring(), FontsOnly({"lblThreshold"})}), Single("lblMeasFreq", TextInputFrequency()),
           MeasuredFrequencyBox()}};
}

CaptionPass PassOf(ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: return QyConfigPass();
    case ScreenId::UnivConfig: return UnivConfigPass();
    case ScreenId::QyConfig_V2: return QyConfigV2Pass();
    case ScreenId::QyConfig_V3: return QyConfigV3Pass();
    case ScreenId::g2QyConfig: return G2QyConfigPass();
    case ScreenId::g2UnivConfig: return G2UnivConfigPass();
    case ScreenId::g2QyConfig_V2: return G2QyConfigV2Pass();
    case ScreenId::g2QyConfig_V3: return G2QyConfigV3Pass();
    case ScreenId::g2QyConfig_V4:
    case ScreenId::g2QyConfig_V5: return G2QyConfigV4V5Pass();
    case ScreenId::g8QyConfig: return G8QyConfigPass();
  }
  // Reached only by a value that no case names. The switch has no default label, so a compiler
  // that warns about unhandled enum values can point out a new ScreenId.
  return QyConfigPass();
}

}  // namespace

void SetScreenCaptions(Form& screen, ScreenId id) {
  const CaptionPass pass = PassOf(id);
  auto& tabs = screen.Get<TabControl>(TabControlName(id));
  // Applies to the tab control as a whole, so a tab that keeps its design caption still shows it
  // in this font.
  tabs.SetFontName(kCaptionFontName);
  for (int page = 0; page < static_cast<int>(pass.tabs.size()); ++page)
    if (pass.tabs[page]) tabs.SetTabCaption(page, *pass.tabs[page]);
  for (const CaptionGroup& group : pass.groups) {
    // Within a group the font comes first and visibility last, so a control hidden until now
    // already has its font and any caption when it appears.
    for (const auto& name : group.fonts) screen.Get<Control>(name).SetFontName(kCaptionFontName);
    for (const auto& entry : group.captions) screen.Get<Control>(entry.control).SetCaption(entry.caption);
    for (const auto& name : group.shown) screen.Get<Control>(name).SetVisible(true);
  }
}

void SetUnitLabelFont(Form& screen) {
  // Tries the indexes 0 to 19 and passes over those where Find gives null, so a screen may have
  // fewer labels or gaps between them. A label with an index of 20 or more would not be reached.
  for (int i = 0; i <= 19; ++i)
    if (auto* label = screen.Find<Label>("lbl_unit", i)) label->SetFontName("Arial");
}

}  // namespace virdal
