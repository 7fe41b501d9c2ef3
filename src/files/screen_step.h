#pragma once

namespace virdal {

// Steps of a screen's load, of its model-list click, of OPEN and of NEW that differ between the
// screens, and the shell's steps that the transfers run. The shell runs them through the subsystem
// that owns each (ConfigScreen::RunStep).
enum class ScreenStep {
  // Load, after the model list is filled.
  OpenPortAtStartSettings,
  HideLinearizerEditor,
  SelectFirstModelRow,
  FillUnitNames,
  // Load, after the captions.
  NewConfiguration,
  DisableFineAdjustButtons,
  DisableOutputSpanSteps,
  DisableOutputZeroSteps,
  DisableThresholdSteps,
  HideDetailFrame,
  // Model-list click.
  GridRowsByModel,
  GridRows17,
  GridRows101,
  ResetItemControls,
  HideItemControls,
  ResetOptionGroups,
  ResetLinearizerGrid,
  ResetLinearizerGridFully,
  ReadDefinitionFile,
  PublishItemNames,
  BuildItemControls,
  SetupLinearizerTab,
  EnableTabFromFlag,
  ApplyDefaultValues,
  ClearConfigImage,
  ClearConfigImageLinearizerOff,
  ClearFileFields,
  CjmTabByFlag,
  TableAndCompensationTabs,
  ShowOutputScaleLabels,
  HideCjmFrame,
  ProgressToZero,
  // After OPEN has read a file and rebuilt the item screen.
  ShowFilePathInFields,
  LinearizerTabAfterOpen,
  ShowLinearizerGrid16,
  ShowLinearizerGrid100,
  UploadLinearizerHelper,
  ApplyLinearizerMode,
  FillLinearizerGrid,
  ApplyInputTypeAfterOpen,
  ShowTableTabForInputType,
  RefreshTypeCombo,
  // NEW.
  DisableLinearizerTab,
  ClearDipSwitchPictures,
  ClearDataModified,
  // The user thermocouple and RTD tables laid out in the shared table area.
  LayoutTcGrid,
  LayoutRtdGrid,
  // The tab restore after a transfer on the screens whose table tab follows the model.
  ApplyTabFlagsAndTableTab,
};

}  // namespace virdal
