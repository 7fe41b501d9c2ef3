/*
 * Runs a configuration screen from construction to exit: it builds the controls, hands UPLOAD and
 * DOWNLOAD their routines, wires the buttons and sets up whichever model the list selects. What
 * differs between screens comes from profile tables keyed by the screen id, whose lists of steps
 * go through RunStep in the order given. A click in the model list either sets the model up here
 * or hands it to another screen, which picks up the row from the list position kept in the
 * application's globals. DataModified guards the image and the author and memo texts, so whatever
 * would replace them asks first. Leaving ends in Form_Unload, which may refuse or postpone the
 * exit before it closes the port and the other screens.
 */
#include "shell/config_screen.h"

#include <stdexcept>

#include "cjm/cjm_buttons.h"
#include "cjm/cjm_frame.h"
#include "common/text/path_text.h"
#include "common/texts/captions.h"
#include "common/texts/messages.h"
#include "common/texts/program_file_messages.h"
#include "files/busy_guard.h"
#include "files/config_file_reader.h"
#include "files/config_file_writer.h"
#include "files/definition_file.h"
#include "files/definition_lookups.h"
#include "files/model_list.h"
#include "files/tab_flags.h"
#include "items/item_events.h"
#include "items/item_profile.h"
#include "items/item_screen.h"
#include "items/item_units.h"
#include "items/temperature_rows.h"
#include "linearizer/cell_editor.h"
#include "linearizer/linearization_option.h"
#include "linearizer/linearizer_by_model.h"
#include "linearizer/linearizer_eeprom_steps.h"
#include "linearizer/linearizer_grid.h"
#include "linearizer/linearizer_item_transfer.h"
#include "linearizer/linearizer_point_lists.h"
#include "linearizer/linearizer_point_table.h"
#include "linearizer/linearizer_reset.h"
#include "linearizer/table_buttons.h"
#include "modbus/modbus_settings.h"
#include "monitor/adjustment_buttons.h"
#include "monitor/monitor_loop.h"
#include "monitor/output_simulation.h"
#include "shell/caption_pass.h"
#include "shell/config_file_dialogs.h"
#include "shell/definition_buttons.h"
#include "shell/linearizer_tab_after_open.h"
#include "shell/modified_rules.h"
#include "shell/open_command.h"
#include "shell/screen_registry.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/shell_profile.h"
#include "shell/tab_setup.h"
#include "table_files/csv_buttons.h"
#include "tables/table_tab_buttons.h"
#include "tables/user_table_grid.h"
#include "tables/user_table_profile.h"
#include "tables/user_table_steps.h"
#include "tables/user_table_tab.h"
#include "transfer/check_driver.h"
#include "transfer/default_values.h"
#include "transfer/download.h"
#include "transfer/send_items.h"
#include "transfer/upload.h"

