#pragma once

#include <string>

#include "common/screen_id.h"
#include "devsim/personality.h"
#include "files/definition_data.h"

namespace devsim {

// Gives a model's device the settings it leaves the factory with, where the values its definition
// gives (an option's default, "0" for a number) would not pass the program's CHECK: the fine
// adjustment spans at 100 %, scales over a range of the model's own input and output, the
// frequency and pulse settings of a working device. The compact first generation's scales span
// its input and output types' ranges. Each number setting keeps the format it leaves the factory
// with (its decimals, at least its family's where the definition keeps it as a number), in which it
// stores and answers a number written to it.
void SetFactoryValues(Personality& device, virdal::ScreenId screen, const virdal::DefinitionData& definition,
                      const std::string& model_name);

}  // namespace devsim
