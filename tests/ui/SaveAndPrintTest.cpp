// SAVE CIRCUIT, PRINT CIRCUIT and Print Circuit File in the program's own frame, with real
// dialogs: the file written with the report box as the user left it, a cancelled save, the
// printed text read back from the PDF, and printers that fail.
#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <functional>
#include <memory>
#include <string>

#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"
#include "netlist/ui/QtTextPrinter.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;

namespace {

// Fails the text printer always, as a printer that is off does.
class FailingPrinter final : public qelmor::TextPrinter {
 public:
  bool PrintDocument(const std::string& /*text*/) override { return false; }
};

// The lines of a text with the runs of blanks shown as one and the empty lines left out, so
// the report box and what pdftotext reads back from the page compare.
QStringList Lines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(QRegularExpression(QStringLiteral("[\r\n\f]+")))) {
    const QString simplified = line.simplified();
    if (!simplified.isEmpty()) lines << simplified;
  }
  return lines;
}

// The text of a PDF file as pdftotext lays it out; the installation step provides the tool.
QString PdfText(const QString& file) {
  const QString tool = QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
  if (tool.isEmpty()) {
    QTest::qFail("pdftotext is missing; run scripts/install-deps.sh", __FILE__, __LINE__);
    return {};
  }
  QProcess process;
  process.start(tool, {QStringLiteral("-layout"), file, QStringLiteral("-")});
  if (!process.waitForFinished(30000) || process.exitCode() != 0) {
    QTest::qFail(qPrintable("pdftotext failed on " + file), __FILE__, __LINE__);
    return {};
  }
  return QString::fromUtf8(process.readAllStandardOutput());
}

}  // namespace

class SaveAndPrintTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::MakeStartupWorkspace());
    frame_ = std::make_unique<QelmorMDI>(*workspace_);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowActive(frame_.get()));
    design_ = frame_->designWindow();
    Synthesize();
  }

  void cleanup() {
    frame_.reset();
    workspace_.reset();
  }

  void saveWritesTheReportBoxAsEdited() {
    // The user adds a line to the report box (its advisory answered first).
    auto* report = Child<QPlainTextEdit>(design_, "Text1");
    ModalScript advisory;
    bool advised = false;
    advisory.OnNextOf<QMessageBox>([&advised](QMessageBox* box) {
      advised = true;
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    QTest::mouseClick(report->viewport(), Qt::LeftButton);
    QVERIFY(advised);
    report->moveCursor(QTextCursor::End);
    QTest::keyClick(report, Qt::Key_Return);
    QTest::keyClicks(report, QStringLiteral("! tuned by hand"));
    const QString edited = report->toPlainText();

    QTemporaryDir folder;
    const QString directory = QFileInfo(folder.path()).canonicalFilePath();
    Save(Child<QPushButton>(design_, "SaveCircuit"), [&](QWidget* form) {
      TypeAndOk(form, directory);
      QVERIFY(form->isVisible());
      QCOMPARE(Child<QLabel>(form, "LAB_CurrentDir")->text(), directory);
      TypeAndOk(form, QStringLiteral("filter.ckt"));
      QVERIFY(!form->isVisible());
    });
    // The state box says where the file went, under the name it has on the disk.
    QCOMPARE(Child<QLineEdit>(design_, "CodeBox")->text(), "SAVED AS " + directory + "/FILTER.CKT");
    QFile saved(directory + "/FILTER.CKT");
    QVERIFY(saved.open(QIODevice::ReadOnly));
    const QByteArray bytes = saved.readAll();
    QByteArray expected = edited.toUtf8();
    expected.replace("\n", "\r\n");
    QCOMPARE(bytes, expected + "\r\n");
    QVERIFY(bytes.contains("\r\n! tuned by hand\r\n"));
    QCOMPARE(bytes.count("\n"), bytes.count("\r\n"));
    // The report box still shows the user's text.
    QCOMPARE(report->toPlainText(), edited);
    QCOMPARE(QDir(directory).entryList(QDir::Files), QStringList{"FILTER.CKT"});

    // A cancelled save writes nothing; the dialog reopens where the last save was.
    Save(Child<QPushButton>(design_, "SaveCircuit"), [&](QWidget* form) {
      QCOMPARE(Child<QLabel>(form, "LAB_CurrentDir")->text(), directory);
      Retype(form, QStringLiteral("second.ckt"));
      QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
    });
    QCOMPARE(QDir(directory).entryList(QDir::Files), QStringList{"FILTER.CKT"});

    // The menu entry saves the same way.
    Save(design_->findChild<QAction*>("mnuSaveAs"),
         [&](QWidget* form) { TypeAndOk(form, QStringLiteral("third.ckt")); });
    QCOMPARE(QDir(directory).entryList(QDir::Files, QDir::Name),
             (QStringList{"FILTER.CKT", "THIRD.CKT"}));
    QFile third(directory + "/THIRD.CKT");
    QVERIFY(third.open(QIODevice::ReadOnly));
    QCOMPARE(third.readAll(), bytes);
  }

  void printingPutsTheTextOnThePage_data() {
    QTest::addColumn<QString>("command");
    QTest::newRow("PRINT CIRCUIT") << "PrintCktCmd";
    QTest::newRow("Print Circuit File") << "mnuPrintCktFile";
  }

  void printingPutsTheTextOnThePage() {
    QFETCH(QString, command);
    QTemporaryDir folder;
    const QString file = folder.filePath("circuit.pdf");
    design_->setTextPrinter(std::make_unique<qelmor::PageTextPrinter>(qelmor::PdfPrinter(file)));
    const bool button = command == "PrintCktCmd";
    // A low-pass design leaves no message text; this is what a normalized one leaves.
    workspace_->Design.MessageText =
        "Normalized Lowpass Prototype Filter Components:\r\n G1 = 0.618\r\n";
    const std::string& printed =
        button ? workspace_->Design.DesignReport : workspace_->Design.MessageText;
    QVERIFY(Lines(QString::fromStdString(printed)).size() > 1);

    // Any message box here is a failure report: it is closed and remembered.
    QString message;
    QTimer closer;
    connect(&closer, &QTimer::timeout, [&message] {
      if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
        message = box->text();
        box->close();
      }
    });
    closer.start(20);
    if (button) {
      QTest::mouseClick(Child<QPushButton>(design_, qPrintable(command)), Qt::LeftButton);
    } else {
      design_->findChild<QAction*>(command)->trigger();
    }
    QCOMPARE(message, QString());
    QVERIFY(QFileInfo::exists(file));
    QCOMPARE(Lines(PdfText(file)), Lines(QString::fromStdString(printed)));
  }

  void aLongTextGoesOnToNewPages() {
    QString text;
    for (int line = 1; line <= 150; ++line) text += QStringLiteral("R%1 %1 0 50\r\n").arg(line);
    QTemporaryDir folder;
    const QString file = folder.filePath("long.pdf");
    QVERIFY(qelmor::PageTextPrinter(qelmor::PdfPrinter(file)).PrintDocument(text.toStdString()));
    const QString read = PdfText(file);
    QVERIFY(read.count(QLatin1Char('\f')) >= 2);
    QCOMPARE(Lines(read), Lines(text));
  }

  void aFailingPrinterIsReported_data() {
    QTest::addColumn<QString>("command");
    QTest::addColumn<bool>("missingFolder");
    QTest::newRow("PRINT CIRCUIT, printer off") << "PrintCktCmd" << false;
    QTest::newRow("Print Circuit File, printer off") << "mnuPrintCktFile" << false;
    QTest::newRow("PRINT CIRCUIT, PDF into a missing folder") << "PrintCktCmd" << true;
  }

  void aFailingPrinterIsReported() {
    QFETCH(QString, command);
    QFETCH(bool, missingFolder);
    QTemporaryDir folder;
    const QString file = folder.filePath("missing/circuit.pdf");
    if (missingFolder) {
      design_->setTextPrinter(std::make_unique<qelmor::PageTextPrinter>(qelmor::PdfPrinter(file)));
    } else {
      design_->setTextPrinter(std::make_unique<FailingPrinter>());
    }
    QString shown;
    ModalScript script;
    script.OnNextOf<QMessageBox>([&shown](QMessageBox* box) {
      shown = box->windowTitle() + ": " + box->text();
      QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
    });
    if (command == "PrintCktCmd") {
      QTest::mouseClick(Child<QPushButton>(design_, qPrintable(command)), Qt::LeftButton);
    } else {
      design_->findChild<QAction*>(command)->trigger();
    }
    QCOMPARE(script.Fault(), QString());
    QCOMPARE(shown, QStringLiteral("QELMOR: Please check your printer or printer connection"));
    QVERIFY(!QFileInfo::exists(file));
  }

 private:
  // SYNTHESIZE with the defaults: the series inductor first and the proposed cutoff.
  void Synthesize() {
    ModalScript script;
    script.OnNextNamed("EQRES", [&script](QWidget* eqres) {
      QTest::mouseClick(Child<QPushButton>(eqres, "OK_EQRES"), Qt::LeftButton);
      script.OnNextOf<QInputDialog>([](QInputDialog* prompt) {
        QTest::keyClick(prompt->findChild<QLineEdit*>(), Qt::Key_Return);
      });
    });
    QTest::mouseClick(Child<QPushButton>(design_, "StartSYN"), Qt::LeftButton);
    QCOMPARE(script.Fault(), QString());
    QCOMPARE(QString::fromStdString(workspace_->Design.StatusBox),
             QStringLiteral("READY TO SIMULATE"));
    QVERIFY(Child<QPushButton>(design_, "SaveCircuit")->isEnabled());
    // The window system gives the frame the keyboard back (offscreen it has to be asked).
    frame_->activateWindow();
    QTRY_COMPARE(QApplication::activeWindow(), frame_.get());
  }

  static void Retype(QWidget* form, const QString& text) {
    auto* name = Child<QLineEdit>(form, "TXT_TextBox");
    name->selectAll();
    QTest::keyClick(name, Qt::Key_Delete);
    QTest::keyClicks(name, text);
  }

  static void TypeAndOk(QWidget* form, const QString& text) {
    Retype(form, text);
    QTest::mouseClick(Child<QPushButton>(form, "BTN_Ok"), Qt::LeftButton);
  }

  // Starts a save with a click on the button or the menu entry and plays the user's part in
  // the file dialog; a dialog left open by a failed check is closed.
  template <typename Command>
  void Save(Command* command, const std::function<void(QWidget*)>& act) {
    ModalScript script;
    bool shown = false;
    script.OnNextNamed("FileForm", [&act, &shown](QWidget* form) {
      shown = true;
      QCOMPARE(form->windowTitle(), QStringLiteral("File Save As"));
      act(form);
      if (form->isVisible()) form->close();
    });
    if constexpr (std::is_same_v<Command, QAction>) {
      command->trigger();
    } else {
      QTest::mouseClick(command, Qt::LeftButton);
    }
    QVERIFY(shown);
    QCOMPARE(script.Fault(), QString());
  }

  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<QelmorMDI> frame_;
  QELMOR* design_ = nullptr;
};

QTEST_MAIN(SaveAndPrintTest)
#include "SaveAndPrintTest.moc"
