/*
 * Places the blocks of controls that several screens have in common and assembles a screen from
 * its pages. A TabPage pairs a caption with a function, and the page makers here only wrap such a
 * function: nothing is added until DescribeTabbedScreen calls it with the place of its page. That
 * call also creates the tab control and adds the hidden cannot-end notice.
 */
#include "shell/screens/shared_blocks.h"

#include "platform/control.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"

namespace virdal {

void MakeDisplayOnly(ControlDesign& design) {
  design.locked = true;
  design.back_color = SysColor::kButtonFace;
}

void AddFileTab(ScreenDescription::Place page) {
  page.ListBox("lst_TypeSelect");
  page.Label("lbl_TypeSelect", Control::kNoIndex, "Model");
  for (const char* label : {"lblAuthor", "lblDirName", "lblFileTitle", "lblMemo"}) page.Label(label);
  page.TextBox("txtAuthor");
  // Of the four text boxes only the directory and file title become display-only; author and memo
  // keep the settings TextBox gives them.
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

void AddLinearizerTab(ScreenDescription::Place page, LinearizerTabLayout layout) {
  page.Grid("LnrFlexGrid", layout.grid_rows, 3);
  page.Button("cmd_csvFileOpen", "csv file open");
  if (layout.csv_export) page.Button("cmd_csvFileSave", "SAVE *.csv");
  page.Frame("fraLnrChange", Control::kNoIndex, "Modification of value");
  auto editor = page.InFrame("fraLnrChange");
  // With the flag off no such box is added here, so the screen has to add txtLnrNewValue itself.
  if (layout.value_box_in_editor) editor.TextBox("txtLnrNewValue");
  editor.Button("cmdLnrChangeOK", "OK");
  editor.Button("cmdLnrChangeCancel", "Cancel");
  editor.Label("lblLnrNewValue");
  MakeDisplayOnly(page.TextBox("txtLnrRow"));
  MakeDisplayOnly(page.TextBox("txtLnrCol"));
  page.Label("lblLnrRow");
  page.Label("lblLnrCol");
}

void AddTableTransferControls(ScreenDescription::Place page) {
  page.ProgressBar("Table_ProgressBar");
  page.Button("cmdReadOutTable", "Read out");
  page.Button("cmdWriteInTable", "Write in");
}

// Label names are turned into field names by skipping their first three characters: "lblBase" + 3
// is "Base", which gives "txtBase". A label added to that loop needs a three-letter prefix and a
// text box of the matching name.
void AddSensorTableControls(ScreenDescription::Place page) {
  page.Grid("TCFlexGrid", 1002, 2);
  page.Grid("RTDFlexGrid", 1002, 2);
  for (const char* box : {"txtBase", "txtStep", "txtSize"}) page.TextBox(box);
  // Each field between its name and its unit.
  for (const char* label : {"lblBase", "lblStep"}) page.Label(label).Names(std::string("txt") + (label + 3), Control::kNoIndex);
  for (const char* label : {"lblSize", "lblPrg3"}) page.Label(label);
  // kAfter puts the unit on the other side of the field from its name label, which uses the
  // default side.
  page.Label("lblBaseUnit", Control::kNoIndex, "deg C").Names("txtBase", Control::kNoIndex, BuddySide::kAfter);
  page.Label("lblStepUnit", Control::kNoIndex, "deg C").Names("txtStep", Control::kNoIndex, BuddySide::kAfter);
}

namespace {

// Shown over the window's other controls, so that it moves none of them; its text beside the
// picture.
void AddCannotEndNotice(ScreenDescription::Place place) {
  ControlDesign& frame = place.Frame("flaMsg_CannotEnd", Control::kNoIndex, "");
  frame.visible = false;
  frame.floats = true;
  auto notice = place.InFrame("flaMsg_CannotEnd");
  // The label refers to the picture by name, one line before the picture is added.
  notice.Label("lblMsg_CannotEnd").Names("Image1", Control::kNoIndex, BuddySide::kAfter);
  notice.Image("Image1");
}

}  // namespace

// One vector feeds both the captions and the page loop, so caption and content cannot get out of
// step: for File, Input, Port the captions are taken in that order and Port's function receives
// page 2.
ScreenDescription DescribeTabbedScreen(ScreenId id, const std::vector<TabPage>& pages, NoticePlace notice,
                                       const std::string& tab_font) {
  ScreenDescription description;
  const std::string tabs = TabControlName(id);
  std::vector<std::string> captions;
  for (const auto& page : pages) captions.push_back(page.caption);
  description.OnForm().Tabs(tabs, captions).font_name = tab_font;
  for (int page = 0; page < static_cast<int>(pages.size()); ++page) {
    // Calling an empty std::function throws std::bad_function_call, so each page must come with
    // its function set.
    pages[page].add(description.OnPage(tabs, page));
    // Added right after the first page's own controls, which assumes that the File tab is page 0.
    if (page == 0 && notice == NoticePlace::FileTab) AddCannotEndNotice(description.OnPage(tabs, 0));
  }
  // Placed on the form instead of a page, so the notice belongs to no single tab.
  if (notice == NoticePlace::Window) AddCannotEndNotice(description.OnForm());
  return description;
}

TabPage FileTabPage(int tag_title) {
  // The title index is captured by value because the function runs after this call has returned.
  return {"File", [tag_title](ScreenDescription::Place page) { AddFileTabItems(page, tag_title); }};
}

TabPage LinearizerTabPage(LinearizerTabLayout layout) {
  // The layout is copied into the function for the same reason; a captured reference to the
  // parameter would dangle.
  return {"Linearizer", [layout](ScreenDescription::Place page) { AddLinearizerTab(page, layout); }};
}

TabPage PortTabPage() { return {"Port", AddPortTab}; }

}  // namespace virdal
