#pragma once

#include <functional>
#include <string>

namespace virdal {

class ScreenState;

// The routines of other parts that UPLOAD runs. The shell gives the save question; the others
// belong to the item screens, the families' own steps, the linearizer and the user tables. Until
// those parts provide them, PendingUploadRoutines stands in: every stand-in records its call in the
// screen's ServiceCalls, and none claims work it has not done.
struct UploadRoutines {
  // The unsaved-changes question; true tells UPLOAD to stop before it starts. Set by the shell.
  std::function<bool()> CheckUnsavedChanges;

  // The device is the chosen model (false: the mismatch message has been shown).
  std::function<bool()> IdentifyModel;
  std::function<bool()> CheckModelCode;
  // Inside the item loop: the input kind from the reply of group 01 item 00, as read.
  std::function<void(const std::string& reply)> ApplyInputTypeAfterUpload;
  // Inside the item loop: the value just stored for a row converted as the model's device reports it.
  std::function<void(int row)> ConvertModelItemReply;
  // Inside the item loop: a range row's value in the unit the device measures in.
  std::function<std::string(int row, const std::string& value)> ConvertMicroRange;
  // After the rebuild.
  std::function<void()> MicroUnitLabelsAndCjm;
  std::function<void()> MicroItem15Steps;
  std::function<void()> PulseUnitLabels;
  std::function<void()> ScaleSetpointsForInputB;
  std::function<void()> RS422_upload_check;
  std::function<void()> EnableLinearizerTab;

  // The universal screen's item screen: one row shown again, and the input type's linearizer mode
  // ("N" none, "L", "T", "R").
  std::function<void(int row)> RefreshItemControls;
  std::function<std::string()> GetLinearizerMode;

  // Table reads; each true when every point was read (or the model has nothing to read).
  std::function<bool()> UploadLinearizer;
  std::function<bool()> ReadLinearizer100;
  std::function<bool()> ReadLinearizerTable;
  std::function<bool()> cmdReadOutTable_Click;
  std::function<bool()> UploadPulseLinearizer;
  std::function<bool()> UploadModelLinearizer;
  std::function<bool()> UploadUserTable;
};

// The stand-ins, over the screen (which must outlive them). Model checks refuse the device, as a
// mismatch would; a table read reports the table as not read where the model uses it (its tab
// flag, saved when the screen was locked, is "True") and as read where it has none; the linearizer
// mode is unknown (""); steps that change only the screen record their call.
UploadRoutines PendingUploadRoutines(ScreenState& screen);

}  // namespace virdal
