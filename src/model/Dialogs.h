// Every modal interaction the core needs. The Qt front end shows real windows, the batch tool
// answers from its options and the tests answer from a script.
#pragma once

#include <string>

#include "model/DesignerWindow.h"
#include "model/FileDialogState.h"

namespace qelmor {

struct Workspace;

// What the Chebyshev ripple dialog holds when it is hidden.
struct RippleAnswer {
  std::string RippleText = "0.01";
  bool RippleBandMode = true;  // false: 1 rad/s is the 3 dB frequency
};

class Dialogs {
 public:
  virtual ~Dialogs() = default;

  // A message box with an OK button only.
  virtual void ShowMessage(const std::string& text, const std::string& title) = 0;
  // A Yes/No question with No as the default; true for Yes.
  virtual bool AskYesNo(const std::string& text, const std::string& title) = 0;
  // An input box; the empty text on Cancel.
  virtual std::string AskText(const std::string& prompt, const std::string& title,
                              const std::string& proposal) = 0;
  // The leading-element dialog: 1 (series inductor) or 2 (parallel capacitor) as chosen by OK
  // or by the last option click; 0 when it was closed by its frame without a click.
  virtual int ChooseLeadingElement() = 0;
  // The Chebyshev ripple dialog, shown with whatever it holds; a dialog closed by its frame
  // answers its initial contents.
  virtual RippleAnswer AskRipple() = 0;
  // The file dialog, shown modally with the values of the state until it hides; it leaves
  // there the accepted name and directory, or DialogCancelled. Its window calls the dialog
  // rules of the core on each of its events.
  virtual void ShowFileDialog(FileDialogState& state) = 0;
  // The user-defined prototype window, created anew over the workspace and shown modally until
  // it closes. Its Continue stores the entries into the design state (ContinueUserDefined);
  // closing it by its frame leaves the state as the Butterworth step left it.
  virtual void ShowUserDefinedWindow(Workspace& workspace) = 0;
  // A designer window, created anew and shown modally until it closes; each update designs
  // into the workspace and calls DesignStateChanged.
  virtual void ShowDesignerWindow(DesignerWindow window, Workspace& workspace) = 0;
  // The status box or the report box changed while the core is still working.
  virtual void DesignStateChanged() = 0;
};

}  // namespace qelmor
