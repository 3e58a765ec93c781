// The network analyzer window: its controls, what each control does to the settings, and the
// commands that sweep, retitle, print and close.
#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>
#include <vector>

#include "analyzer/ui/PictureBox.h"
#include "analyzer/ui/QtPlotPrinter.h"
#include "analyzer/ui/Sweeper.h"
#include "model/Workspace.h"
#include "support/ScriptedDialogs.h"
#include "support/SweepReadyWorkspace.h"
#include "ui/support/Typing.h"

namespace qelmor::testing {

// What QCOMPARE prints when the recorded dialogs differ.

char* toString(const std::vector<RecordedPrompt>& prompts) {
  QStringList lines;
  for (const auto& p : prompts) {
    lines << QString::fromStdString(p.Title + ": " + p.Prompt + " [" + p.Proposal + "]");
  }
  return qstrdup(qPrintable(lines.join(" | ")));
}

}  // namespace qelmor::testing

using qelmor::testing::RecordedMessage;
using qelmor::testing::RecordedPrompt;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

template <typename Widget>
Widget* Find(QWidget& window, const char* name) {
  return window.findChild<Widget*>(QString::fromLatin1(name));
}

QAction* FindAction(QWidget& window, const char* name) {
  return window.findChild<QAction*>(QString::fromLatin1(name));
}

QString CaptionOf(QWidget* widget) {
  if (auto* button = qobject_cast<QAbstractButton*>(widget)) return button->text();
  if (auto* group = qobject_cast<QGroupBox*>(widget)) return group->title();
  if (auto* field = qobject_cast<QLineEdit*>(widget)) return field->text();
  if (auto* combo = qobject_cast<QComboBox*>(widget)) return combo->currentText();
  return {};
}

// Replaces a field's text the way a user does, through the keyboard.

void Retype(QComboBox* combo, const QString& text) {
  Retype(combo->lineEdit(), text);
}

}  // namespace

class SweeperTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::testing::SweepReadyLowPass());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = new Sweeper(*workspace_, *dialogs_);
    window_->show();
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  void controlsShowTheirCaptions_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("enabled");
    const std::vector<std::tuple<const char*, const char*, bool>> controls{
        {"OptBtn51", "51pts", true},
        {"OptBtn101", "101pts", true},
        {"OptBtn201", "201pts", true},
        {"OptBtn301", "301pts", true},
        {"S11_chkbox", "S11", true},
        {"S21_chkbox", "S21", true},
        {"S12_chkbox", "S12", true},
        {"S22_chkbox", "S22", true},
        {"Vgain", "Gv", false},
        {"MagOption", "Magnitude ", true},
        {"MagdBOption", "Magnitude in dB ", true},
        {"AngOptBtn", "Angle in deg", true},
        {"Option2", "Smith Chart", false},
        {"SweepBtn", "&Sweep", true},
        {"PrintGraphCMD", "&Print", false},
        {"Command4", "&Close", true},
        {"SimStartFreq", "0.1000", true},
        {"SimStopFreq", "2.5000", true},
        {"SimFreqCombo", "GHZ", true},
        {"StartFreqTextBox", "0.1000", true},
        {"StopFreqTextBox", "2.5000", true},
        {"FreqCombo", "GHZ", true},
        {"GridLineX", "10", true},
        {"MinYtxt", "-20", true},
        {"MaxYtxt", "0", true},
        {"GridLineY", "10", true},
    };
    for (const auto& [name, caption, enabled] : controls) {
      QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << enabled;
    }
  }

  void controlsShowTheirCaptions() {
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(bool, enabled);
    auto* control = window_->findChild<QWidget*>(name);
    QVERIFY2(control != nullptr, qPrintable(name));
    QCOMPARE(CaptionOf(control), caption);
    QCOMPARE(control->isEnabled(), enabled);
  }

  void windowHasItsGroupsLabelsAndMenus() {
    QCOMPARE(window_->windowTitle(), QStringLiteral("NETWORK ANALYZER"));
    QCOMPARE(window_->minimumSize(), window_->maximumSize());

    QStringList groups;
    for (auto* group : window_->findChildren<QGroupBox*>()) groups << group->title();
    for (const char* title : {"Simulation Range", "Plot Variables", "Select Plot Format",
                              "X - Axis Plotting Range", "Y - Axis Plotting Range"}) {
      QVERIFY2(groups.contains(QString::fromLatin1(title)), title);
    }
    QStringList labels;
    for (auto* label : window_->findChildren<QLabel*>()) labels << label->text();
    QCOMPARE(labels.count(QStringLiteral("Start Freq")), 2);
    QCOMPARE(labels.count(QStringLiteral("Stop Freq")), 2);
    QCOMPARE(labels.count(QStringLiteral("Number of Grid Lines (0 to 10)")), 2);
    QVERIFY(labels.contains(QStringLiteral("Minimum Y")));
    QVERIFY(labels.contains(QStringLiteral("Maximum Y")));

    for (const char* name : {"SimFreqCombo", "FreqCombo"}) {
      auto* combo = Find<QComboBox>(*window_, name);
      QVERIFY(combo->isEditable());
      QStringList items;
      for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
      QCOMPARE(items, (QStringList{"HZ", "KHZ", "MHZ", "GHZ"}));
    }

    QMenuBar* bar = window_->menuBar();
    QVERIFY(bar != nullptr);
    QStringList menus;
    for (QAction* menu : bar->actions()) {
      QStringList entries;
      for (QAction* entry : menu->menu()->actions()) entries << entry->text();
      menus << menu->text() + ": " + entries.join(", ");
    }
    QCOMPARE(menus, (QStringList{"&File: &Print, &Export S-Parameters..., Export &Data..., "
                                 "Export P&lot..., Export En&velope CSV..., "
                                 "Export &ngspice Deck..., &Close",
                                 "&View: &Synthesizer, &Group Delay..., S&mith Chart..., "
                                 "Mic&rostrip Realization, &Components..., &Tune...",
                                 "&Options: &Change Plot Title",
                                 "&Help: &Introduction..., &About Qelmor"}));
    for (const char* name :
         {"mnuPrint", "mnuClose", "mnuSynthesizer", "mnuTitle", "mnuIntro", "mnuAbout"}) {
      QVERIFY2(FindAction(*window_, name) != nullptr, name);
    }
  }

  void loadStartsFromTheDefaultsWhateverAnEarlierWindowLeft() {
    delete window_.data();
    workspace_->Analyzer.Traces = {false, true, true, true};
    workspace_->Analyzer.PlotFormat = "ANG";
    workspace_->Sweep.SweepSteps = 300;
    window_ = new Sweeper(*workspace_, *dialogs_);

    QVERIFY(Find<QCheckBox>(*window_, "S11_chkbox")->isChecked());
    QVERIFY(Find<QCheckBox>(*window_, "S21_chkbox")->isChecked());
    QVERIFY(!Find<QCheckBox>(*window_, "S12_chkbox")->isChecked());
    QVERIFY(!Find<QCheckBox>(*window_, "S22_chkbox")->isChecked());
    QVERIFY(Find<QRadioButton>(*window_, "MagdBOption")->isChecked());
    QVERIFY(Find<QRadioButton>(*window_, "OptBtn101")->isChecked());
    QVERIFY(!FindAction(*window_, "mnuPrint")->isEnabled());
    QVERIFY(!Find<QProgressBar>(*window_, "ProgressBar1")->isVisible());
  }

  void invalidSweepShowsEveryMessageInOrderAndKeepsThePicture() {
    const QImage before = Find<qelmor::PictureBox>(*window_, "P")->image();
    Retype(Find<QLineEdit>(*window_, "SimStartFreq"), "0");
    Retype(Find<QLineEdit>(*window_, "SimStopFreq"), "0");
    Retype(Find<QComboBox>(*window_, "FreqCombo"), "Ghz");
    Retype(Find<QLineEdit>(*window_, "GridLineX"), "11");
    Retype(Find<QLineEdit>(*window_, "MinYtxt"), "5");

    QTest::mouseClick(Find<QPushButton>(*window_, "SweepBtn"), Qt::LeftButton);

    const std::vector<RecordedMessage> expected{
        {"Error in Start Frequency!",
         "{ 0  GHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."},
        {"Error in Stop Frequency!",
         "{ 0  GHZ } is outside the acceptable range (>0 to 100 GHz), please try again..."},
        {"Error in Simulation Frequencies!",
         " Stop frequency must be greater than start frequency..."},
        {"Error !", "GridXHz$=Ghz"},
        {"Error in Number of Horozontal Grid Lines!",
         " Number of Grid Lines must fall in the range {0 to 10}..."},
        {"Error in Vertical Grid Range!", " Max Y must be greater than Min Y..."},
    };
    QCOMPARE(dialogs_->Messages, expected);
    QCOMPARE(Find<qelmor::PictureBox>(*window_, "P")->image(), before);
    // A failed Sweep still enables printing, and the bar is back at its minimum.
    QVERIFY(Find<QPushButton>(*window_, "PrintGraphCMD")->isEnabled());
    QVERIFY(FindAction(*window_, "mnuPrint")->isEnabled());
    auto* progress = Find<QProgressBar>(*window_, "ProgressBar1");
    QVERIFY(progress->isVisible());
    QCOMPARE(progress->value(), 0);
    QCOMPARE(progress->maximum(), 100);
  }

  void typedUnitWordReachesTheSweepAsTyped_data() {
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("plotUnit");
    for (const char* typed : {"ghz", "Mhz"}) {
      QTest::addRow("SimFreqCombo %s", typed) << "SimFreqCombo" << typed << false;
      QTest::addRow("FreqCombo %s", typed) << "FreqCombo" << typed << true;
    }
  }

  // Enter neither corrects the case of a typed word nor adds it to the list, so the core sees
  // an unknown word: the plot unit is reported, the simulation unit keeps the previous scale.
  void typedUnitWordReachesTheSweepAsTyped() {
    QFETCH(QString, combo);
    QFETCH(QString, typed);
    QFETCH(bool, plotUnit);
    auto* unit = window_->findChild<QComboBox*>(combo);
    Retype(unit, typed);
    QTest::keyClick(unit->lineEdit(), Qt::Key_Return);

    QCOMPARE(unit->currentText(), typed);
    QStringList items;
    for (int i = 0; i < unit->count(); ++i) items << unit->itemText(i);
    QCOMPARE(items, (QStringList{"HZ", "KHZ", "MHZ", "GHZ"}));

    QTest::mouseClick(Find<QPushButton>(*window_, "SweepBtn"), Qt::LeftButton);

    std::vector<RecordedMessage> expected;
    if (plotUnit) {
      expected.push_back({"Error !", "GridXHz$=" + typed.toStdString()});
      QCOMPARE(QString::fromStdString(workspace_->Analyzer.PlotUnit), typed);
    } else {
      QCOMPARE(QString::fromStdString(workspace_->Circuit.FrequencyUnit), typed);
      QCOMPARE(workspace_->Circuit.FrequencyScale, 1e9);
    }
    QCOMPARE(dialogs_->Messages, expected);
  }

  void sweepStoresTheSettingsAndDraws() {
    const QImage before = Find<qelmor::PictureBox>(*window_, "P")->image();
    QTest::mouseClick(Find<QRadioButton>(*window_, "OptBtn51"), Qt::LeftButton);
    Retype(Find<QLineEdit>(*window_, "SimStopFreq"), "3");
    Find<QComboBox>(*window_, "FreqCombo")->setCurrentIndex(2);  // MHZ
    Retype(Find<QLineEdit>(*window_, "StartFreqTextBox"), "200");
    Retype(Find<QLineEdit>(*window_, "StopFreqTextBox"), "2000");
    QTest::mouseClick(Find<QCheckBox>(*window_, "S22_chkbox"), Qt::LeftButton);

    QTest::mouseClick(Find<QPushButton>(*window_, "SweepBtn"), Qt::LeftButton);

    QVERIFY(dialogs_->Messages.empty());
    QCOMPARE(workspace_->Sweep.SweepSteps, 50);
    QCOMPARE(workspace_->Sweep.SweepFrequencies[50], 3e9);
    QCOMPARE(QString::fromStdString(workspace_->Analyzer.PlotUnit), QStringLiteral("MHZ"));
    QCOMPARE(workspace_->Analyzer.PlotScale, 1e6);
    QCOMPARE(workspace_->Analyzer.PlotStart, 200.0);
    QCOMPARE(workspace_->Analyzer.Traces, (std::array<bool, 4>{true, true, false, true}));
    QVERIFY(Find<qelmor::PictureBox>(*window_, "P")->image() != before);
    QVERIFY(Find<QPushButton>(*window_, "PrintGraphCMD")->isEnabled());
  }

  void everySettingChangeDisablesPrinting() {
    using Change = std::function<void(QWidget&)>;
    auto retype = [](const char* name, const char* text) -> Change {
      return [=](QWidget& w) { Retype(Find<QLineEdit>(w, name), QString::fromLatin1(text)); };
    };
    auto pickUnit = [](const char* name) -> Change {
      return [=](QWidget& w) { Find<QComboBox>(w, name)->setCurrentIndex(1); };
    };
    auto click = [](const char* name) -> Change {
      return [=](QWidget& w) { QTest::mouseClick(Find<QAbstractButton>(w, name), Qt::LeftButton); };
    };
    const std::vector<std::pair<const char*, Change>> changes{
        {"SimStartFreq", retype("SimStartFreq", "0.2")},
        {"SimStopFreq", retype("SimStopFreq", "2")},
        {"SimFreqCombo typed", [](QWidget& w) { Retype(Find<QComboBox>(w, "SimFreqCombo"), "G"); }},
        {"SimFreqCombo chosen", pickUnit("SimFreqCombo")},
        {"StartFreqTextBox", retype("StartFreqTextBox", "0.5")},
        {"StopFreqTextBox", retype("StopFreqTextBox", "2")},
        {"FreqCombo chosen", pickUnit("FreqCombo")},
        {"GridLineX", retype("GridLineX", "5")},
        {"MinYtxt", retype("MinYtxt", "-30")},
        {"MaxYtxt", retype("MaxYtxt", "5")},
        {"GridLineY", retype("GridLineY", "4")},
        {"S11_chkbox", click("S11_chkbox")},
        {"S21_chkbox", click("S21_chkbox")},
        {"S12_chkbox", click("S12_chkbox")},
        {"S22_chkbox", click("S22_chkbox")},
        {"OptBtn201", click("OptBtn201")},
        {"MagOption", click("MagOption")},
        {"AngOptBtn", click("AngOptBtn")},
    };
    auto* sweep = Find<QPushButton>(*window_, "SweepBtn");
    auto* print = Find<QPushButton>(*window_, "PrintGraphCMD");
    QAction* menuPrint = FindAction(*window_, "mnuPrint");
    for (const auto& [what, change] : changes) {
      QTest::mouseClick(sweep, Qt::LeftButton);
      QVERIFY2(print->isEnabled() && menuPrint->isEnabled(), what);
      change(*window_);
      QVERIFY2(!print->isEnabled(), what);
      QVERIFY2(!menuPrint->isEnabled(), what);
    }
  }

  void formatClickSetsTheYRangeButDoesNotRedraw_data() {
    QTest::addColumn<QString>("option");
    QTest::addColumn<QString>("minY");
    QTest::addColumn<QString>("maxY");
    QTest::addColumn<QString>("plotFormat");
    QTest::newRow("magnitude") << "MagOption"
                               << "0"
                               << "1"
                               << "MAG";
    QTest::newRow("angle") << "AngOptBtn"
                           << "-180"
                           << "180"
                           << "ANG";
    QTest::newRow("decibel") << "MagdBOption"
                             << "-20"
                             << "0"
                             << "dB";
  }

  void formatClickSetsTheYRangeButDoesNotRedraw() {
    QFETCH(QString, option);
    QFETCH(QString, minY);
    QFETCH(QString, maxY);
    QFETCH(QString, plotFormat);
    // Start from another format so that every click is a change.
    QTest::mouseClick(
        Find<QRadioButton>(*window_, option == "MagOption" ? "AngOptBtn" : "MagOption"),
        Qt::LeftButton);
    QTest::mouseClick(Find<QPushButton>(*window_, "SweepBtn"), Qt::LeftButton);
    const QImage swept = Find<qelmor::PictureBox>(*window_, "P")->image();

    QTest::mouseClick(window_->findChild<QRadioButton*>(option), Qt::LeftButton);

    QCOMPARE(Find<QLineEdit>(*window_, "MinYtxt")->text(), minY);
    QCOMPARE(Find<QLineEdit>(*window_, "MaxYtxt")->text(), maxY);
    QCOMPARE(QString::fromStdString(workspace_->Analyzer.PlotFormat), plotFormat);
    QVERIFY(!Find<QPushButton>(*window_, "PrintGraphCMD")->isEnabled());
    QCOMPARE(Find<qelmor::PictureBox>(*window_, "P")->image(), swept);
  }

  void changePlotTitleAsksAndRedrawsWithoutTouchingPrinting_data() {
    QTest::addColumn<bool>("sweptFirst");
    QTest::addColumn<QString>("answer");
    QTest::newRow("before any sweep") << false << "Band edge check";
    QTest::newRow("after a sweep") << true << "Band edge check";
    QTest::newRow("cancelled") << true << "";
  }

  void changePlotTitleAsksAndRedrawsWithoutTouchingPrinting() {
    QFETCH(bool, sweptFirst);
    QFETCH(QString, answer);
    if (sweptFirst) QTest::mouseClick(Find<QPushButton>(*window_, "SweepBtn"), Qt::LeftButton);
    const std::string oldTitle = workspace_->Design.PlotTitle;
    const QImage before = Find<qelmor::PictureBox>(*window_, "P")->image();
    if (!answer.isEmpty()) dialogs_->TextAnswers.push_back(answer.toStdString());

    FindAction(*window_, "mnuTitle")->trigger();

    const std::vector<RecordedPrompt> asked{
        {"Please enter the new plot title", "Define Plot Title", oldTitle}};
    QCOMPARE(dialogs_->Prompts, asked);
    QCOMPARE(QString::fromStdString(workspace_->Design.PlotTitle), answer);
    QVERIFY(Find<qelmor::PictureBox>(*window_, "P")->image() != before);
    QCOMPARE(Find<QPushButton>(*window_, "PrintGraphCMD")->isEnabled(), sweptFirst);
  }

  void menuEntriesAskTheFrame_data() {
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("signal");
    QTest::newRow("synthesizer") << "mnuSynthesizer"
                                 << "synthesizerRequested";
    QTest::newRow("introduction") << "mnuIntro"
                                  << "introRequested";
    QTest::newRow("about") << "mnuAbout"
                           << "aboutRequested";
  }

  void menuEntriesAskTheFrame() {
    QFETCH(QString, entry);
    QFETCH(QString, signal);
    QSignalSpy synthesizer(window_.data(), &Sweeper::synthesizerRequested);
    QSignalSpy intro(window_.data(), &Sweeper::introRequested);
    QSignalSpy about(window_.data(), &Sweeper::aboutRequested);

    window_->findChild<QAction*>(entry)->trigger();

    QCOMPARE(synthesizer.count(), signal == "synthesizerRequested" ? 1 : 0);
    QCOMPARE(intro.count(), signal == "introRequested" ? 1 : 0);
    QCOMPARE(about.count(), signal == "aboutRequested" ? 1 : 0);
    QVERIFY(!window_.isNull());
  }

  void closeDestroysTheWindow_data() {
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<bool>("inSubWindow");
    QTest::newRow("button") << false << false;
    QTest::newRow("menu") << true << false;
    QTest::newRow("button in the frame") << false << true;
  }

  void closeDestroysTheWindow() {
    QFETCH(bool, byMenu);
    QFETCH(bool, inSubWindow);
    QMdiArea area;
    QPointer<QMdiSubWindow> sub;
    if (inSubWindow) {
      sub = area.addSubWindow(window_.data());
      area.show();
      sub->show();
    }

    if (byMenu) {
      FindAction(*window_, "mnuClose")->trigger();
    } else {
      QTest::mouseClick(Find<QPushButton>(*window_, "Command4"), Qt::LeftButton);
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    QVERIFY(window_.isNull());
    QVERIFY(sub.isNull());
  }

  void printGoesToThePortAndAFailureIsReported() {
    QTemporaryDir folder;
    const QString file = folder.filePath("plot.pdf");
    window_->setPlotPrinter(std::make_unique<qelmor::PagePlotPrinter>(qelmor::PdfPrinter(file)));
    QTest::mouseClick(Find<QPushButton>(*window_, "SweepBtn"), Qt::LeftButton);

    QTest::mouseClick(Find<QPushButton>(*window_, "PrintGraphCMD"), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
    QVERIFY(QFileInfo(file).size() > 0);

    window_->setPlotPrinter(std::make_unique<qelmor::PagePlotPrinter>(
        qelmor::PdfPrinter(folder.filePath("missing/plot.pdf"))));
    FindAction(*window_, "mnuPrint")->trigger();
    const std::vector<RecordedMessage> failed{
        {"QELMOR", "Please check your printer or printer connection"}};
    QCOMPARE(dialogs_->Messages, failed);
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<Sweeper> window_;
};

QTEST_MAIN(SweeperTest)
#include "SweeperTest.moc"
