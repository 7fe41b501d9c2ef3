#pragma once

#include <span>
#include <string_view>

#include "common/screen_id.h"

namespace virdal {

// The cold-junction calibration of the four screens that offer it, as a row per screen: what their
// one set of routines (frame, CHECK, WRITE IN, DEFAULT) does differently on each.

// Where the two values live on the device: items 34 (temperature) and 35 (voltage) of group 01,
// or item 34 alone holding "temperature voltage".
enum class CjmItems { kTwoItems, kPair };

// How the communication check before a write reads its item: the item's value, or the name the
// device gives it.
enum class CjmCommCheck { kValue, kName };

// How the two boxes take a value of the image (when the frame opens) and of the device's reply
// (after a write).
enum class CjmShown {
  kAsStored,     // opening: the text unchanged; read-back: the numeric end of the reply
  kNumericHead,  // the numeric front part (a unit after it dropped)
  kPairHalves,   // the two halves of the pair item
};

// What CHECK tests: the number of the image text itself (a text without one counts as 0), the
// numeric front part of the image text, or the texts in the boxes.
enum class CjmChecked { kImageNumber, kImageNumericHead, kBoxTexts };

struct CjmProfile {
  ScreenId screen;
  CjmItems items;
  CjmCommCheck comm_check;
  std::string_view comm_check_item;  // of group 00
  // The marker whose number CHECK accepts without the range test ("temperature voltage" on the
  // pair screen, each half for its own value).
  std::string_view default_text;
  CjmShown shown;
  CjmChecked checked;
  // Progress of a write before each exchange block: the check, then each item written.
  std::span<const double> progress_steps;
  // The question of WRITE IN is asked inside the busy state (else before it).
  bool begin_before_question;
  // DEFAULT can be clicked (else it is disabled whenever the frame opens).
  bool offers_default;
  // A locked value box makes CHECK pass untested (else CHECK does nothing at all, while WRITE IN
  // checks anyway).
  bool locked_box_passes;
  // The first-series check leaves the bar at 100 itself, also during WRITE IN's question.
  bool check_leaves_bar_full;
  // Opening the frame hides the label "Item35" (the pair screen has no item 35 on the device).
  bool hides_second_label;
  // A failed item write is told at once (MsgGroupItemWriteError) and WRITE IN shows no closing
  // failure message (only a failed communication check is told, with MsgCommError).
  bool item_errors_at_once;
};

// The screen's row; nullptr on a screen without the cold-junction frame.
const CjmProfile* CjmProfileOf(ScreenId screen);

}  // namespace virdal
