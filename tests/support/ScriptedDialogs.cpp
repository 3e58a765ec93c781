#include "support/ScriptedDialogs.h"

#include "model/Workspace.h"
#include "netlist/FileChooser.h"

namespace qelmor::testing {

void PrintTo(const RecordedMessage& message, std::ostream* out) {
  *out << "{\"" << message.Title << "\", \"" << message.Text << "\"}";
}

void ScriptedDialogs::ShowMessage(const std::string& text, const std::string& title) {
  Messages.push_back({title, text});
}

bool ScriptedDialogs::AskYesNo(const std::string& text, const std::string& title) {
  Questions.push_back({title, text});
  if (YesNoAnswers.empty()) return false;
  const bool answer = YesNoAnswers.front();
  YesNoAnswers.pop_front();
  return answer;
}

std::string ScriptedDialogs::AskText(const std::string& prompt, const std::string& title,
                                     const std::string& proposal) {
  Prompts.push_back({prompt, title, proposal});
  if (TextAnswers.empty()) return "";
  std::string answer = TextAnswers.front();
  TextAnswers.pop_front();
  return answer;
}

int ScriptedDialogs::ChooseLeadingElement() {
  ++LeadingElementShown;
  if (LeadingElementAnswers.empty()) return 0;
  const int answer = LeadingElementAnswers.front();
  LeadingElementAnswers.pop_front();
  return answer;
}

RippleAnswer ScriptedDialogs::AskRipple() {
  ++RippleShown;
  if (RippleAnswers.empty()) return {};
  RippleAnswer answer = RippleAnswers.front();
  RippleAnswers.pop_front();
  return answer;
}

void ScriptedDialogs::ShowFileDialog(FileDialogState& state) {
  OpenFileDialog(state);
  FileDialogOpenings.push_back(state);
  while (!FileDialogAnswers.empty()) {
    const std::optional<std::string> answer = FileDialogAnswers.front();
    FileDialogAnswers.pop_front();
    if (!answer) break;
    NameBoxEdited(state);
    if (FileDialogOk(state, *answer, {}, *this)) return;
  }
  FileDialogCancel(state);
}

void ScriptedDialogs::ShowUserDefinedWindow(Workspace& workspace) {
  ++UserDefinedWindowShown;
  if (UserDefinedWindowScripts.empty()) return;
  const WindowScript script = UserDefinedWindowScripts.front();
  UserDefinedWindowScripts.pop_front();
  script(workspace, *this);
}

void ScriptedDialogs::ShowDesignerWindow(DesignerWindow window, Workspace& workspace) {
  DesignerWindowsShown.push_back(window);
  if (DesignerWindowScripts.empty()) return;
  const WindowScript script = DesignerWindowScripts.front();
  DesignerWindowScripts.pop_front();
  script(workspace, *this);
}

void ScriptedDialogs::DesignStateChanged() {
  ++StateChanges;
}

}  // namespace qelmor::testing
