#include "shell/screens/screen_descriptions.h"

#include "shell/screens/shared_blocks.h"

namespace virdal {

namespace {

// The shared part every screen has: the File, linearizer (all but the frequency screen) and Port
// tabs and the cannot-end notice. Screens whose own controls are not described yet are built from
// this alone.
ScreenDescription DescribeCommonScreen(bool with_linearizer) {
  ScreenDescription description;
  const int port_page = with_linearizer ? 2 : 1;
  description.OnForm().Tabs("QyCfg_Tab", with_linearizer ? std::vector<std::string>{"File", "Linearizer", "Port"}
                                                          : std::vector<std::string>{"File", "Port"});
  AddFileTab(description.OnPage("QyCfg_Tab", 0));
  if (with_linearizer) AddLinearizerTab(description.OnPage("QyCfg_Tab", 1));
  AddPortTab(description.OnPage("QyCfg_Tab", port_page));
  AddCannotEndNotice(description);
  return description;
}

}  // namespace

ScreenDescription DescribeScreen(ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: return DescribeQyConfig();
    case ScreenId::QyConfig_V2: return DescribeCommonScreen(false);
    default: return DescribeCommonScreen(true);
  }
}

}  // namespace virdal
