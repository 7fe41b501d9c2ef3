#pragma once

#include "common/screen_id.h"
#include "shell/screen_description.h"

namespace virdal {

// The design of each configuration screen: its controls, containment, arrays and design captions.
ScreenDescription DescribeQyConfig();

// The description of any screen by id.
ScreenDescription DescribeScreen(ScreenId id);

}  // namespace virdal
