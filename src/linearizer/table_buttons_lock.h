#pragma once

#include "files/screen_state.h"

namespace virdal {

// A run of the READ OUT or WRITE IN button: CommBusy set (and DownloadRunning while writing,
// cleared while reading) and the four table buttons (READ OUT, WRITE IN, the CSV open and save)
// disabled until it ends; then the buttons enabled again and both flags as they were found, so that
// UPLOAD and DOWNLOAD, which may run a button's routine inside their own operation, stay busy.
class TableButtonsLock {
 public:
  TableButtonsLock(ScreenState& screen, bool writing);
  ~TableButtonsLock();
  TableButtonsLock(const TableButtonsLock&) = delete;
  TableButtonsLock& operator=(const TableButtonsLock&) = delete;

 private:
  ScreenState& screen_;
  bool found_busy_;
  bool found_writing_;
};

}  // namespace virdal
