// The design window, its kept dialogs and the frame: controls and captions, what each option
// and box does to the design state and the enabled commands, the report box advisory, and the
// frame's child windows with their menus.
#include <QAction>
#include <QApplication>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>
#include <algorithm>
#include <cstddef>
#include <functional>
#include <memory>
#include <string_view>
#include <tuple>
#include <vector>

#include "analyzer/ui/Sweeper.h"
#include "app/DesignWindowActions.h"
#include "app/ui/EQRES.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "app/ui/QtDialogs.h"
#include "model/Transformations.h"
#include "model/Version.h"
#include "model/Workspace.h"
#include "prototype/ui/ChebyBW.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

// The casts are tried in turn and the first match gives the text. QAbstractButton covers push
// buttons and option buttons alike. A widget of some other kind yields an empty string, so a row
// that names the wrong sort of control fails on its caption instead of crashing.
QString CaptionOf(const QWidget* widget) {
  if (auto* button = qobject_cast<const QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<const QGroupBox*>(widget)) return group->title();
  if (auto* field = qobject_cast<const QLineEdit*>(widget)) return field->text();
  if (auto* label = qobject_cast<const QLabel*>(widget)) return label->text();
  if (auto* box = qobject_cast<const QPlainTextEdit*>(widget)) return box->toPlainText();
  return {};
}

// Keeps the order of the bar and the ampersands of the mnemonics, so callers compare with texts
// such as "&File".
QStringList MenuTexts(const QMenuBar* bar) {
  QStringList texts;
  for (const QAction* entry : bar->actions()) texts << entry->text();
  return texts;
}

// Clicks an option button or check box on its indicator, where a click always hits; the
// button itself may be wider than its caption.
void ClickOption(QAbstractButton* option) {
  QTest::mouseClick(option, Qt::LeftButton, {}, QPoint(8, option->height() / 2));
}

// One showing of a kept dialog in a script "expected>action,action=answer": what the dialog
// shows when it opens, what the user does, and what the dialogs port answers.
struct Showing {
  // Holds the wording that the contents function passed to PlayShowings produces, such as "none"
  // or "0.01,ripple".
  QString Expected;
  QStringList Actions;
  // Stays one string and is not split at commas, because a ripple answer such as "0.5,3db"
  // contains one.
  QString Answer;
};

// Cuts each part at its first '>' and its last '='. In "none>series,ok=1" the arrow is at 4 and
// the equals sign at 14, so nine characters from 5 on give "series,ok", which becomes the two
// actions series and ok; the rest is expected "none" and answer "1".
std::vector<Showing> ParseShowings(const QString& script) {
  std::vector<Showing> showings;
  for (const QString& part : script.split(QLatin1Char('|'))) {
    // Trimming lets scripts put spaces around '|'. Spaces next to '>', ',' or '=' are not removed
    // and would become part of the words.
    const QString showing = part.trimmed();
    const qsizetype arrow = showing.indexOf(QLatin1Char('>'));
    const qsizetype equals = showing.lastIndexOf(QLatin1Char('='));
    showings.push_back({showing.left(arrow),
                        showing.mid(arrow + 1, equals - arrow - 1).split(QLatin1Char(',')),
                        showing.mid(equals + 1)});
  }
  return showings;
}

// Returns the same words the leading element scripts use before '>'. "none" means that neither
// option is checked, which is how a fresh dialog opens.
QString SelectionOf(QWidget* eqres) {
  if (Child<QRadioButton>(eqres, "Series_Inductor_Option")->isChecked()) return "series";
  if (Child<QRadioButton>(eqres, "Parallel_Capacitor_Option")->isChecked()) return "parallel";
  return "none";
}

// Joins the ripple text and the mode with a comma, as in "0.01,ripple". The mode is read from the
// ripple band button alone; when that is not checked the result says ",3db".
QString ContentsOf(QWidget* cheby) {
  return Child<QLineEdit>(cheby, "RippleTxtBox")->text() +
         (Child<QRadioButton>(cheby, "RippleBandOptBtn")->isChecked() ? ",ripple" : ",3db");
}

// Plays a script of showings on a kept dialog: ask opens it through the dialogs port and
// gives the answer as script text, contents reads what it shows on opening, act does one user
// action in it.
void PlayShowings(const QString& script, const char* dialogName,
                  const std::function<QString(QWidget*)>& contents,
                  const std::function<void(QWidget*, const QString&)>& act,
                  const std::function<QString()>& ask) {
  // Counted from 1 and put into the failure texts, since one script plays several showings within
  // a single test row.
  int showing = 0;
  for (const Showing& expected : ParseShowings(script)) {
    ++showing;
    QString shown;
    // A new script object for each showing keeps a fault tied to the showing that caused it.
    ModalScript modal;
    // The handler must be set before ask runs: ask returns only after the modal dialog has closed,
    // so the reading and the actions have to happen from inside it. The contents are read before
    // the first action, which would otherwise change what counts as the opening state.
    modal.OnNextNamed(dialogName, [&](QWidget* dialog) {
      shown = contents(dialog);
      for (const QString& action : expected.Actions) act(dialog, action);
    });
    const QString answered = ask();
    // The fault is checked ahead of the contents, so that trouble with the dialog itself is
    // reported as such and not as a wrong opening text. A failing check here returns from this
    // helper only, not from the test, so callers make the call their last statement.
    QCOMPARE(modal.Fault(), QString());
    const QByteArray where = "showing " + QByteArray::number(showing);
    QVERIFY2(shown == expected.Expected, qPrintable(where + " opened as " + shown.toUtf8()));
    QVERIFY2(answered == expected.Answer, qPrintable(where + " answered " + answered.toUtf8()));
  }
}

}  // namespace

