/*
 * Keeps the output simulation settings as a constant table and answers two lookups: the row for a
 * screen, and the percentage range for that row and a model's definition file. A row states only
 * what differs from the struct's defaults. Model lists are separate arrays that the rows reach
 * through spans, so they need static storage.
 */
#include "monitor/output_simulation_profile.h"

#include <algorithm>

namespace virdal {

namespace {

using T = SimulationText;
using Models = std::string_view;

constexpr Models kQrModels[] = {"QR.def", "QR2.def", "QR2E.def"};
constexpr Models kQrModelsWithoutE[] = {"QR.def", "QR2.def"};
constexpr Models kCounterModels[] = {"QDK2.def", "QDZ3.def"};
constexpr Models kNarrowRangeModels[] = {"QEKD2.def", "QEDL2.def"};
// On QyConfig_V3 "QEKD2.def" gets -5 to 105, while an unlisted model such as "QDK2.def" gets the
// struct's default, -15.00 to 115.00.
constexpr ModelOutputRange kThirdGenerationRanges[] = {{kNarrowRangeModels, {"-5", "105"}}};
constexpr int kMicroSecondOutputBox = 22;

// Initialisers must follow the struct's member order. The members sent and shown have no default
// of their own: a row that left one out would still compile and get kNumericTail, the enumerator
// with value zero.
constexpr OutputSimulationProfile kProfiles[] = {
    {.screen = ScreenId::QyConfig, .sent = T::kNumericTail, .shown = T::kNumericTail,
     .models_keeping_set_box = kQrModels},
    {.screen = ScreenId::UnivConfig, .range = {"-20.00", "120.00"}, .sent = T::kNumericTail,
     .shown = T::kNumericTail},
    {.screen = ScreenId::QyConfig_V2, .sent = T::kNumericHead, .shown = T::kNumericHead},
    {.screen = ScreenId::QyConfig_V3, .model_ranges = kThirdGenerationRanges, .sent = T::kNumericTail,
     .shown = T::kNumericTail, .count_preset_models = kCounterModels},
    {.screen = ScreenId::g2QyConfig, .sent = T::kNumericHead, .shown = T::kNumericHead},
    {.screen = ScreenId::g2UnivConfig, .sent = T::kNumericHead, .shown = T::kNumericHead},
    {.screen = ScreenId::g2QyConfig_V2, .set_code = "24_set", .shown_code = "24_mon", .item = "24",
     .sent = T::kNumericTail, .shown = T::kNumericHead, .resets_monitor_colours = false,
     .models_keeping_set_box = kQrModelsWithoutE, .blink_timer = "Item24_monitorTimer"},
    {.screen = ScreenId::g2QyConfig_V3, .sent = T::kNumericTail, .shown = T::kNumericHead,
     .models_keeping_set_box = kQrModelsWithoutE},
    {.screen = ScreenId::g2QyConfig_V4, .sent = T::kTrimmed, .shown = T::kWithoutMonitorReplyPrefix,
     .blink_timer = "Item03_monitorTimer"},
    {.screen = ScreenId::g2QyConfig_V5, .sent = T::kTrimmed, .shown = T::kWithoutMonitorReplyPrefix,
     .blink_timer = "Item03_monitorTimer"},
    {.screen = ScreenId::g8QyConfig, .sent = T::kNumericHead, .shown = T::kNumericHead,
     .second_shown_box = kMicroSecondOutputBox},
};

}  // namespace

const OutputSimulationProfile& OutputSimulationProfileOf(ScreenId screen) { return RowForScreen(kProfiles, screen); }

OutputRange OutputRangeOf(const OutputSimulationProfile& profile, std::string_view def_file) {
  // Names are compared exactly, including case, and the first entry that lists the model wins.
  for (const ModelOutputRange& model : profile.model_ranges)
    if (std::ranges::find(model.models, def_file) != model.models.end()) return model.range;
  return profile.range;
}

}  // namespace virdal
