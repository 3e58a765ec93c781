// The parallel coupled line designer window over a workspace as the synthesis run leaves it:
// its controls and initial contents, the colours of the netlist box, an update, a refused band
// and Close.
#include <QComboBox>
#include <QGroupBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QSignalSpy>
#include <QtTest>
#include <memory>
#include <string>
#include <vector>

#include "distributed/ui/PCLF.h"
#include "model/InputMessages.h"
#include "model/Palette.h"
#include "model/Workspace.h"
#include "model/ui/QtText.h"
#include "support/PrototypeWorkspace.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"
#include "ui/support/Typing.h"

using qelmor::testing::Child;
using qelmor::testing::RecordedMessage;
using qelmor::testing::Retype;
using qelmor::testing::ScriptedDialogs;

namespace {

QColor ToQColor(const qelmor::RgbColour& colour) {
  return {colour.Red, colour.Green, colour.Blue};
}

// The run's state for "PCL BP" with Rs = RL = 50 and N = 3, as the window finds it.
std::unique_ptr<qelmor::Workspace> RunWorkspace(const std::string& format) {
  auto workspace = std::make_unique<qelmor::Workspace>(
      qelmor::testing::PrototypeWorkspace({"Butterworth", "PCL BP", {"50", "50", "3"}, format}));
  workspace->Design.DesignReport = "Call Butterworth";
  workspace->Design.StatusBox = "Call Butterworth";
  return workspace;
}

}  // namespace

class PCLFTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = RunWorkspace("MMICAD");
    dialogs_ = std::make_unique<ScriptedDialogs>();
    window_ = new PCLF(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  void controlsStartWithTheirContents() {
    QCOMPARE(window_->objectName(), QStringLiteral("PCLF"));
    QCOMPARE(window_->windowTitle(), QStringLiteral("Parallel Coupled Line Distributed Filter"));
    auto* text = Child<QPlainTextEdit>(window_, "PCLFILT_TxtBox");
    QVERIFY(text != nullptr);
    QCOMPARE(text->toPlainText(), QStringLiteral(" "));
    QCOMPARE(text->horizontalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    QCOMPARE(text->lineWrapMode(), QPlainTextEdit::NoWrap);
    auto* frame = Child<QGroupBox>(window_, "Frame1");
    QVERIFY(frame != nullptr);
    QCOMPARE(frame->title(), QStringLiteral("Define Filter Band Edges"));
    QCOMPARE(Child<QLabel>(window_, "Label1")->text(), QStringLiteral("Lower Band Edge Freq "));
    QCOMPARE(Child<QLabel>(window_, "Label2")->text(), QStringLiteral("Upper Band Edge Freq "));
    auto* f1 = Child<QLineEdit>(window_, "F1_TextBox");
    auto* f2 = Child<QLineEdit>(window_, "F2_TextBox");
    QCOMPARE(f1->text(), QStringLiteral("1"));
    QCOMPARE(f2->text(), QStringLiteral("1.05"));
    QVERIFY(frame->isAncestorOf(f1) && frame->isAncestorOf(f2));
    auto* unit = Child<QComboBox>(window_, "FreqScaleCombo");
    QVERIFY(unit->isEditable());
    QCOMPARE(unit->currentText(), QStringLiteral("GHZ"));
    QStringList entries;
    for (int i = 0; i < unit->count(); ++i) entries << unit->itemText(i);
    QCOMPARE(entries, QStringList({"HZ", "KHZ", "MHZ", "GHZ"}));
    QCOMPARE(Child<QPushButton>(window_, "UpdateDesignBTN")->text(),
             QStringLiteral("&Update Filter Design"));
    QCOMPARE(Child<QPushButton>(window_, "CLOSE_BTN")->text(), QStringLiteral("&Close"));
    // Loading took the unit of the initial boxes and designed nothing.
    QCOMPARE(workspace_->Circuit.FrequencyUnit, std::string("GHZ"));
    QCOMPARE(workspace_->Circuit.FrequencyScale, 1e9);
    QCOMPARE(workspace_->Design.DesignerWindowText, std::string(" "));
    QCOMPARE(workspace_->Design.DesignReport, std::string("Call Butterworth"));
    QVERIFY(dialogs_->Messages.empty());
  }

  // White text on blue, in the palette and on the screen.
  void netlistBoxIsWhiteOnBlue() {
    auto* text = Child<QPlainTextEdit>(window_, "PCLFILT_TxtBox");
    const QColor blue = ToQColor(qelmor::kScreenBackground);
    const QColor white = ToQColor(qelmor::kScreenForeground);
    QCOMPARE(text->palette().color(QPalette::Active, QPalette::Base), blue);
    QCOMPARE(text->palette().color(QPalette::Inactive, QPalette::Base), blue);
    QCOMPARE(text->palette().color(QPalette::Active, QPalette::Text), white);
    QCOMPARE(text->palette().color(QPalette::Inactive, QPalette::Text), white);

    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    QWidget* viewport = text->viewport();
    const QImage picture = viewport->grab().toImage();
    QCOMPARE(picture.pixelColor(picture.width() - 4, picture.height() - 4), blue);
    int whitePixels = 0;
    for (int y = 0; y < picture.height() / 2; ++y) {
      for (int x = 0; x < picture.width() / 2; ++x) {
        if (picture.pixelColor(x, y) == white) ++whitePixels;
      }
    }
    QVERIFY2(whitePixels > 100, qPrintable(QString::number(whitePixels)));
  }

  void updateShowsTheNetlistInBothBoxes() {
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    QVERIFY(dialogs_->Messages.empty());
    QCOMPARE(dialogs_->StateChanges, 1);
    const std::string& report = workspace_->Design.DesignReport;
    QVERIFY(report.find(" CLIN 1 2 4 3 ZE=67.6717") != std::string::npos);
    QVERIFY(report.find("Butterworth Parallel Transmission Line Band Pass Filter\r\n") !=
            std::string::npos);
    QCOMPARE(workspace_->Design.DesignerWindowText, report);
    QCOMPARE(Child<QPlainTextEdit>(window_, "PCLFILT_TxtBox")->toPlainText(),
             qelmor::ToWidgetText(report));
    QCOMPARE(workspace_->Circuit.TopologyCode, static_cast<int>(qelmor::kCoupledLineTopology));
    QCOMPARE(workspace_->Circuit.ElementCount, 4);
    QCOMPARE(workspace_->Circuit.DefaultFileName, std::string("Bandpass.ckt"));
    QVERIFY(window_->isVisible());
  }

  // Typed edges and unit reach the design; Enter in a box updates and does not close.
  void typedBoxesAndEnterUpdate() {
    Retype(Child<QLineEdit>(window_, "F1_TextBox"), QStringLiteral("2000"));
    Retype(Child<QLineEdit>(window_, "F2_TextBox"), QStringLiteral("2100"));
    auto* unit = Child<QComboBox>(window_, "FreqScaleCombo");
    unit->setCurrentIndex(unit->findText(QStringLiteral("MHZ")));
    QTest::keyClick(Child<QLineEdit>(window_, "F2_TextBox"), Qt::Key_Return);
    QVERIFY(window_->isVisible());
    QCOMPARE(dialogs_->StateChanges, 1);
    QCOMPARE(workspace_->Circuit.FrequencyUnit, std::string("MHZ"));
    QCOMPARE(workspace_->Circuit.FrequencyScale, 1e6);
    QVERIFY(workspace_->Design.DesignReport.find("F=2049.39") != std::string::npos);
    QVERIFY(Child<QPlainTextEdit>(window_, "PCLFILT_TxtBox")->toPlainText().contains("F=2049.39"));
  }

  // A refused band shows its messages through the dialogs passed in; the boxes keep what was
  // typed and the netlist boxes what they had.
  void refusedBandKeepsWhatWasTyped() {
    auto* f1 = Child<QLineEdit>(window_, "F1_TextBox");
    auto* f2 = Child<QLineEdit>(window_, "F2_TextBox");
    auto* unit = Child<QComboBox>(window_, "FreqScaleCombo");
    Retype(f1, QStringLiteral("abc"));
    Retype(f2, QStringLiteral("100.0001"));
    unit->lineEdit()->selectAll();
    QTest::keyClicks(unit->lineEdit(), QStringLiteral("ghz"));
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    // Lower case "ghz" keeps the scale of the load (1E9) and is named as typed.
    // "abc" reads 0, below the upper edge: the order of the edges passes.
    const std::vector<RecordedMessage> expected = {
        {"Error in Lower Band Edge Frequency!", qelmor::FrequencyRangeMessage("abc", "ghz")},
        {"Error in Upper Band Edge Frequency!", qelmor::FrequencyRangeMessage("100.0001", "ghz")}};
    QCOMPARE(dialogs_->Messages, expected);
    QCOMPARE(f1->text(), QStringLiteral("abc"));
    QCOMPARE(f2->text(), QStringLiteral("100.0001"));
    QCOMPARE(unit->currentText(), QStringLiteral("ghz"));
    QCOMPARE(Child<QPlainTextEdit>(window_, "PCLFILT_TxtBox")->toPlainText(), QStringLiteral(" "));
    QCOMPARE(workspace_->Design.DesignReport, std::string("Call Butterworth"));
    QCOMPARE(workspace_->Circuit.TopologyCode, static_cast<int>(qelmor::kCoupledLineTopology));
    QCOMPARE(workspace_->Circuit.FrequencyUnit, std::string("ghz"));
    QCOMPARE(workspace_->Circuit.FrequencyScale, 1e9);
    QCOMPARE(dialogs_->StateChanges, 0);

    // Mended, the next update designs again.
    Retype(f1, QStringLiteral("1"));
    Retype(f2, QStringLiteral("1.05"));
    unit->setCurrentIndex(unit->findText(QStringLiteral("GHZ")));
    QTest::mouseClick(Child<QPushButton>(window_, "UpdateDesignBTN"), Qt::LeftButton);
    QCOMPARE(dialogs_->Messages.size(), expected.size());
    QCOMPARE(dialogs_->StateChanges, 1);
    QVERIFY(Child<QPlainTextEdit>(window_, "PCLFILT_TxtBox")->toPlainText().contains("CLIN 10 11"));
  }

  void closeButtonClosesTheWindow() {
    QSignalSpy accepted(window_.data(), &QDialog::accepted);
    QTest::mouseClick(Child<QPushButton>(window_, "CLOSE_BTN"), Qt::LeftButton);
    QCOMPARE(accepted.count(), 1);
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->result(), static_cast<int>(QDialog::Accepted));
    // Closing designs nothing.
    QCOMPARE(workspace_->Design.DesignReport, std::string("Call Butterworth"));
    QCOMPARE(dialogs_->StateChanges, 0);
  }

  // As the caller shows it: exec() returns when Close is clicked, and a new window starts from
  // its initial contents again.
  void modalShowingEndsWithClose() {
    delete window_.data();
    for (int showing = 1; showing <= 2; ++showing) {
      PCLF window(*workspace_, *dialogs_);
      QCOMPARE(Child<QLineEdit>(&window, "F1_TextBox")->text(), QStringLiteral("1"));
      QCOMPARE(Child<QPlainTextEdit>(&window, "PCLFILT_TxtBox")->toPlainText(),
               QStringLiteral(" "));
      qelmor::testing::ModalScript modal;
      modal.OnNextNamed("PCLF", [](QWidget* shown) {
        Retype(Child<QLineEdit>(shown, "F1_TextBox"), QStringLiteral("1.01"));
        QTest::mouseClick(Child<QPushButton>(shown, "UpdateDesignBTN"), Qt::LeftButton);
        QTest::mouseClick(Child<QPushButton>(shown, "CLOSE_BTN"), Qt::LeftButton);
      });
      QCOMPARE(window.exec(), static_cast<int>(QDialog::Accepted));
      QCOMPARE(modal.Fault(), QString());
      QCOMPARE(dialogs_->StateChanges, showing);
      QCOMPARE(workspace_->Circuit.DetailStart, 1.01);
    }
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<PCLF> window_;
};

QTEST_MAIN(PCLFTest)
#include "PCLFTest.moc"
