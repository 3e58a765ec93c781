#include "prototype/Chebyshev.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "model/InputMessages.h"
#include "model/NumberText.h"
#include "prototype/LeadingElement.h"
#include "prototype/PrototypeRules.h"
#include "prototype/ResponseWording.h"

namespace qelmor {
namespace {

constexpr const char* kRippleErrorTitle = "Error in Ripple Parameter!";

double RippleEpsilon(double rippleDb) {
  return std::sqrt(std::pow(10, rippleDb / 10) - 1);
}

struct AcceptedRipple {
  double Db = 0;
  bool RippleBandMode = true;
};

// Shows the ripple dialog until it holds a ripple from 0.0001 to 10 dB; in 3 dB mode the
// ripple must also keep eps at most 1, or the 3 dB scale factor has no real value.
AcceptedRipple AskAcceptedRipple(Dialogs& dialogs) {
  for (;;) {
    const RippleAnswer answer = dialogs.AskRipple();
    const double ripple = LeadingNumber(answer.RippleText);
    const std::string braced = answer.RippleText + " dB";
    if (ripple > kMaxRipple || ripple < kMinRipple) {
      dialogs.ShowMessage(OutsideRangeMessage(braced), kRippleErrorTitle);
    } else if (!answer.RippleBandMode && RippleEpsilon(ripple) > 1) {
      dialogs.ShowMessage("{" + braced +
                              "} is too large for a design in terms of the 3 dB frequency (at "
                              "most " +
                              FormatFourDecimals(MaxThreeDbRippleShown()) +
                              " dB), please try again...",
                          kRippleErrorTitle);
    } else {
      return {ripple, answer.RippleBandMode};
    }
  }
}

// The report text for an even order that cannot be realized between the terminations: the
// load resistances at which the design becomes realizable, with a margin of one percent;
// empty when a source resistance near the largest number puts them past any finite value.
std::string NotRealizableMessage(double sourceResistance, double eps) {
  const double q = 4 * (1 + eps * eps) - 2;
  const double p = std::sqrt(q * q - 4);
  const double rHigh = (q + p) / 2;
  const double rLow = (q - p) / 2;
  const double lowest = 0.99 * sourceResistance * rLow;
  const double highest = 1.01 * sourceResistance * rHigh;
  if (!std::isfinite(lowest) || !std::isfinite(highest)) return {};
  return "* ERROR-THIS FILTER IS NOT REALIZABLE *\r\n"
         "\r\n"
         "Your load resistor is outside the acceptable\r\n"
         "range for the specified network order and \r\n"
         "ripple. \r\n"
         "\r\n"
         "1) Choose RL in range 0.01 to " +
         SpaceLedNumber(lowest) +
         "\r\n"
         "   or greater than " +
         SpaceLedNumber(highest) +
         " Ohms.\r\n"
         "\r\n"
         "2) Otherwise,  choose odd network order \r\n"
         "   or smaller ripple.";
}

}  // namespace

double MaxThreeDbRippleShown() {
  return std::floor(10 * std::log10(2.0) * 1e4) / 1e4;
}

// Equal-ripple ladder for a 1 ohm source and a load of TerminationRatio, already in ladder
// order from the source. Fails with ErrorMarker kErrorMarked for an unrealizable even order.
void ChebyshevPrototype(DesignState& state, Dialogs& dialogs) {
  state.ErrorMarker = kErrorCleared;
  const AcceptedRipple ripple = AskAcceptedRipple(dialogs);
  const double n = state.FilterOrder;
  const double r = state.TerminationRatio;
  const bool even = state.OrderParity == kEvenOrder;
  const double gamma = kDesignHalfPi / n;
  const double eps = RippleEpsilon(ripple.Db);
  const double eps2 = eps * eps;

  double a = 1;
  if (ripple.RippleBandMode) {
    SetResponseWording(state, ResponseWording::ChebyshevRippleBand);
  } else {
    SetResponseWording(state, ResponseWording::ChebyshevThreeDb);
    const double b = std::log(1 / eps + std::sqrt(1 / eps2 - 1));
    a = (std::exp(b / n) + std::exp(-b / n)) / 2;
  }

  state.LeadingElement = r > 1 ? kSeriesLeading : kShuntLeading;
  if (LeadingElementChoiceOffered(state)) ShowLeadingElementDialog(state, dialogs);

  double t = 4 * r / ((r + 1) * (r + 1));
  if (even) t *= 1 + eps2;
  // An even order needs t at most 1. At the limiting loads t is 1 but may round up to three
  // steps above it, so a few steps of rounding are allowed.
  if (even && t > 1 + 4 * std::numeric_limits<double>::epsilon()) {
    state.ErrorMarker = kErrorMarked;
    state.MessageText = NotRealizableMessage(state.SourceResistance, eps);
    if (state.MessageText.empty()) return;
    state.DesignReport = state.MessageText;
    dialogs.DesignStateChanged();
    return;
  }

  // t may round a step above 1 (an odd order with R within about 1e-8 of 1, or an even
  // order at its limit), which would put a negative number under the root below.
  const double d = std::max(0.0, (1 - t) / eps2);
  const double u = std::pow(1 / eps + std::sqrt(1 / eps2 + 1), 1 / n);
  const double v = std::pow(std::sqrt(d) + std::sqrt(d + 1), 1 / n);
  const double x = u - 1 / u;
  const double y = v - 1 / v;
  auto& g = state.PrototypeValues;

  // Denominator term of the recurrence at angle k·gamma.
  const auto term = [&](int k) {
    const double angle = k * gamma;
    const double sine = std::sin(angle);
    return x * x - 2 * x * y * std::cos(angle) + y * y + 4 * sine * sine;
  };
  g[1] = 4 * std::sin(gamma) / (x - y);
  const int half = static_cast<int>(state.HalfOrder);
  for (int i = 1; i <= half; ++i) {
    g[2 * i] = 16 * std::sin((4 * i - 3) * gamma) * std::sin((4 * i - 1) * gamma) /
               (term(4 * i - 2) * g[2 * i - 1]);
    g[2 * i + 1] = 16 * std::sin((4 * i - 1) * gamma) * std::sin((4 * i + 1) * gamma) /
                   (term(4 * i) * g[2 * i]);
  }
  // Entry N+1, written for even N by the last pass, stays unscaled.
  const int order = static_cast<int>(n);
  for (int i = 1; i <= order; ++i) g[i] *= a;
}

}  // namespace qelmor
