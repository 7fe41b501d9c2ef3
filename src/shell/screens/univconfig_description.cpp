/*
 * Builds the design of the UnivConfig screen from eight pages, three of them described here and
 * the rest taken from shared page makers. Unlike a screen that hides its item controls at first,
 * this one starts nearly all of them visible. Once DescribeTabbedScreen has added the pages, four
 * labels get their captions by index, so that step has to come last.
 */
#include "shell/screens/adjustment_blocks.h"
#include "shell/screens/io_check_frames.h"
#include "shell/screens/item_arrays.h"
#include "shell/screens/screen_descriptions.h"
#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

void AddInputTab(ScreenDescription::Place tab) {
  AddItemCombos(tab, {0}, kShown);
  AddValueBoxes(tab, {{4, 5}}, kShown);
  AddItemNumberLabels(tab, {2, {6, 7}}, kShown);
  AddItemTitleLabels(tab, {2, {6, 7}}, kShown);
  AddUnitLabels(tab, {{2, 3}}, kShown);
  // The hint is added but starts hidden, so it takes a later step to show it.
  tab.Label("lbl_Tc99User", Control::kNoIndex, "Click  'Linearizer' Tab to define  thermocouple data.  ").visible =
      false;
  // The numbers 10, 11 and 12 passed last, like those of the output tab's option frames, appear in
  // neither tab's list of item number labels.
  AddOptionFrame(tab, 1, "Temperature unit", "optTempUnit", {"deg C", "deg F", "K"}, 10, kShown);
  AddOptionFrame(tab, 2, "Linearization", "Opt_Lnr", {"OFF", "ON"}, 11, kShown);
  AddOptionFrame(tab, 3, "Burnout", "optBurn", {"Upscale", "Downscale"}, 12, kShown);
}

void AddOutputTab(ScreenDescription::Place tab) {
  AddItemCombos(tab, {1}, kShown);
  AddValueBoxes(tab, {{2, 3}, {6, 11}, {20, 23}}, kShown);
  AddItemNumberLabels(tab, {{3, 5}, {8, 9}, {14, 15}, {17, 18}, {27, 30}}, kShown);
  AddItemTitleLabels(tab, {0, {3, 5}, {8, 9}, {14, 17}}, kShown);
  // These three titles are listed apart from the shown ones only because they start hidden.
  AddItemTitleLabels(tab, {{18, 19}, 22}, kHidden);
  AddUnitLabels(tab, {{0, 1}, {4, 9}, {18, 21}}, kShown);
  AddOptionFrame(tab, 4, "Alarm -1", "optRelay_1", {"None", "Low", "High"}, 13, kShown);
  AddOptionFrame(tab, 5, "Alarm -2", "optRelay_2", {"None", "Low", "High"}, 16, kShown);
  AddOptionFrame(tab, 6, "I/O characteristics", "optDirect", {"Normal", "Reverse"}, 19, kShown);
  // Frame index 7 is not used on this tab; the indexes go from 6 to 8.
  AddOptionFrame(tab, 8, "Setpoint Unit -1", "optSetpointUnit_1", {"%", "Engineering"}, 31, kShown);
  // The option lists do not share one order: excitation names ON first, while the linearization
  // frame on the input tab names OFF first. Code that reads an option by position must follow the
  // order given here.
  AddOptionFrame(tab, 9, "Excitation -1", "optExcitation_1", {"ON", "OFF"}, 32, kShown);
  AddOptionFrame(tab, 10, "Setpoint Unit -2", "optSetpointUnit_2", {"%", "Engineering"}, 33, kShown);
  AddOptionFrame(tab, 11, "Excitation -2", "optExcitation_2", {"ON", "OFF"}, 34, kShown);
}

// The wiring pictures.
void AddDipSwitchTab(ScreenDescription::Place tab) {
  tab.Image("ImgInput");
  tab.Image("ImgOutput");
}

}  // namespace

ScreenDescription DescribeUnivConfig() {
  ScreenDescription description = DescribeTabbedScreen(ScreenId::UnivConfig,
                                                       {FileTabPage(1),
                                                        {"Input", AddInputTab},
                                                        {"Output", AddOutputTab},
                                                        LinearizerTabPage(),
                                                        CjmTabPage(kUniversalCjmItems),
                                                        {"DipSW", AddDipSwitchTab},
                                                        PortTabPage(),
                                                        IoCheckPage(UniversalIoCheckLayout())},
                                                       NoticePlace::Window);
  // The captions belong to labels 10 to 13 in this order, so "Output" goes to label 10 and the
  // cold junction text to label 13. The second entry ends in a space that is part of its caption.
  const char* monitored[] = {"Output", "Input ", "Input", "Coldjunction compensation temperature"};
  // The bound 4 is the length of the array above and must change with it.
  for (int i = 0; i < 4; ++i) description.Design("Label", 10 + i).caption = monitored[i];
  return description;
}

}  // namespace virdal