// Each test function, and each data row of one, runs between its own init and cleanup, so no
// design state, recorded message or window carries over. A slot whose name ends in _data fills the
// table for the slot of the same name without the ending. Tests change the state through
// workspace_ and call ShowDesign to bring it into the window, then act as a user would and compare
// both sides.
class DesignWindowTest : public QObject {
  Q_OBJECT

 private slots:
  // The workspace and the dialogs come first because the window is built on references to both.
  // The window is shown and waited for because the tests click in it and ask isVisible, which is
  // false for a control while its window is hidden.
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::MakeStartupWorkspace());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = new QELMOR(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    // The window goes first, while the workspace and dialogs it was given still exist. Should it
    // already be gone, the QPointer is null and the delete does nothing.
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  // The row name is also the object name used to find the control. The values streamed into a row
  // must follow the order and types of the columns added here, as QFETCH reads them back by name
  // and type.
  void controlsStartWithTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<bool>("checked");
    // The captions are compared exactly, including leading and trailing spaces. The last value
    // matters for option buttons alone; for labels, boxes and push buttons it is a filler. One
    // option in each of the three groups starts checked: ButterOpt, LPFopt and MMICADctrl.
    const std::vector<std::tuple<const char*, const char*, bool, bool>> controls{
        {"Label4", "INSTRUMENT STATE", true, false},
        {"CodeBox", "READY", true, false},
        {"SourceRes_Label", "Source Resistance", true, false},
        {"Sresist", "50", true, false},
        {"LoadRes_Label", "Load Resistance", true, false},
        {"Lresist", "50", true, false},
        {"Label3", "Filter Order N", true, false},
        {"Forder", "5", true, false},
        {"Frame1", "Freq Response", true, false},
        {"ButterOpt", "Butterworth", true, true},
        {"ChebyOpt", "Chebyshev", true, false},
        {"UserOpt", "User Defined", true, false},
        {"EllipticOpt", "Elliptic", false, false},
        {"Option3", "Reserved", false, false},
        {"Frame3", "FilterTransformation", true, false},
        {"NLPFopt", "Normalized Low Pass, Wo=1", true, false},
        {"LPFopt", "Low Pass", true, true},
        {"HPFopt", "High Pass", true, false},
        {"BPFopt", "Standard Band Pass", true, false},
        {"Top_C_BP_opt", "Top-C Coupled Resonator BP", true, false},
        {"PCL_OPT", "Parallel Coupled Line BP", true, false},
        {"SIR_OPT", "SIR Distributed Band Pass", true, false},
        {"Frame2", "Circuit Format ", true, false},
        {"MMICADctrl", "MMICAD", true, true},
        {"TouchtoneCtrl", "TOUCHTONE", true, false},
        {"PspiceCtrl", "PSPICE", true, false},
        {"Text1", " Ready ...!", true, false},
        {"StartSYN", "&SYNTHESIZE", true, false},
        {"Simulate_BTN", "SI&MULATE", false, false},
        {"SaveCircuit", "SAVE &CIRCUIT", false, false},
        {"PrintCktCmd", "&PRINT CIRCUIT", false, false},
        {"Command2", "&QUIT", true, false},
        {"Label5", "     FREQ. RANGE  DC - 100GHz", true, false},
    };
    for (const auto& [name, caption, enabled, checked] : controls) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << enabled
                          << checked;
    }
  }

  void controlsStartWithTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    QFETCH(bool, checked);
    // Searching for a plain QWidget lets one test body serve every kind of control in the table;
    // CaptionOf then sorts out the type.
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(CaptionOf(control), caption);
    QCOMPARE(control->isEnabled(), enabled);
    QVERIFY(control->isVisible());
    if (auto* option = qobject_cast<QRadioButton*>(control)) QCOMPARE(option->isChecked(), checked);
  }

  // Whole menus and their entries share one table, because a menu is found by name as a QAction
  // too. The entries that start disabled are those for saving, printing, exporting and analyzing.
  void menusStartWithTheirEntries_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const std::vector<std::tuple<const char*, const char*, bool>> entries{
        {"mnuFile", "&File", true},
        {"mnuSaveAs", "&Save Circuit As...", false},
        {"mnuPrintCktFile", "&Print Circuit File", false},
        {"mnuExportDeck", "Export &ngspice Deck...", false},
        {"mnuExit", "&Exit", true},
        {"mnuView", "&View", true},
        {"mnuSweeper", "&Network Analyzer", false},
        {"mnuHelp", "&Help", true},
        {"mnuIntro", "&Introduction...", true},
        {"mnuAboutQelmor", "&About QELMOR...", true},
    };
    for (const auto& [name, caption, enabled] : entries) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << enabled;
    }
  }

  void menusStartWithTheirEntries() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    auto* entry = window_->findChild<QAction*>(name);
    QVERIFY2(entry != nullptr, qPrintable(name));
    QCOMPARE(entry->text(), caption);
    QCOMPARE(entry->isEnabled(), enabled);
    QCOMPARE(MenuTexts(window_->menuBar()), (QStringList{"&File", "&View", "&Help"}));
  }

  // Equal minimum and maximum sizes are what make the window fixed; the missing maximize button
  // goes with that.
  void windowHasAFixedSizeAndAFixedPitchReport() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("General Filter Design Window"));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());
    QVERIFY(!window_->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    auto* report = Child<QPlainTextEdit>(window_, "Text1");
    // QFontInfo tells about the font actually in use after matching, whereas QFont would only
    // repeat what was requested.
    QVERIFY(QFontInfo(report->font()).fixedPitch());
    QVERIFY(!report->isReadOnly());
    // The focus starts away from the report box: starting shows no advisory.
    QVERIFY(dialogs_->Messages.empty());
  }

  // The stored words are not the captions: TouchtoneCtrl reads TOUCHTONE but stores TOUCHSTONE,
  // and NLPFopt stores NLPF. EllipticOpt and Option3 have no row since they are disabled and
  // cannot be chosen.
  void optionButtonsSetTheirWords_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("word");
    const std::vector<std::tuple<const char*, const char*, const char*>> options{
        {"ChebyOpt", "response", "Chebyshev"},
        {"UserOpt", "response", "User Defined"},
        {"ButterOpt", "response", "Butterworth"},
        {"NLPFopt", "transformation", "NLPF"},
        {"HPFopt", "transformation", "HPF"},
        {"BPFopt", "transformation", "BPF"},
        {"Top_C_BP_opt", "transformation", "TOP-C BP"},
        {"PCL_OPT", "transformation", "PCL BP"},
        {"SIR_OPT", "transformation", "SIR BP"},
        {"LPFopt", "transformation", "LPF"},
        {"TouchtoneCtrl", "format", "TOUCHSTONE"},
        {"PspiceCtrl", "format", "PSPICE"},
        {"MMICADctrl", "format", "MMICAD"},
    };
    for (const auto& [name, field, word] : options) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(field)
                          << QString::fromLatin1(word);
    }
  }

  void optionButtonsSetTheirWords() {
    QFETCH(QString, name);
    QFETCH(QString, field);
    QFETCH(QString, word);
    // Start away from the default, so that the click itself must set the word.
    qelmor::DesignState& design = workspace_->Design;
    design.ResponseType = design.TransformationCode = design.NetlistFormat = "none";
    // The report gets a text of its own so that the final check passes only if the click replaced
    // it with the ready message. The status box is compared with the state, not with fixed words;
    // transformationButtonsFollowTheTable checks the words for the transformations.
    design.StatusBox = design.DesignReport = "before";
    window_->ShowDesign();

    auto* option = Child<QRadioButton>(window_, qPrintable(name));
    ClickOption(option);
    QVERIFY(option->isChecked());
    // The field column picks which of the three words the click should have set. "format" has no
    // test of its own and is the remaining case.
    const std::string& chosen = field == "response"         ? design.ResponseType
                                : field == "transformation" ? design.TransformationCode
                                                            : design.NetlistFormat;
    QCOMPARE(QString::fromStdString(chosen), word);
    QCOMPARE(Child<QLineEdit>(window_, "CodeBox")->text(),
             QString::fromStdString(design.StatusBox));
    QCOMPARE(Child<QPlainTextEdit>(window_, "Text1")->toPlainText(),
             QStringLiteral("READY TO SYNTHESIZE NEW FILTER"));
  }

  // The transformation frame holds one option button for each row of the table, in its order
  // and in the Tab order; each shows its caption and chooses its code.
  void transformationButtonsFollowTheTable() {
    auto* frame = Child<QGroupBox>(window_, "Frame3");
    std::vector<QRadioButton*> buttons;
    // The layout gives its items in the order they are arranged, which is the order to be
    // compared. Items that are not option buttons, including those without a widget, fail the cast
    // and are skipped.
    for (int i = 0; i < frame->layout()->count(); ++i) {
      if (auto* button = qobject_cast<QRadioButton*>(frame->layout()->itemAt(i)->widget())) {
        buttons.push_back(button);
      }
    }
    // The rows designed from a mask only have no button; they come last.
    const auto shown =
        std::count_if(qelmor::kTransformations.begin(), qelmor::kTransformations.end(),
                      [](const auto& row) { return row.OnDesignWindow; });
    QCOMPARE(buttons.size(), static_cast<std::size_t>(shown));
    // The chain check starts at the last response option that can be chosen and, after the loop,
    // must end at MMICADctrl. nextInFocusChain also returns disabled widgets and those that take
    // no focus, so nothing at all may sit between two neighbours, not even the disabled
    // EllipticOpt and Option3.
    QWidget* previous = Child<QRadioButton>(window_, "UserOpt");
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      // Pairing button and row by the same index works only while the rows without a button stay
      // at the end of the table. A hidden row in the middle would shift the rows after it against
      // their buttons.
      const qelmor::Transformation& row = qelmor::kTransformations[i];
      // Passes the length along because a string_view need not end in a null character. The
      // std::string in the design state converts to a string_view, so the same helper serves both
      // sides of the comparison.
      const auto text = [](std::string_view word) {
        return QString::fromUtf8(word.data(), static_cast<qsizetype>(word.size()));
      };
      QCOMPARE(buttons[i]->objectName(), text(row.OptionName));
      QCOMPARE(buttons[i]->text(), text(row.OptionCaption));
      QCOMPARE(previous->nextInFocusChain(), buttons[i]);
      previous = buttons[i];
      ClickOption(buttons[i]);
      QCOMPARE(text(workspace_->Design.TransformationCode), text(row.Code));
      QCOMPARE(Child<QLineEdit>(window_, "CodeBox")->text(), text(row.StateCaption));
    }
    QCOMPARE(previous->nextInFocusChain(), Child<QRadioButton>(window_, "MMICADctrl"));
  }

  // Three kinds of event show in the rows. A transformation turns off simulating as well as saving
  // and printing, a response option or an edited box turns off simulating alone, and a format
  // option leaves everything on. The menu entries stay enabled in each case, even where the button
  // for the same command goes off.
  void commandsFollowTheEnablingTable_data() {
    QTest::addColumn<QString>("event");
    QTest::addColumn<bool>("simulate");
    QTest::addColumn<bool>("saveAndPrint");
    QTest::addColumn<bool>("menus");
    const std::vector<std::tuple<const char*, bool, bool, bool>> rows{
        {"NLPFopt", false, false, true},      {"LPFopt", false, false, true},
        {"HPFopt", false, false, true},       {"BPFopt", false, false, true},
        {"Top_C_BP_opt", false, false, true}, {"PCL_OPT", false, false, true},
        {"SIR_OPT", false, false, true},      {"ButterOpt", false, true, true},
        {"ChebyOpt", false, true, true},      {"UserOpt", false, true, true},
        {"MMICADctrl", true, true, true},     {"TouchtoneCtrl", true, true, true},
        {"PspiceCtrl", true, true, true},     {"Sresist", false, true, true},
        {"Lresist", false, true, true},       {"Forder", false, true, true},
    };
    for (const auto& [event, simulate, saveAndPrint, menus] : rows) {
      QTest::newRow(event) << QString::fromLatin1(event) << simulate << saveAndPrint << menus;
    }
  }

  void commandsFollowTheEnablingTable() {
    QFETCH(QString, event);
    QFETCH(bool, simulate);
    QFETCH(bool, saveAndPrint);
    QFETCH(bool, menus);
    // Everything enabled, as a completed run leaves it.
    workspace_->Design.Commands = {true, true, true};
    window_->ShowDesign();

    QWidget* control = window_->findChild<QWidget*>(event);
    if (auto* box = qobject_cast<QLineEdit*>(control)) {
      // Puts the cursor at the end without selecting, so the typed 0 is appended: "50" becomes
      // "500" and the order "5" becomes "50". The value therefore really changes, through typing
      // and not through a call that sets the text.
      box->end(false);
      QTest::keyClicks(box, QStringLiteral("0"));
    } else {
      // The ButterOpt and LPFopt rows click an option that is already checked. Their commands must
      // still change, so the window has to answer the click itself and not merely a change of the
      // checked state.
      ClickOption(qobject_cast<QRadioButton*>(control));
    }
    QCOMPARE(Child<QPushButton>(window_, "Simulate_BTN")->isEnabled(), simulate);
    QCOMPARE(Child<QPushButton>(window_, "SaveCircuit")->isEnabled(), saveAndPrint);
    QCOMPARE(Child<QPushButton>(window_, "PrintCktCmd")->isEnabled(), saveAndPrint);
    for (const char* entry : {"mnuSaveAs", "mnuPrintCktFile", "mnuSweeper"}) {
      QCOMPARE(window_->findChild<QAction*>(entry)->isEnabled(), menus);
    }
    // Synthesizing and quitting stay possible after each of these events.
    QVERIFY(Child<QPushButton>(window_, "StartSYN")->isEnabled());
    QVERIFY(Child<QPushButton>(window_, "Command2")->isEnabled());
  }

  void failedRunKeepsTheCommandStates() {
    // An even order between equal terminations cannot be realized as a Chebyshev filter.
    ClickOption(Child<QRadioButton>(window_, "ChebyOpt"));
    Retype(Child<QLineEdit>(window_, "Forder"), QStringLiteral("4"));
    // Set after the option click and the typing, because both of those change the commands
    // themselves. The mixed pattern, with saving and printing off and the rest on, would show up a
    // failed run that switched everything on or everything off.
    workspace_->Design.Commands = {true, false, true};
    window_->ShowDesign();
    // With 50 ohms at both ends the run may ask for the leading element, so the answer has to be
    // waiting before StartSYN is clicked.
    dialogs_->LeadingElementAnswers = {1};

    QTest::mouseClick(Child<QPushButton>(window_, "StartSYN"), Qt::LeftButton);
    QCOMPARE(QString::fromStdString(workspace_->Design.ErrorMarker), QStringLiteral("ERROR"));
    QVERIFY(Child<QPlainTextEdit>(window_, "Text1")
                ->toPlainText()
                .startsWith(QStringLiteral("* ERROR-THIS FILTER IS NOT REALIZABLE *\n")));
    QVERIFY(Child<QPushButton>(window_, "Simulate_BTN")->isEnabled());
    QVERIFY(!Child<QPushButton>(window_, "SaveCircuit")->isEnabled());
    QVERIFY(window_->findChild<QAction*>("mnuSweeper")->isEnabled());
  }

  // Rows run in both directions, since hiding the load box is only half the rule: leaving PCL_OPT
  // or SIR_OPT must bring it back and restore the source caption. Going from one distributed
  // design to the other must keep it hidden.
  void distributedDesignsHideTheLoadBox_data() {
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("option");
    QTest::addColumn<bool>("loadShown");
    QTest::addColumn<QString>("sourceCaption");
    const std::vector<std::tuple<const char*, const char*, bool, const char*>> rows{
        {"LPFopt", "PCL_OPT", false, "System Impedance"},
        {"LPFopt", "SIR_OPT", false, "System Impedance"},
        {"PCL_OPT", "SIR_OPT", false, "System Impedance"},
        {"PCL_OPT", "NLPFopt", true, "Source Resistance"},
        {"SIR_OPT", "LPFopt", true, "Source Resistance"},
        {"PCL_OPT", "HPFopt", true, "Source Resistance"},
        {"SIR_OPT", "BPFopt", true, "Source Resistance"},
        {"SIR_OPT", "Top_C_BP_opt", true, "Source Resistance"},
    };
    for (const auto& [before, option, loadShown, caption] : rows) {
      QTest::newRow(QByteArray(before).append(" then ").append(option).constData())
          << QString::fromLatin1(before) << QString::fromLatin1(option) << loadShown
          << QString::fromLatin1(caption);
    }
  }

  void distributedDesignsHideTheLoadBox() {
    QFETCH(QString, before);
    QFETCH(QString, option);
    QFETCH(bool, loadShown);
    QFETCH(QString, sourceCaption);
    ClickOption(Child<QRadioButton>(window_, qPrintable(before)));
    ClickOption(Child<QRadioButton>(window_, qPrintable(option)));
    // isVisible also depends on the window being shown, which init has seen to; in a hidden window
    // the rows that expect the box would fail.
    QCOMPARE(Child<QLabel>(window_, "LoadRes_Label")->isVisible(), loadShown);
    QCOMPARE(Child<QLineEdit>(window_, "Lresist")->isVisible(), loadShown);
    QCOMPARE(Child<QLabel>(window_, "SourceRes_Label")->text(), sourceCaption);
    QVERIFY(Child<QLineEdit>(window_, "Sresist")->isVisible());
  }

  void ellipticAndReservedCannotBeSelected() {
    for (const char* name : {"EllipticOpt", "Option3"}) {
      auto* option = Child<QRadioButton>(window_, name);
      // A disabled button ignores the click, so the earlier choice must survive in the window, in
      // the design state and in the status box.
      ClickOption(option);
      QVERIFY2(!option->isChecked(), name);
    }
    QVERIFY(Child<QRadioButton>(window_, "ButterOpt")->isChecked());
    QCOMPARE(QString::fromStdString(workspace_->Design.ResponseType),
             QStringLiteral("Butterworth"));
    QCOMPARE(Child<QLineEdit>(window_, "CodeBox")->text(), QStringLiteral("READY"));
  }

  void advisoryShowsOncePerMoveIntoTheReportBox() {
    auto* report = Child<QPlainTextEdit>(window_, "Text1");
    auto* source = Child<QLineEdit>(window_, "Sresist");
    // Counts anew from the recorded messages at each call and goes by title, so the totals below
    // are cumulative and other messages do not disturb them.
    const auto advisories = [this] {
      int shown = 0;
      for (const auto& message : dialogs_->Messages) {
        if (message.Title == qelmor::NetListAdvisoryTitle()) ++shown;
      }
      return shown;
    };

    // Mouse events for a text box with scroll bars go to its viewport, so the click is sent there
    // and not to the box itself.
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QCOMPARE(advisories(), 1);
    QCOMPARE(dialogs_->Messages.back().Text, qelmor::NetListAdvisoryText());
    // The focus is already in the box, so a further click is no move into it and the count stays
    // at 1.
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QCOMPARE(advisories(), 1);

    QTest::mouseClick(source, Qt::LeftButton);
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QCOMPARE(advisories(), 2);

    // Repeats the move with the focus reasons of Tab and Shift+Tab: the advisory depends on the
    // focus arriving, not on the mouse.
    source->setFocus(Qt::TabFocusReason);
    report->setFocus(Qt::BacktabFocusReason);
    QCOMPARE(advisories(), 3);
  }

  // Tab types nothing into the netlist: it moves the focus on, and Shift+Tab comes back into
  // the box, which is a new move of the focus into it and advises again.
  void tabLeavesTheReportBoxAndComingBackAdvisesAgain() {
    // QApplication::focusWidget reports the widget with the keyboard focus for the whole
    // application, so the window has to be active before the checks below mean anything.
    window_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window_));
    auto* report = Child<QPlainTextEdit>(window_, "Text1");
    const QString text = report->toPlainText();
    const std::string state = workspace_->Design.DesignReport;
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QCOMPARE(QApplication::focusWidget(), report);
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    // Two rounds show that the advisory returns at each re-entry and not just at the first. After
    // round 1 there are 2 messages and after round 2 there are 3, one being from the opening
    // click.
    for (int round = 1; round <= 2; ++round) {
      QTest::keyClick(report, Qt::Key_Tab);
      QWidget* next = QApplication::focusWidget();
      QVERIFY(next != nullptr && next != report);
      QVERIFY(window_->isAncestorOf(next));
      // Sent to whichever control Tab reached, so the test does not depend on what follows the
      // report box in the Tab order.
      QTest::keyClick(next, Qt::Key_Backtab);
      QCOMPARE(QApplication::focusWidget(), report);
      QCOMPARE(dialogs_->Messages.size(), std::size_t(1 + round));
    }
    for (const auto& message : dialogs_->Messages) {
      QCOMPARE(message.Title, qelmor::NetListAdvisoryTitle());
    }
    // Neither key may leave a trace: a Tab typed into the text would change both the box and the
    // stored report.
    QCOMPARE(report->toPlainText(), text);
    QCOMPARE(workspace_->Design.DesignReport, state);
  }

  void closingTheAdvisoryDoesNotShowItAgain() {
    // The program's own frame and message boxes: closing one gives the focus back to the
    // report box, which is no move of the focus into it.
    QelmorMDI frame(*workspace_);
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    auto* report = Child<QPlainTextEdit>(frame.designWindow(), "Text1");

    int advisories = 0;
    // Presses OK in whatever message box it is given but counts those with the advisory's title.
    // Both the script and the timer below use it, so one counter covers expected and stray boxes.
    const auto pressOk = [&advisories](QMessageBox* box) {
      if (box->windowTitle() == QString::fromStdString(qelmor::NetListAdvisoryTitle())) {
        ++advisories;
      }
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    };
    ModalScript script;
    // Must be in place before the click, which does not return until the box it opens has been
    // closed.
    script.OnNextOf<QMessageBox>(pressOk);
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QCOMPARE(advisories, 1);
    // From here on any further advisory is a fault: it is answered and counted.
    QTimer strayCloser;
    // Without this timer an unexpected box would hold the test in its modal loop for good. With it
    // the box is closed and counted, and the comparison after the wait fails instead.
    connect(&strayCloser, &QTimer::timeout, [&pressOk] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) pressOk(box);
    });
    strayCloser.start(20);
    // The window system gives the frame the keyboard back (offscreen it has to be asked).
    frame.activateWindow();
    QTRY_COMPARE(QApplication::focusWidget(), report);
    // Leaves time for a late advisory to appear after the focus is back; at one tick each 20 ms
    // the timer looks about 15 times in 300 ms.
    QTest::qWait(300);
    QCOMPARE(advisories, 1);
    // Stopped before the next advisory, which is expected and belongs to the script; otherwise
    // both could try to answer the same box.
    strayCloser.stop();

    // The handler is set again because each one is for the next box only. Moving to the order box
    // first makes the following click a true move into the report box, which brings the total to
    // 2.
    script.OnNextOf<QMessageBox>(pressOk);
    QTest::mouseClick(Child<QLineEdit>(frame.designWindow(), "Forder"), Qt::LeftButton);
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QCOMPARE(advisories, 2);
    QCOMPARE(script.Fault(), QString());
  }

  // The state keeps its lines apart with a carriage return and a line feed, while the text box
  // uses a line feed alone. Showing has to convert one way and typing the other.
  void reportBoxEditsGoBackToTheState() {
    workspace_->Design.DesignReport = "line one\r\nline two";
    window_->ShowDesign();
    auto* report = Child<QPlainTextEdit>(window_, "Text1");
    QCOMPARE(report->toPlainText(), QStringLiteral("line one\nline two"));
    // Showing must not write back: a change signal set off by filling the box could otherwise
    // replace the stored line ends.
    QCOMPARE(workspace_->Design.DesignReport, std::string("line one\r\nline two"));

    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    // The click put the cursor wherever the mouse was, so it is moved to the end before typing.
    // The "!" then lands behind "line two".
    report->moveCursor(QTextCursor::End);
    QTest::keyClicks(report, QStringLiteral("!"));
    QTest::keyClick(report, Qt::Key_Return);
    QTest::keyClicks(report, QStringLiteral("R1 1 0 50"));
    QCOMPARE(workspace_->Design.DesignReport, std::string("line one\r\nline two!\r\nR1 1 0 50"));

    // Showing the state again leaves the user's text and cursor alone.
    window_->ShowDesign();
    // Setting the whole text again would send the cursor back to 0. It must stay at the end, which
    // is 28 here: 8, 9 and 9 characters for the three lines and two line feeds. The stored report
    // is 30 long because of its carriage returns, so comparing lengths directly would not tell
    // whether the text is unchanged.
    QCOMPARE(report->textCursor().position(), report->toPlainText().size());
  }

  void simulateAndViewAskForTheAnalyzer() {
    QSignalSpy requests(window_.data(), &QELMOR::analyzerRequested);
    // Both the button and the menu entry must be enabled, since a disabled one sends nothing when
    // clicked or triggered.
    workspace_->Design.Commands = {true, true, true};
    window_->ShowDesign();
    QTest::mouseClick(Child<QPushButton>(window_, "Simulate_BTN"), Qt::LeftButton);
    window_->findChild<QAction*>("mnuSweeper")->trigger();
    QCOMPARE(requests.size(), 2);
    // The argument tells the two requests apart: true from the SIMULATE button, false from the
    // View menu. frameShowsTheActiveChildsMenus shows the effect, a new analyzer for the first and
    // the open one for the second.
    QCOMPARE(requests.at(0).at(0).toBool(), true);
    QCOMPARE(requests.at(1).at(0).toBool(), false);
  }

  void helpMenuOpensTheIntroductionAndTheAboutBox() {
    ModalScript script;
    bool introductionShown = false;
    script.OnNextNamed("Intro2", [&](QWidget* introduction) {
      // Noted while the dialog is open and checked after it has closed. The flag also proves that
      // the handler ran at all.
      introductionShown = introduction->isModal();
      QTest::mouseClick(Child<QPushButton>(introduction, "OK_BTN"), Qt::LeftButton);
    });
    window_->findChild<QAction*>("mnuIntro")->trigger();
    QCOMPARE(script.Fault(), QString());
    QVERIFY(introductionShown);

    // The About box is not modal and opens once, however often it is asked for.
    window_->findChild<QAction*>("mnuAboutQelmor")->trigger();
    window_->findChild<QAction*>("mnuAboutQelmor")->trigger();
    QList<QWidget*> boxes;
    // Looks through the application's top-level windows, so the count does not depend on which
    // object owns the box. Hidden ones are left out.
    for (QWidget* top : QApplication::topLevelWidgets()) {
      if (top->objectName() == "About" && top->isVisible()) boxes << top;
    }
    QCOMPARE(boxes.size(), 1);
    QVERIFY(!boxes.front()->isModal());
    QStringList texts;
    for (auto* label : boxes.front()->findChildren<QLabel*>()) texts << label->text();
    QVERIFY(texts.contains(QStringLiteral("QELMOR")));
    QVERIFY(texts.contains("Version " + QString::fromStdString(std::string(qelmor::kVersion))));
    QVERIFY(texts.contains(QString::fromStdString(qelmor::NoticeText())));
    // The banner in the startup state has to carry the same notice as the About box.
    QVERIFY(QString::fromStdString(workspace_->Design.NoticeBanner)
                .contains(QString::fromStdString(qelmor::NoticeText())));
  }

  void keptDialogsShowTheirTexts() {
    // Built directly, without the dialogs port, so that the texts and the choices are those of a
    // fresh dialog before anyone has used it.
    EQRES eqres;
    ChebyBW cheby;
    QCOMPARE(eqres.windowTitle(), QStringLiteral("QELMOR FILTER SYNTHESIZER"));
    QCOMPARE(cheby.windowTitle(), QStringLiteral("Chebyshev Filters"));
    const std::vector<std::tuple<QWidget*, const char*, const char*>> controls{
        {&eqres, "Frame1", "Choose..."},
        {&eqres, "Series_Inductor_Option", "SERIES INDUCTOR"},
        {&eqres, "Parallel_Capacitor_Option", "PARALLEL CAPACITOR"},
        {&eqres, "OK_EQRES", "OK"},
        {&cheby, "Label1", "Please enter the maximum pass band ripple in dB..."},
        {&cheby, "RippleTxtBox", "0.01"},
        {&cheby, "Frame2", "Please select how Chebyshev design will be specified "},
        {&cheby, "RippleBandOptBtn", "Design in terms of Ripple band frequency"},
        {&cheby, "Three3dBbandOptBtn", "Design in terms of 3dB frequency"},
        {&cheby, "OK_BTN", "&OK "},
        {&cheby, "CLOSE_BTN", "&Close"},
    };
    for (const auto& [window, name, caption] : controls) {
      auto* control = window->findChild<QWidget*>(name);
      QVERIFY2(control != nullptr, name);
      QCOMPARE(CaptionOf(control), QString::fromLatin1(caption));
    }
    QStringList lines;
    // Comparing the whole list fixes the number and order of the labels as well as their words; an
    // added label would fail here.
    for (auto* label : eqres.findChildren<QLabel*>()) lines << label->text();
    QCOMPARE(lines,
             (QStringList{" Since the SOURCE equals the LOAD resistance, you",
                          " may choose the leading element in the low pass         prototype."}));
    QCOMPARE(SelectionOf(&eqres), QStringLiteral("none"));
    QCOMPARE(ContentsOf(&cheby), QStringLiteral("0.01,ripple"));
    for (QDialog* dialog : std::initializer_list<QDialog*>{&eqres, &cheby}) {
      dialog->show();
      QCOMPARE(dialog->minimumSize(), dialog->maximumSize());
      QVERIFY(!dialog->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
      dialog->hide();
    }
  }

  // The number after '=' is 1 for series, 2 for parallel and 0 for closing without a choice. OK
  // without a choice also answers 2, yet does not mark an option. A click counts as soon as it is
  // made, so series, parallel, close gives 2 and not 0. Closing the window makes the next showing
  // start at "none", while OK keeps the choice.
  void leadingElementDialogIsKeptUntilClosed_data() {
    QTest::addColumn<QString>("script");
    QTest::newRow("series then OK") << "none>series,ok=1 | series>ok=1";
    QTest::newRow("parallel then OK") << "none>parallel,ok=2 | parallel>ok=2";
    QTest::newRow("OK alone") << "none>ok=2 | none>close=0";
    QTest::newRow("click counts at once") << "none>series,parallel,close=2 | none>series,ok=1";
    QTest::newRow("closed without a click") << "none>close=0 | none>ok=2";
    QTest::newRow("closing forgets a kept choice")
        << "none>series,ok=1 | series>close=0 | none>ok=2";
  }

  void leadingElementDialogIsKeptUntilClosed() {
    QFETCH(QString, script);
    // One object serves all showings of the script, because what is kept from one showing to the
    // next is kept behind it.
    qelmor::QtDialogs dialogs(window_);
    const auto act = [](QWidget* eqres, const QString& action) {
      if (action == "series") {
        ClickOption(Child<QRadioButton>(eqres, "Series_Inductor_Option"));
      } else if (action == "parallel") {
        ClickOption(Child<QRadioButton>(eqres, "Parallel_Capacitor_Option"));
      } else if (action == "ok") {
        QTest::mouseClick(Child<QPushButton>(eqres, "OK_EQRES"), Qt::LeftButton);
      } else {
        // Stands for closing the window by its frame. Any word not matched above ends up here too,
        // so a mistyped action closes the dialog.
        eqres->close();
      }
    };
    PlayShowings(script, "EQRES", SelectionOf, act,
                 [&dialogs] { return QString::number(dialogs.ChooseLeadingElement()); });
  }

  void rippleDialogIsKeptUntilClosed_data() {
    QTest::addColumn<QString>("script");
    // After typing 0.5 and choosing 3dB, the second showing must open with both. Changing the mode
    // alone in the third keeps the 0.5.
    QTest::newRow("OK keeps") << "0.01,ripple>type:0.5,3db,ok=0.5,3db | 0.5,3db>ok=0.5,3db | "
                                 "0.5,3db>ripple,ok=0.5,ripple";
    // The Close button is not the same as closing the window: it answers with what was typed and
    // keeps it, as OK does.
    QTest::newRow("Close keeps")
        << "0.01,ripple>type:2,closebutton=2,ripple | 2,ripple>ok=2,ripple";
    // The dialog passes on 20 without judging it and shows it again at the next opening, so the
    // user can correct the text instead of starting over.
    QTest::newRow("rejected text comes back")
        << "0.01,ripple>type:20,ok=20,ripple | 20,ripple>ok=20,ripple";
    // Closing the window drops the typed 3 and also the 0.5 kept from before: the answer is the
    // default, and so is the next opening.
    QTest::newRow("closing forgets")
        << "0.01,ripple>type:0.5,3db,ok=0.5,3db | 0.5,3db>type:3,close=0.01,ripple"
           " | 0.01,ripple>ok=0.01,ripple";
  }

  void rippleDialogIsKeptUntilClosed() {
    QFETCH(QString, script);
    qelmor::QtDialogs dialogs(window_);
    const auto act = [](QWidget* cheby, const QString& action) {
      if (action.startsWith("type:")) {
        // Drops the five characters of "type:", so "type:0.5" types "0.5". The typed text cannot
        // hold a comma, at which the actions are split.
        Retype(Child<QLineEdit>(cheby, "RippleTxtBox"), action.mid(5));
      } else if (action == "3db") {
        ClickOption(Child<QRadioButton>(cheby, "Three3dBbandOptBtn"));
      } else if (action == "ripple") {
        ClickOption(Child<QRadioButton>(cheby, "RippleBandOptBtn"));
      } else if (action == "ok") {
        QTest::mouseClick(Child<QPushButton>(cheby, "OK_BTN"), Qt::LeftButton);
      } else if (action == "closebutton") {
        QTest::mouseClick(Child<QPushButton>(cheby, "CLOSE_BTN"), Qt::LeftButton);
      } else {
        cheby->close();
      }
    };
    // Writes the answer in the form ContentsOf uses, so a script states answers and opening
    // contents in the same words.
    PlayShowings(script, "ChebyBW", ContentsOf, act, [&dialogs] {
      const qelmor::RippleAnswer answer = dialogs.AskRipple();
      return QString::fromStdString(answer.RippleText) +
             (answer.RippleBandMode ? ",ripple" : ",3db");
    });
  }

  void frameShowsTheActiveChildsMenus() {
    // Local to this test and used by its own frame, not by the window from init. It is declared
    // ahead of the frame and so outlives it.
    ScriptedDialogs dialogs;
    dialogs.LeadingElementAnswers = {1, 1};
    dialogs.TextAnswers = {"1E9", "1E9"};
    QelmorMDI frame(*workspace_, dialogs);
    frame.show();
    QVERIFY(QTest::qWaitForWindowActive(&frame));
    QCOMPARE(frame.windowTitle(), QStringLiteral("QELMOR"));
    QELMOR* design = frame.designWindow();
    QVERIFY(design->isVisible());
    QVERIFY(!design->menuBar()->isVisible());
    // The active child's menus come first and the frame adds its own Tools menu. The list shows
    // "&File" once, although the frame and the design window both have a menu of that title.
    QCOMPARE(MenuTexts(frame.menuBar()), (QStringList{"&File", "&View", "&Help", "&Tools"}));
    auto* ownFile = frame.findChild<QMenu*>("FileMNU");
    QVERIFY(ownFile != nullptr && ownFile->actions().isEmpty());
    QCOMPARE(ownFile->title(), QStringLiteral("&File"));
    auto* area = frame.findChild<QMdiArea*>();
    // Taken before an analyzer is opened, so the first entry is the design window.
    QMdiSubWindow* designFrame = area->subWindowList().at(0);
    QVERIFY(!designFrame->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));

    QTest::mouseClick(Child<QPushButton>(design, "StartSYN"), Qt::LeftButton);
    QVERIFY(Child<QPushButton>(design, "Simulate_BTN")->isEnabled());
    QTest::mouseClick(Child<QPushButton>(design, "Simulate_BTN"), Qt::LeftButton);
    // The QPointer turns null by itself when the analyzer is destroyed, which the check after the
    // second SIMULATE relies on; a plain pointer would be left dangling.
    QPointer<Sweeper> first = frame.analyzer();
    QVERIFY(first);
    QVERIFY(!first->menuBar()->isVisible());
    QCOMPARE(MenuTexts(frame.menuBar()),
             (QStringList{"&File", "&View", "&Options", "&Help", "&Tools"}));

    // View > Synthesizer in the analyzer brings the design window and its menus back.
    first->findChild<QAction*>("mnuSynthesizer")->trigger();
    QCOMPARE(area->activeSubWindow(), designFrame);
    QCOMPARE(MenuTexts(frame.menuBar()), (QStringList{"&File", "&View", "&Help", "&Tools"}));

    // View > Network Analyzer shows the open analyzer as the user left it.
    Retype(Child<QLineEdit>(first, "MinYtxt"), QStringLiteral("-40"));
    design->findChild<QAction*>("mnuSweeper")->trigger();
    QCOMPARE(frame.analyzer(), first.data());
    QCOMPARE(Child<QLineEdit>(first, "MinYtxt")->text(), QStringLiteral("-40"));

    // SIMULATE starts a new analyzer from its defaults and leaves only that one open.
    QTest::mouseClick(Child<QPushButton>(design, "Simulate_BTN"), Qt::LeftButton);
    Sweeper* second = frame.analyzer();
    QVERIFY(second != nullptr && second != first.data());
    QCOMPARE(Child<QLineEdit>(second, "MinYtxt")->text(), QStringLiteral("-20"));
    // Retried while events are processed, because the old window need not be destroyed at once.
    // After that two child windows remain, the design window and the new analyzer.
    QTRY_VERIFY(first.isNull());
    QCOMPARE(area->subWindowList().size(), 2);

    // Closing the analyzer leaves the design window with its menus.
    QTest::mouseClick(Child<QPushButton>(second, "Command4"), Qt::LeftButton);
    // Waits for the analyzer to go, then for the menu bar to lose "&Options" and return to the
    // design window's menus.
    QTRY_VERIFY(frame.analyzer() == nullptr);
    QTRY_COMPARE(MenuTexts(frame.menuBar()), (QStringList{"&File", "&View", "&Help", "&Tools"}));
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  // Does not own the window; cleanup deletes it. It is declared without a parent object to do so,
  // and becomes null if the window is destroyed in some other way.
  QPointer<QELMOR> window_;
};

// Supplies main, which creates the QApplication and runs the slots. The .moc include after it is
// needed because the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(DesignWindowTest)
#include "DesignWindowTest.moc"
