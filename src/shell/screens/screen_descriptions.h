#pragma once

#include <string>

#include "common/screen_id.h"
#include "shell/screen_description.h"

namespace virdal {

// The design of each configuration screen: its controls, containment, arrays and design captions.
ScreenDescription DescribeQyConfig();
ScreenDescription DescribeUnivConfig();
ScreenDescription DescribeQyConfigV2();
ScreenDescription DescribeQyConfigV3();
ScreenDescription DescribeG2QyConfig();
ScreenDescription DescribeG2UnivConfig();
ScreenDescription DescribeG2QyConfigV2();
ScreenDescription DescribeG2QyConfigV3();
// The fourth and fifth compact generations share one design but for a few controls.
ScreenDescription DescribeG2QyConfigV4V5(ScreenId id);
ScreenDescription DescribeG8QyConfig();

// The description of any screen by id, built on the screen's first use and kept for the process
// (safe to ask from several threads); take a copy to change it.
const ScreenDescription& DescribeScreen(ScreenId id);

// The name of the screen's tab control.
std::string TabControlName(ScreenId id);

}  // namespace virdal
