#pragma once

#include <string>

#include "common/application.h"
#include "files/model_list.h"
#include "shell/config_screen.h"
#include "shell/screen_registry.h"

namespace virdal::test_support {

// The program started, and the model chosen by its definition file in the startup screen's list;
// the screen of its family.
inline ConfigScreen& StartedOnModel(Application& app, const std::string& def_file) {
  StartProgram(app);
  ModelTable models;
  LoadModelList(app, models);
  const int row = FindModelRowByDef(models, def_file);
  ScreenInstance(app, ScreenId::QyConfig).Get<ListBox>("lst_TypeSelect").UserChoose(row);
  return ScreenInstance(app, *ScreenForFamilyTag(models.FamilyTag(row)));
}

}  // namespace virdal::test_support