namespace virdal {

namespace {

constexpr const char* kVersionCaption = "VIRDAL Ver12.09";
// In twips, 1440 to the inch: 1140 are 76 pixels at 96 dpi, where a pixel is 15 twips.
constexpr int kListHeightTwips = 1140;

}  // namespace

// The controls are built before WireHandlers, which looks them up by name. Only screens with a
// dialog of their own fill OwnConfigDialog; on the others ConfigDialog falls back to the shared
// one.
ConfigScreen::ConfigScreen(Application& app, ScreenId id)
    : Form(app.forms(), std::string(IdentityOf(id).name)), ScreenState(app, id, *this) {
  SetCaption("VIRDAL");
  DescribeScreen(id).BuildOn(*this);
  if (HasOwnConfigDialog(id)) OwnConfigDialog.emplace(app.platform().files);
  ProvideTransferRoutines();
  WireHandlers();
}

// Gives the transfers the steps that depend on the screen. A routine is set only where the profile
// has the feature, so an unset one means that the screen lacks that step. The lambdas capture this
// and must not be called after the screen is gone.
void ConfigScreen::ProvideTransferRoutines() {
  // An UPLOAD that fails leaves the author and memo boxes as they are: after the answer No has
  // emptied the texts, they show that at once.
  Upload.CheckUnsavedChanges = [this] {
    const SavePromptOutcome prompt = UnsavedChangesPrompt();
    if (prompt == SavePromptOutcome::kGoOnImageCleared) ShowAuthorMemoInBoxes();
    // True stops the UPLOAD: the prompt was cancelled, or its Yes did not lead to a written file.
    return prompt == SavePromptOutcome::kCancel;
  };
  Upload.GetLinearizerMode = [this] { return virdal::GetLinearizerMode(*this); };
  Upload.EnableLinearizerTab = [this] { virdal::EnableLinearizerTab(*this); };
  // Copies the routine that Upload holds at this moment, so it has to follow the assignment above.
  Download.GetLinearizerMode = Upload.GetLinearizerMode;
  // The transfer kind picks one way of moving the linearizer; for device items the 16-point and
  // 100-point reads are set independently, so a screen can have both.
  const LinearizerProfile& linearizer = LinearizerProfileOf(id());
  if (linearizer.transfer == LinearizerTransfer::kDeviceItems) {
    if (linearizer.sixteen_points) Upload.ReadLinearizer16 = [this] { return virdal::ReadLinearizer16(*this); };
    if (linearizer.hundred_points) Upload.ReadLinearizer100 = [this] { return virdal::ReadLinearizer100(*this); };
  }
  // UPLOAD runs the routine behind the button, not the user's guarded click.
  if (linearizer.transfer == LinearizerTransfer::kTableButtons)
    Upload.cmdReadOutTable_Click = [this] { return virdal::ReadOutLinearizerTableAfterUpload(*this); };
  if (linearizer.transfer == LinearizerTransfer::kPointLists)
    Upload.ReadLinearizerPoints = [this] { return virdal::ReadLinearizerPoints(*this); };
  // Of these transfer kinds, only the point table also gives DOWNLOAD a routine here.
  if (linearizer.transfer == LinearizerTransfer::kPointTable) {
    Upload.ReadLinearizerTable = [this] { return virdal::ReadLinearizerTable(*this); };
    Download.WriteLinearizerTable = [this] { return virdal::WriteLinearizerTable(*this); };
  }
  Upload.FillCjmTexts = [this] { virdal::FillCjmTexts(*this); };
  if (UserTableTabProfileOf(id())) {
    Upload.UploadUserTable = [this] { return virdal::UploadUserTable(*this); };
    Download.DownloadUserTable = [this] { return virdal::DownloadUserTable(*this); };
    Download.UserTableReady = [this] { return virdal::UserTableReadyToDownload(*this); };
  }
  if (HasUploadLinearizer(id())) Upload.UploadLinearizer = [this] { return virdal::UploadLinearizer(*this); };
  if (HasDownloadLinearizer(id())) {
    Download.DownloadLinearizer = [this] {
      // The linearizer steps receive their item writer as an argument, so each value they send
      // through it goes by way of WriteItemChecked.
      return virdal::DownloadLinearizer(*this, [this](const std::string& group, const std::string& item,
                                                      const std::string& value) {
        return WriteItemChecked(app(), group, item, value);
      });
    };
  }
  if (!HasItemProfile(id())) return;
  // The item lines that UPLOAD shows again after its rebuild.
  Upload.RefreshItemControls = [this](int row) { virdal::RefreshItemControls(*this, row); };
  Upload.SetItemUnitLabel = [this](int row) { virdal::SetItemUnitLabel(*this, row); };
  Upload.SetupItemText = [this](int row) { virdal::SetupItemText(*this, row); };
  Upload.ApplyTemperatureUnit = [this](int row, const std::string& unit) { ApplyRowTemperatureUnit(*this, row, unit); };
}

// Connects the controls to their handlers. Get is used for controls that the code takes for
// granted, Find with a null test for those that some screens lack.
void ConfigScreen::WireHandlers() {
  Get<ListBox>("lst_TypeSelect").OnClick = [this](Cause cause) {
    // By the time a click is refused the list has already moved its selection, so the row of the
    // model still shown is put back.
    if (!RefusedWhileBusy(app(), cause, [this] { RestoreListToShownModel(); })) ModelList_Click(cause);
  };
  // EXIT goes without the busy guard of the buttons below, because Form_Unload itself deals with a
  // running operation and remembers the request.
  Get<CommandButton>("cmdExit").OnClick = [this](Cause) { cmdExit_Click(); };
  Get<CommandButton>("cmdOpen").OnClick = GuardedUserHandler(app(), [this] { cmdOpen_Click(); });
  Get<CommandButton>("cmdNew").OnClick = GuardedUserHandler(app(), [this] { cmdNew_Click(); });
  Get<CommandButton>("cmdSave").OnClick = GuardedUserHandler(app(), [this] { cmdSave_Click(); });
  Get<CommandButton>("cmdUpload").OnClick = GuardedUserHandler(app(), [this] { cmdUpload_Click(*this, Upload); });
  Get<CommandButton>("cmdDownload").OnClick = GuardedUserHandler(app(), [this] { cmdDownload_Click(*this, Download); });
  Get<CommandButton>("cmdCheck").OnClick = GuardedUserHandler(app(), [this] { cmdCheck_Click(*this); });
  WireModifiedRules(*this);
  if (HasItemProfile(id())) WireItemEvents(*this);
  WireLinearizationOption(*this);
  WireLinearizerEditor(*this);
  WireTableTabButtons(*this);
  WireLinearizerTableButtons(*this);
  WireCjmButtons(*this);
  WireModbusButtons(*this);
  WireMonitorEvents(*this);
  WireTableFileButtons(*this);
  // The handler captures n by value, since the loop variable no longer exists when a button is
  // clicked.
  for (int n = 1; n <= 4; ++n)
    Get<OptionButton>("OptCom" + std::to_string(n)).OnClick = [this, n](Cause) { OptCom_Click(n); };
  if (auto* open = Find<CommandButton>("cmdDetailInfo")) open->OnClick = [this](Cause) { ShowDetailInfo(true); };
  if (auto* close = Find<CommandButton>("cmdCloseInfo")) close->OnClick = [this](Cause) { ShowDetailInfo(false); };
  // Without its model's definition the screen stands for no model: nothing of it is sent or checked.
  GuardButtonsNeedingDefinition(*this);
}

// The list is filled before the after_list steps, as one of them may select its first row. The
// captions follow those steps, and the after_captions steps come last.
void ConfigScreen::Form_Load() {
  const ShellProfile& profile = ShellProfileOf(id());
  AppGlobals& globals = app().globals();
  if (profile.load_clears_busy_flags) globals.CommBusy = globals.DownloadRunning = globals.ExitRequested = false;
  AppFolder = app().app_folder();
  DataFolder = app().data_folder();
  Get<TextBox>("txtDirName").SetText(PathText(DataFolder.string()));
  auto& version = Get<Label>("lbl_FrmVersion");
  version.SetFontName(kCaptionFontName);
  version.SetCaption(kVersionCaption);
  LoadModelList();
  FillModelList();
  HideItemControlsBeforeAModel(*this);
  for (ScreenStep step : profile.after_list) RunStep(step);
  if (profile.sets_unit_label_font) SetUnitLabelFont(*this);
  SetScreenCaptions(*this, id());
  for (ScreenStep step : profile.after_captions) RunStep(step);
  // The steps above may have set controls and marked the data as modified; a freshly loaded screen
  // has nothing to save.
  DataModified = false;
}

// List rows and rows of Models keep the same numbers, which the lookups by ListIndex rely on.
void ConfigScreen::FillModelList() {
  auto& list = Get<ListBox>("lst_TypeSelect");
  list.Clear();
  list.SetFontName(kCaptionFontName);
  list.SetHeight(kListHeightTwips);
  for (int row = 0; row < kModelRows; ++row) list.AddItem(Models.DisplayName(row));
}

// Brings the list and the serial port into line with this screen, whichever screen was active
// before.
void ConfigScreen::Form_Activate() {
  auto& list = Get<ListBox>("lst_TypeSelect");
  // The keyboard stays in the model list across a screen switch, so the arrow keys walk on through
  // the models of every family. (A list the user cannot reach takes no focus.)
  list.SetFocus();
  list.SetTopIndex(app().globals().SavedTopIndex);
  // Selecting a row that is not the current one runs the click. This is how a model handed over by
  // another screen gets set up here.
  list.SetListIndex(app().globals().SavedListIndex);
  SerialPort& port = app().port();
  ScreenInstance(app(), ScreenId::QyConfig).EnsureLoaded();
  // The port number is read after QyConfig is loaded, since the steps of a load can open this same
  // port.
  const int n = port.CommPort();
  // Only ports 1 to 4 have an option button. With port 5 no button is selected, yet the port is
  // still opened below.
  if (n >= 1 && n <= 4) Get<OptionButton>("OptCom" + std::to_string(n)).SetValue(true);
  // An open port is closed first and then reopened, so that the line runs with this screen's
  // settings and not with those of the screen before.
  if (port.PortOpen()) port.SetPortOpen(false);
  port.SetSettings(std::string(IdentityOf(id()).line_settings));
  port.SetPortOpen(true);
}

void ConfigScreen::OptCom_Click(int port_number) {
  Get<OptionButton>("OptCom" + std::to_string(port_number)).SetValue(true);
  app().link().ReopenOnPort(port_number);
}

// The click comes first, as it may move the selection back. With row 3 shown, a user who picks row
// 7 and cancels the prompt has the list on row 3 again, and that position is saved.
void ConfigScreen::ModelList_Click(Cause cause) {
  lst_TypeSelect_Click();
  // An activation puts the list on the saved position, and a row other than the one shown runs
  // the click again, which would replace the model and its unsaved changes. So the user's choice
  // in a screen that stays shown saves the position where the list now stands. (A screen that
  // handed the model over is hidden and saved it already; OPEN's selections keep what the file
  // reader saved.)
  if (cause == Cause::User && Visible()) SaveListPosition();
}

// The position lives in the application's globals, so the next screen to be activated takes it
// over.
void ConfigScreen::SaveListPosition() {
  const auto& list = Get<ListBox>("lst_TypeSelect");
  app().globals().SavedTopIndex = list.TopIndex();
  app().globals().SavedListIndex = list.ListIndex();
}

// Sets up the selected model. The save prompt comes before anything is changed, and the row is
// recorded as shown only at the end, so an early return leaves the earlier row as the one to go
// back to.
void ConfigScreen::lst_TypeSelect_Click() {
  // RestoreListToShownModel moves the selection by code, which runs this click again; that must
  // neither prompt nor set the model up anew.
  if (restoring_list_) return;
  const ShellProfile& profile = ShellProfileOf(id());
  if (CheckUnsavedChanges()) {
    RestoreListToShownModel();
    return;
  }
  // True means that nothing is left to do here: another screen took the model, or the row's family
  // has no screen.
  if (SwitchFormForModel()) return;
  if (profile.click_clears_image_first) RunStep(ScreenStep::ClearConfigImage);
  if (!profile.fixed_definition) {
    // The lookup sets DefFileName, which setup steps such as ReadDefinitionFile and
    // GridRowsByModel use, so it has to succeed before they run.
    if (!LookupModelDefFile()) return;
    for (ScreenStep step : profile.setup) RunStep(step);
  }
  ShowAuthorMemoInBoxes();
  DataModified = false;
  shown_model_row_ = Get<ListBox>("lst_TypeSelect").ListIndex();
}

// A negative row means that no model has been set up yet, and the selection then stays where it
// is.
void ConfigScreen::RestoreListToShownModel() {
  if (shown_model_row_ < 0) return;
  restoring_list_ = true;
  Get<ListBox>("lst_TypeSelect").SetListIndex(shown_model_row_);
  restoring_list_ = false;
}

std::string ConfigScreen::GetModelFamilyTag(int row) const {
  return Models.FamilyTag(row);
}

// Tells whether the click is finished with. For a row of this screen's own family it returns false
// and the set-up goes on; for another family it shows that screen, hides this one and returns
// true.
bool ConfigScreen::SwitchFormForModel() {
  const auto& list = Get<ListBox>("lst_TypeSelect");
  const auto target = ScreenForFamilyTag(GetModelFamilyTag(list.ListIndex()));
  if (!target) return true;
  if (*target == id()) return false;
  // Saved before Show, because the other screen's Form_Activate selects the row from the saved
  // position.
  SaveListPosition();
  ScreenInstance(app(), *target).Show();
  Hide();
  return true;
}

bool ConfigScreen::LookupModelDefFile() {
  const auto& list = Get<ListBox>("lst_TypeSelect");
  const int row = list.ListIndex();
  // The test for a negative row stands first, so that no name is looked up without a selection.
  // The text comparison catches a list that no longer matches Models, where the row number would
  // give another model's file.
  if (row < 0 || Models.DisplayName(row) != list.List(row)) {
    MsgModelComboVerifyError(app().messages());
    return false;
  }
  DefFileName = Models.DefFileName(row);
  return true;
}

void ConfigScreen::cmdOpen_Click() { OpenConfigFile(*this); }

// A cancelled prompt leaves everything as it is; otherwise the profile's steps make the new
// configuration.
void ConfigScreen::cmdNew_Click() {
  if (CheckUnsavedChanges()) return;
  for (ScreenStep step : ShellProfileOf(id()).new_configuration) RunStep(step);
}

// Unload leads to Form_Unload, which can still cancel the exit.
void ConfigScreen::cmdExit_Click() { Unload(); }

// The notice is a frame on the screen and not a message box, so the running download does not wait
// for an answer.
void ConfigScreen::ShowCannotEndNotice() {
  auto& notice = Get<Frame>("flaMsg_CannotEnd");
  notice.SetVisible(true);
  notice.SetCaption("");
  Get<Label>("lblMsg_CannotEnd").SetCaption(TextCannotEndDuringDownload());
}

// Yes goes on only when the file was really written, so a failed or cancelled save keeps the
// changes and stops the caller. An answer other than Yes or No counts as cancel.
ConfigScreen::SavePromptOutcome ConfigScreen::SavePrompt() {
  const int answer = AskSaveChangesBox(app().messages());
  if (answer == MsgAnswer::kYes) return WriteConfigFile() ? SavePromptOutcome::kGoOn : SavePromptOutcome::kCancel;
  if (answer != MsgAnswer::kNo) return SavePromptOutcome::kCancel;
  // No gives the changes up, so the flag is cleared and a later check does not ask about them
  // again.
  DataModified = false;
  const ShellProfile& profile = ShellProfileOf(id());
  if (!profile.no_clears_image) return SavePromptOutcome::kGoOn;
  if (profile.clearing_resets_linearizer) ClearConfigImageLinearizerOff();
  else ClearConfigImage();
  // Tells the caller that image and texts are now empty while the author and memo boxes still show
  // the old texts.
  return SavePromptOutcome::kGoOnImageCleared;
}

// Setting cancel keeps the screen loaded. The checks run in order: a held output, a running
// operation, then unsaved changes; only when none of them stops the exit are the port and the
// other screens closed.
void ConfigScreen::Form_Unload(bool& cancel) {
  AppGlobals& globals = app().globals();
  // A held output would stay forced with the device in programming mode: OFF's steps run first,
  // then the exit goes on (save prompt included) once they are done.
  if (OutputHeld() && app().link().OpenOperations() == 0) {
    cancel = true;
    ReleaseOutputForExit(*this);
    return;
  }
  if (DeviceOperationRunning(app())) {
    cancel = true;
    // The exit is refused for now and only noted; the notice appears when the running operation is
    // a download.
    globals.ExitRequested = true;
    if (globals.DownloadRunning) ShowCannotEndNotice();
    return;
  }
  // The flag is already set when another screen's exit unloads this one; the prompts were answered
  // there and are not asked again.
  if (!app().ExitInProgress) {
    if (SavePromptsCancelled(app(), this)) {
      cancel = true;
      // Selects the saved list position again and reopens the port with this screen's settings.
      if (ShellProfileOf(id()).reactivates_after_cancelled_exit) Form_Activate();
      return;
    }
  }
  if (app().port().PortOpen()) app().port().SetPortOpen(false);
  UnloadOtherScreens();
}

void ConfigScreen::UnloadOtherScreens() {
  // Set before the first Unload, because each screen unloaded below runs its own Form_Unload and
  // would otherwise prompt.
  app().ExitInProgress = true;
  for (const auto& screen : kScreens) {
    ConfigScreen* other = ExistingScreen(app(), screen.id);
    // Screens that do not exist or are not loaded are passed over, as is the one that started the
    // exit.
    if (other && other != this && other->Loaded()) other->Unload();
  }
}

// The virdal:: prefix is needed: inside the class the plain name finds this member, which hides
// the free function.
void ConfigScreen::LoadModelList() { virdal::LoadModelList(app(), Models); }

void ConfigScreen::ReadDefinitionFile() {
  virdal::ReadDefinitionFile(app(), DefFileName, Definition);
  // The cold-junction frame and the Modbus tab need the boxes that the model's rows give.
  EnableCjmCommand(*this);
  EnableModbusButtons(*this);
}

// Takes the names from Definition, so the step belongs after ReadDefinitionFile.
void ConfigScreen::PublishItemNames() { virdal::PublishItemNames(Definition, app().device_item_names()); }

// Empties the data only; the boxes keep their old texts until ShowAuthorMemoInBoxes runs.
void ConfigScreen::ClearConfigImage() {
  Image.Clear();
  AuthorMemo.Clear();
}

// Filling the boxes can count as an edit, so the flag is put back to what it was before.
void ConfigScreen::ShowAuthorMemoInBoxes() {
  const bool modified = DataModified;
  Get<TextBox>("txtAuthor").SetText(AuthorMemo.Author);
  Get<TextBox>("txtMemo").SetText(AuthorMemo.Memo);
  DataModified = modified;
}

void ConfigScreen::ClearConfigImageLinearizerOff() {
  Image.Clear();
  AuthorMemo.Clear();
  // Screens without this option button only have their data cleared.
  if (auto* off = Find<OptionButton>("Opt_Lnr", 0)) off->SetValue(true);
}

bool ConfigScreen::WriteConfigFile() {
  // A file of a screen whose definition could not be read would hold no model's configuration. The
  // refusal is a save that wrote nothing, so the save prompt's Yes keeps the operation that asked.
  if (Definition.NotRead) {
    MsgDefinitionNotRead(app().messages(), *Definition.NotRead, DefinitionNeededBy::kSave);
    return false;
  }
  return virdal::WriteConfigFile(app(), ConfigFile());
}


void ConfigScreen::SelectModelOfConfigFile() {
  virdal::SelectModelOfConfigFile(app().messages(), Models, DefFileName, [this](int row) {
    // The click sets the model up as any choice does (blanks, the definition's defaults), so that
    // the screen then stands as with the model already current; what was read takes their place.
    const ConfigImage read = Image;
    // Copies are taken because the click below empties or overwrites the originals.
    const AuthorMemoTexts read_texts = AuthorMemo;
    auto& title = Get<TextBox>("txtFileTitle");
    // The set-up steps may include ClearFileFields, which empties this box.
    const std::string file_title = title.Text();
    OpenInProgress = true;
    // The click runs to its end within this call, so the values read from the file can be put back
    // straight after it.
    Get<ListBox>("lst_TypeSelect").SetListIndex(row);
    OpenInProgress = false;
    Image = read;
    AuthorMemo = read_texts;
    title.SetText(file_title);
  });
}

// Bundles what the file reader and writer work on, with the caller choosing the table controls.
// The callbacks capture this, so the context must not outlive the screen. ModelListClick calls the
// set-up directly and not ModelList_Click, so it saves no list position.
ConfigFileContext ConfigScreen::ConfigFile(TableControls& table_controls) {
  return {.Image = Image,
          .AuthorMemo = AuthorMemo,
          .DefFileName = DefFileName,
          .DataModified = DataModified,
          .Models = Models,
          .Definition = Definition,
          .UnitNames = UnitNameTable,
          .Controls = table_controls,
          .ActiveTable = ActiveTable,
          .TableSizeText = TableSizeText,
          .ModelListClick = [this] { lst_TypeSelect_Click(); },
          .ShowSaveConfigDialog = [this] { return ShowSaveConfigDialog(*this); },
          .ShowFilePathInFields = [this] { ShowFilePathInFields(*this); },
          .TableRowOfItem = [this](ItemAddress item) { return LinearizerRowOfItem(*this, item); }};
}

// Carries out one step of a profile's list. The order is the profile's business: steps that use
// the definition, for instance, have to come after the one that reads it.
void ConfigScreen::RunStep(ScreenStep step) {
  switch (step) {
    case ScreenStep::OpenPortAtStartSettings: OpenPortAtStartSettings(); break;
    case ScreenStep::HideLinearizerEditor: HideLinearizerEditor(); break;
    // A changed selection runs the list's click, so the whole set-up of the first model takes
    // place inside this one step.
    case ScreenStep::SelectFirstModelRow: Get<ListBox>("lst_TypeSelect").SetListIndex(0); break;
    case ScreenStep::ReadDefinitionFile: ReadDefinitionFile(); break;
    case ScreenStep::PublishItemNames: PublishItemNames(); break;
    case ScreenStep::ClearConfigImage: ClearConfigImage(); break;
    case ScreenStep::ClearConfigImageLinearizerOff: ClearConfigImageLinearizerOff(); break;
    // The grid has one row more than it has points: 100 points take 101 rows, 16 points take 17.
    case ScreenStep::GridRowsByModel: SetGridRows(IsHundredPointLinearizerModel(DefFileName) ? 101 : 17); break;
    case ScreenStep::GridRows17: SetGridRows(17); break;
    case ScreenStep::GridRows101: SetGridRows(101); break;
    case ScreenStep::ClearFileFields: ClearFileFields(); break;
    case ScreenStep::ProgressToZero: ResetProgressBars(); break;
    case ScreenStep::SetupLinearizerTab: SetupLinearizerTab(*this); break;
    case ScreenStep::EnableTabFromFlag: EnableTabFromFlag(*this); break;
    case ScreenStep::TableAndCompensationTabs: SetupMicroTableAndCompensationTabs(*this); break;
    case ScreenStep::FillUnitNames: UnitNameTable = UnitNameTableOf(id()); break;
    case ScreenStep::DisableFineAdjustButtons: virdal::DisableFineAdjustButtons(*this); break;
    case ScreenStep::DisableOutputSpanSteps: EnableOutputSpanSteps(*this, false); break;
    case ScreenStep::DisableOutputZeroSteps: EnableOutputZeroSteps(*this, false); break;
    case ScreenStep::DisableThresholdSteps: EnableThresholdSteps(*this, false); break;
    case ScreenStep::HideDetailFrame: ShowDetailInfo(false); break;
    case ScreenStep::HideCjmFrame: Get<Frame>("fraCJM").SetVisible(false); break;
    case ScreenStep::CjmTabByFlag: EnableTabByFlag(*this, 4); break;
    case ScreenStep::ShowFilePathInFields: ShowFilePathInFields(*this); break;
    case ScreenStep::LinearizerTabAfterOpen: SetLinearizerTabAfterOpen(*this); break;
    // Every step's reset empties the cells; only the table tab's set-up after OPEN keeps them.
    case ScreenStep::ResetLinearizerGrid:
    case ScreenStep::ResetLinearizerGridFully: ResetLinearizerGrid(*this); break;
    case ScreenStep::ShowLinearizerGrid16: ShowLinearizerGrid(*this, 16); break;
    case ScreenStep::ShowLinearizerGrid100: ShowLinearizerGrid(*this, 100); break;
    case ScreenStep::FillLinearizerGrid: FillLinearizerGrid(*this); break;
    case ScreenStep::ShowTableTabForInputType: ShowTableTabForInputType(*this); break;
    // The table import lays a grid out afresh: its points are emptied before the file's arrive.
    case ScreenStep::LayoutTcGrid: LayoutTcGrid(*this, true); break;
    case ScreenStep::LayoutRtdGrid: LayoutRtdGrid(*this, true); break;
    case ScreenStep::UploadLinearizerHelper: RefreshLinearizerGrid(*this); break;
    // This may prompt and then runs the new_configuration steps. That list must not contain this
    // step itself, or the calls would never end.
    case ScreenStep::NewConfiguration: cmdNew_Click(); break;
    case ScreenStep::ApplyDefaultValues: virdal::ApplyDefaultValues(*this); break;
    case ScreenStep::DisableLinearizerTab: DisableLinearizerTab(*this); break;
    case ScreenStep::ClearDipSwitchPictures: virdal::ClearDipSwitchPictures(*this); break;
    case ScreenStep::ClearDataModified: DataModified = false; break;
    case ScreenStep::ResetItemControls:
    case ScreenStep::HideItemControls:
    case ScreenStep::ResetOptionGroups:
    case ScreenStep::BuildItemControls:
    case ScreenStep::ApplyLinearizerMode:
    case ScreenStep::RefreshTypeCombo:
    case ScreenStep::ApplyTabFlagsAndTableTab:
    case ScreenStep::ShowOutputScaleLabels:
    case ScreenStep::ApplyInputTypeAfterOpen:
      // These steps belong to the item code. A false answer means that the profile lists a step
      // this screen does not have, so the exception names both.
      if (!RunItemStep(*this, step))
        throw std::logic_error(std::string(IdentityOf(id()).name) + " has no step " + std::string(StepName(step)));
      break;
  }
}

void ConfigScreen::OpenPortAtStartSettings() {
  SerialPort& port = app().port();
  // 1200 baud, no parity, 8 data bits, 1 stop bit. Form_Activate later replaces these with the
  // screen's own line settings.
  port.SetSettings("1200,n,8,1");
  port.SetPortOpen(true);
}

void ConfigScreen::HideLinearizerEditor() {
  Get<Frame>("fraLnrChange").SetVisible(false);
  Get<TextBox>("txtLnrRow").SetText("");
  Get<TextBox>("txtLnrCol").SetText("");
  const auto& widths = ShellProfileOf(id()).grid_column_widths;
  // A first width of 0 stands for a profile without widths; the columns of all these grids then
  // stay as they are.
  if (widths[0] == 0) return;
  for (int col = 0; col < 3; ++col) Get<Grid>("LnrFlexGrid").SetColWidth(col, widths[col]);
  // The sensor table grids, where the screen has them, take the first two widths.
  for (const char* name : {"TCFlexGrid", "RTDFlexGrid"})
    if (auto* grid = Find<Grid>(name))
      for (int col = 0; col < 2; ++col) grid->SetColWidth(col, widths[col]);
}

void ConfigScreen::SetGridRows(int rows) { Get<Grid>("LnrFlexGrid").SetRows(rows); }

// Empties the boxes only; AuthorMemo keeps its texts, unlike in ClearConfigImage.
void ConfigScreen::ClearFileFields() {
  for (const char* box : {"txtAuthor", "txtMemo", "txtFileTitle"}) Get<TextBox>(box).SetText("");
}

void ConfigScreen::ResetProgressBars() {
  Get<ProgressBar>("ProgressBar").SetValue(0);
  Get<ProgressBar>("LnrProgressBar").SetValue(0);
}

// Frame and opening button take turns: one is visible exactly when the other is not. Both are
// fetched without a null test, so this is meant for screens that have them.
void ConfigScreen::ShowDetailInfo(bool open) {
  Get<Frame>("fraDetailInfo").SetVisible(open);
  Get<CommandButton>("cmdDetailInfo").SetVisible(!open);
}

// The tab control's name depends on the screen, so it is looked up by id.
TabControl& ConfigScreen::Tabs() const { return Get<TabControl>(TabControlName(id())); }

}  // namespace virdal
