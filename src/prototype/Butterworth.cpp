#include "prototype/Butterworth.h"

#include <cmath>

#include "prototype/LeadingElement.h"
#include "prototype/PrototypeRules.h"

namespace qelmor {

// Closed-form maximally flat ladder for a 1 ohm source and a load of TerminationRatio. With
// unequal terminations the values come out seen from the load, so the run reverses them.
void ButterworthPrototype(DesignState& state, Dialogs& dialogs) {
  const double n = state.FilterOrder;
  const double r = state.TerminationRatio;
  const double gamma = kDesignHalfPi / n;
  const double alpha = std::pow(std::abs((1 - r) / (1 + r)), 1 / n);
  const double s = std::sin(gamma);
  auto& g = state.PrototypeValues;

  g[1] = r < 1 ? 2 * s * r / (1 - alpha) : 2 * s / (r * (1 - alpha));
  SettleUnequalTerminations(state);
  if (LeadingElementChoiceOffered(state)) ShowLeadingElementDialog(state, dialogs);

  state.HalfOrder = n == 2 * std::floor(n / 2) ? n / 2 : (n - 1) / 2;
  const int half = static_cast<int>(state.HalfOrder);
  const double alpha2 = alpha * alpha;
  // For even N the last pass also writes g(N+1), a by-product without meaning.
  for (int i = 1; i <= half; ++i) {
    g[2 * i] = 4 * std::sin((4 * i - 3) * gamma) * std::sin((4 * i - 1) * gamma) /
               (g[2 * i - 1] * (1 - 2 * alpha * std::cos((4 * i - 2) * gamma) + alpha2));
    g[2 * i + 1] = 4 * std::sin((4 * i - 1) * gamma) * std::sin((4 * i + 1) * gamma) /
                   (g[2 * i] * (1 - 2 * alpha * std::cos(4 * i * gamma) + alpha2));
  }
}

}  // namespace qelmor
