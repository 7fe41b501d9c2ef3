/*
 * Evaluates a sensor's reference function at a temperature: std::visit picks the Evaluator
 * overload for the curve held, and an empty result means that no polynomial segment covers t.
 */
#include "tablegen/sensor_function.h"

#include <cmath>

namespace virdal::tablegen {
namespace {

// Coefficients run from the constant term upwards: {1, 2, 3} at t = 2 goes 3, 8, 17. An empty list
// gives 0.
double Horner(const std::vector<double>& coefficients, double t) {
  double sum = 0;
  for (auto c = coefficients.rbegin(); c != coefficients.rend(); ++c) sum = sum * t + *c;
  return sum;
}

struct Evaluator {
  double t;

  std::optional<double> operator()(const std::vector<PolynomialSegment>& segments) const {
    for (const PolynomialSegment& segment : segments) {
      if (t < segment.t_min || t > segment.t_max) continue;
      double value = Horner(segment.coefficients, t);
      if (const auto& e = segment.exponential) value += e->a0 * std::exp(e->a1 * (t - e->a2) * (t - e->a2));
      return value;
    }
    return std::nullopt;
  }

  std::optional<double> operator()(const CallendarVanDusen& curve) const {
    // The c term counts only below 0 deg C; its factor t cubed makes it vanish at 0, so both
    // branches meet there.
    const double c = t < 0 ? curve.c : 0.0;
    return curve.r0 * (1 + curve.a * t + curve.b * t * t + c * (t - 100) * t * t * t);
  }

  std::optional<double> operator()(const NickelCurve& curve) const {
    const double t2 = t * t;
    return curve.r0 * (1 + curve.a * t + curve.b * t2 + curve.d * t2 * t2 + curve.f * t2 * t2 * t2);
  }
};

}  // namespace

std::optional<double> EvaluateReference(const ReferenceFunction& function, double t) {
  return std::visit(Evaluator{t}, function);
}

}  // namespace virdal::tablegen
