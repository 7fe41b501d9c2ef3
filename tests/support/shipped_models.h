#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "common/text/text_reader.h"
#include "common/texts/file_filters.h"
#include "files/model_list.h"
#include "platform/controls.h"
#include "support/installed_program.h"

namespace virdal::test_support {

// The definition files of the shipped model list, in list order.
inline std::vector<std::string> ShippedModelFiles() {
  TextReaderState reader;
  ModelTable table;
  ReadModelList(reader, ModelListPath(kInstalledFolder), table);
  std::vector<std::string> models;
  for (int row = 1; row < kModelRows; ++row)
    if (!table.DefFileName(row).empty()) models.push_back(table.DefFileName(row));
  return models;
}

// A test's name for the model of its definition file: "G2YT" for "G2YT.def".
inline std::string ModelTestName(const ::testing::TestParamInfo<std::string>& info) {
  std::string name = info.param.substr(0, info.param.find('.'));
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

// The user chooses the tab page the control stands on, as one does before using it.
inline void ChooseTabOf(const Control& control) {
  for (const Control* at = &control; at; at = at->Container())
    if (at->Container() && at->Container()->Kind() == ControlKind::TabControl) {
      auto* tabs = static_cast<TabControl*>(at->Container());
      if (tabs->Tab() != at->TabPage()) tabs->UserChooseTab(at->TabPage());
    }
}

}  // namespace virdal::test_support
