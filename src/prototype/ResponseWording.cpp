#include "prototype/ResponseWording.h"

namespace qelmor {

void SetResponseWording(DesignState& state, ResponseWording wording) {
  switch (wording) {
    case ResponseWording::Butterworth:
      state.CutoffWord = "3 dB cut off frequency";
      state.LowerEdgeWord = "Lower 3 dB frequency";
      state.UpperEdgeWord = "Upper 3 dB frequency";
      state.ResponseName = "Butterworth ";
      break;
    case ResponseWording::UserDefined:
      state.CutoffWord = "cut off frequency";
      state.LowerEdgeWord = "Lower cutoff frequency";
      state.UpperEdgeWord = "Upper cutoff frequency";
      state.ResponseName = "User defined ";
      break;
    case ResponseWording::ChebyshevRippleBand:
      state.CutoffWord = "Ripple band edge frequency";
      state.LowerEdgeWord = "Lower ripple band edge frequency";
      state.UpperEdgeWord = "Upper ripple band edge frequency";
      state.ResponseName = "Chebyshev ";
      break;
    case ResponseWording::ChebyshevThreeDb:
      state.CutoffWord = "3 dB frequency";
      state.LowerEdgeWord = "Lower 3 dB frequency";
      state.UpperEdgeWord = "Upper 3 dB frequency";
      state.ResponseName = "Chebyshev ";
      break;
  }
}

}  // namespace qelmor
