#pragma once

#include <string>

#include "files/definition_data.h"
#include "files/model_list.h"

namespace virdal {

// What a configuration screen keeps of the files for its whole life: its copy of the model list,
// the definition file name of its current model and the tables read from that file.
struct ScreenFileState {
  explicit ScreenFileState(const DefinitionProfile& profile) : Definition(profile) {}

  ModelTable Models;
  // Set by the model choice and by opening a configuration file; "" before either.
  std::string DefFileName;
  DefinitionData Definition;
};

}  // namespace virdal
