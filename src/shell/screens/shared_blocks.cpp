#include "shell/screens/shared_blocks.h"

#include "platform/control.h"

namespace virdal {

void MakeDisplayOnly(ControlSpec& spec) {
  spec.locked = true;
  spec.back_color = SysColor::kButtonFace;
}

void AddFileTab(ScreenDescription::Place page) {
  page.ListBox("lst_TypeSelect");
  page.Label("lbl_TypeSelect", Control::kNoIndex, "Model");
  for (const char* label : {"lblAuthor", "lblDirName", "lblFileTitle", "lblMemo"}) page.Label(label);
  page.TextBox("txtAuthor");
  MakeDisplayOnly(page.TextBox("txtDirName"));
  MakeDisplayOnly(page.TextBox("txtFileTitle"));
  page.TextBox("txtMemo").multi_line = true;
  page.Button("cmdUpload", "UPLOAD");
  page.Button("cmdDownload", "DOWNLOAD");
  page.Button("cmdOpen", "OPEN");
  page.Button("cmdSave", "SAVE");
  page.Button("cmdCheck", "CHECK");
  page.Button("cmdNew", "NEW");
  page.Button("cmdExit", "EXIT");
  page.ProgressBar("ProgressBar");
  page.ProgressBar("LnrProgressBar");
  page.Label("lbl_FrmVersion");
}

void AddPortTab(ScreenDescription::Place page) {
  page.Option("OptCom1", Control::kNoIndex, "COM1").value = true;
  page.Option("OptCom2", Control::kNoIndex, "COM2");
  page.Option("OptCom3", Control::kNoIndex, "COM3");
  page.Option("OptCom4", Control::kNoIndex, "COM4");
}

void AddLinearizerTab(ScreenDescription::Place page, int grid_rows) {
  page.Grid("LnrFlexGrid", grid_rows, 3);
  page.Button("cmd_csvFileOpen", "csv file open");
  page.Frame("fraLnrChange", Control::kNoIndex, "Modification of value");
  auto editor = page.InFrame("fraLnrChange");
  editor.TextBox("txtLnrNewValue");
  editor.Button("cmdLnrChangeOK", "OK");
  editor.Button("cmdLnrChangeCancel", "Cancel");
  editor.Label("lblLnrNewValue");
  MakeDisplayOnly(page.TextBox("txtLnrRow"));
  MakeDisplayOnly(page.TextBox("txtLnrCol"));
  page.Label("lblLnrRow");
  page.Label("lblLnrCol");
}

void AddCannotEndNotice(ScreenDescription& description) {
  auto form = description.OnForm();
  form.Frame("flaMsg_CannotEnd", Control::kNoIndex, "").visible = false;
  auto notice = description.InFrame("flaMsg_CannotEnd");
  notice.Label("lblMsg_CannotEnd");
  notice.Image("Image1");
}

void AddOutputSimulationFrame(ScreenDescription::Place frame, OutputSimulationIndices indices) {
  frame.Button("cmdSet", "SET");
  frame.Button("cmdStatusMonOFF", "OFF");
  frame.TextBox("Text", indices.set_text).max_length = 16;
  ControlSpec& shown = frame.TextBox("Text", indices.shown_text);
  shown.max_length = 16;
  MakeDisplayOnly(shown);
  frame.Label("IO_lblSet");
  frame.Label("IO_lblShow");
  frame.Label("lbl_unit", indices.set_unit, "UNIT");
  frame.Label("lbl_unit", indices.shown_unit, "UNIT");
}

void AddMonitoringControls(ScreenDescription::Place frame) {
  frame.Button("cmdMonitorON", "ON");
  frame.Button("cmdMonitorOFF", "OFF");
  ControlSpec& wait = frame.Label("lbl_Waitfor", Control::kNoIndex, "Please wait");
  wait.visible = false;
  wait.font_name = "ＭＳ ゴシック";
  wait.font_size = 12;
}

}  // namespace virdal
