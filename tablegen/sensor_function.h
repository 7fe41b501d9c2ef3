#pragma once

#include <optional>

#include "tablegen/reference_data.h"

namespace virdal::tablegen {

// The reference function at t deg C, in the reference's unit. For polynomial segments the first
// segment whose bounds hold t is used (neighbouring segments agree at a shared bound); none when
// no segment holds t. The range of validity is the caller's concern.
std::optional<double> EvaluateReference(const ReferenceFunction& function, double t);

}  // namespace virdal::tablegen
