#pragma once

#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

namespace virdal::tablegen {

// Anything that stops a table from being made; the message names the file concerned.
class TableGenError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Thermocouples are given as EMF in mV (reference junction at 0 deg C), RTDs as resistance in ohm.
enum class ReferenceUnit { kMillivolt, kOhm };

// Added to a polynomial segment: a0 * exp(a1 * (t - a2)^2).
struct Exponential {
  double a0 = 0;
  double a1 = 0;
  double a2 = 0;
};

// sum c_i * t^i for t_min <= t <= t_max, coefficients in ascending powers.
struct PolynomialSegment {
  double t_min = 0;
  double t_max = 0;
  std::vector<double> coefficients;
  std::optional<Exponential> exponential;
};

// R0 (1 + A t + B t^2 + C (t - 100) t^3), C used only below 0 deg C.
struct CallendarVanDusen {
  double r0 = 0;
  double a = 0;
  double b = 0;
  double c = 0;
};

// R0 (1 + A t + B t^2 + D t^4 + F t^6).
struct NickelCurve {
  double r0 = 0;
  double a = 0;
  double b = 0;
  double d = 0;
  double f = 0;
};

using ReferenceFunction = std::variant<std::vector<PolynomialSegment>, CallendarVanDusen, NickelCurve>;

// A published value of the sensor, kept as printed so that its precision is known.
struct CheckValue {
  int temperature = 0;
  std::string printed;
  bool use_in_tests = false;
  std::string origin;
};

// One sensor's reference function with its valid range and check values.
struct ReferenceData {
  ReferenceUnit unit = ReferenceUnit::kMillivolt;
  double range_low = 0;
  double range_high = 0;
  ReferenceFunction function;
  std::vector<CheckValue> checks;
};

}  // namespace virdal::tablegen
