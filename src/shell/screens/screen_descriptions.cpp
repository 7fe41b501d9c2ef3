/*
 * Turns a screen id into its finished design. DescribeScreen picks the BuiltOnce instance for the
 * id, whose static object is filled by BuildDescription on the first call, and hands out a
 * reference to it from then on. The same ids are therefore listed in two switches, and a new
 * screen has to be added to both.
 */
#include "shell/screens/screen_descriptions.h"

namespace virdal {

namespace {

ScreenDescription BuildDescription(ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: return DescribeQyConfig();
    case ScreenId::UnivConfig: return DescribeUnivConfig();
    case ScreenId::QyConfig_V2: return DescribeQyConfigV2();
    case ScreenId::QyConfig_V3: return DescribeQyConfigV3();
    case ScreenId::g2QyConfig: return DescribeG2QyConfig();
    case ScreenId::g2UnivConfig: return DescribeG2UnivConfig();
    case ScreenId::g2QyConfig_V2: return DescribeG2QyConfigV2();
    case ScreenId::g2QyConfig_V3: return DescribeG2QyConfigV3();
    case ScreenId::g2QyConfig_V4:
    // Two ids share this builder and pass themselves on, yet each still gets a description of its
    // own, because BuiltOnce is instantiated per id.
    case ScreenId::g2QyConfig_V5: return DescribeG2QyConfigV4V5(id);
    case ScreenId::g8QyConfig: return DescribeG8QyConfig();
  }
  // Reached only by a value that is none of the listed ids; it falls back to the first screen's
  // design.
  return DescribeQyConfig();
}

// A design depends on the screen alone, so each is built on the first use of its screen and kept.
template <ScreenId kId>
const ScreenDescription& BuiltOnce() {
  // The language runs this initializer once even when threads race. A builder must not ask
  // DescribeScreen for its own id, since re-entering the initialization of a static is undefined
  // behaviour.
  static const ScreenDescription description = BuildDescription(kId);
  return description;
}

}  // namespace

const ScreenDescription& DescribeScreen(ScreenId id) {
  switch (id) {
    case ScreenId::QyConfig: return BuiltOnce<ScreenId::QyConfig>();
    case ScreenId::UnivConfig: return BuiltOnce<ScreenId::UnivConfig>();
    case ScreenId::QyConfig_V2: return BuiltOnce<ScreenId::QyConfig_V2>();
    case ScreenId::QyConfig_V3: return BuiltOnce<ScreenId::QyConfig_V3>();
    case ScreenId::g2QyConfig: return BuiltOnce<ScreenId::g2QyConfig>();
    case ScreenId::g2UnivConfig: return BuiltOnce<ScreenId::g2UnivConfig>();
    case ScreenId::g2QyConfig_V2: return BuiltOnce<ScreenId::g2QyConfig_V2>();
    case ScreenId::g2QyConfig_V3: return BuiltOnce<ScreenId::g2QyConfig_V3>();
    case ScreenId::g2QyConfig_V4: return BuiltOnce<ScreenId::g2QyConfig_V4>();
    case ScreenId::g2QyConfig_V5: return BuiltOnce<ScreenId::g2QyConfig_V5>();
    case ScreenId::g8QyConfig: return BuiltOnce<ScreenId::g8QyConfig>();
  }
  return BuiltOnce<ScreenId::QyConfig>();
}

// DescribeTabbedScreen creates the tab control under this name, so code that looks the control up
// must ask here as well. g2UnivConfig and g8QyConfig take the default name.
std::string TabControlName(ScreenId id) {
  switch (id) {
    case ScreenId::g2QyConfig:
    case ScreenId::g2QyConfig_V2:
    case ScreenId::g2QyConfig_V3:
    case ScreenId::g2QyConfig_V4:
    case ScreenId::g2QyConfig_V5: return "g2QyCfg_Tab";
    default: return "QyCfg_Tab";
  }
}

}  // namespace virdal
