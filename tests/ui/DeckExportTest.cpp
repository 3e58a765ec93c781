// Export ngspice Deck... from the design window's File menu and the analyzer's: the file it
// asks for, the deck it writes (the one ngspice -b runs, checked against the closed-form
// Butterworth response), Cancel, and a file the system refuses.
#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QtTest>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "analyzer/ui/Sweeper.h"
#include "app/ui/QELMOR.h"
#include "app/ui/QelmorMDI.h"
#include "model/Workspace.h"
#include "netlist/NgspiceDeck.h"
#include "support/NgspicePrint.h"
#include "support/ScratchDirectory.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ReadFileBytes;
using qelmor::testing::ScratchDirectory;
using qelmor::testing::ScriptedDialogs;

namespace {

// What the entry asked the file chooser.
struct ChooserQuestion {
  QString Caption;
  QString ProposedPath;
  QString Filters;
};

// |S21| in dB of the fifth-order Butterworth low pass cut off at 1 GHz (3 dB there). With equal
// terminations the deck's source makes the output node's voltage S21 itself.
double ButterworthDecibels(double hertz) {
  // The exponent is twice the order, 2 * 5 = 10. At 1 GHz this gives -10 log10(2) = -3.01 dB, at 2
  // GHz -10 log10(1025) = -30.1 dB.
  return -10 * std::log10(1 + std::pow(hertz / 1e9, 10));
}

}  // namespace

// Qt Test runs init and cleanup around each test and each data row, so every run has its own
// directory, workspace and windows. The chooser records into questions_ and replies with answer_,
// which a test sets before it triggers an entry.
class DeckExportTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    scratch_ = std::make_unique<ScratchDirectory>();
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::MakeStartupWorkspace());
    dialogs_ = std::make_unique<ScriptedDialogs>();
    dialogs_->LeadingElementAnswers = {1};
    // This frequency has to agree with the 1e9 in ButterworthDecibels, or the simulated rows miss
    // the closed form.
    dialogs_->TextAnswers = {"1E9"};
    // The frame is built on references to the workspace and the dialogs, so both must exist first.
    frame_ = std::make_unique<QelmorMDI>(*workspace_, *dialogs_);
    frame_->resize(1600, 1000);
    frame_->show();
    QVERIFY(QTest::qWaitForWindowExposed(frame_.get()));
    // Only the design window can be given the chooser here; AnalyzerEntry installs it on the
    // analyzer once that is open.
    frame_->designWindow()->setExportPathChooser(Chooser());
  }

  void cleanup() {
    // The frame goes first because it refers to the objects reset after it.
    frame_.reset();
    dialogs_.reset();
    workspace_.reset();
    scratch_.reset();
    // The test object is shared by all tests, and they count the questions from zero.
    questions_.clear();
  }

  void designWindowEntryStandsBeforeExitAndWaitsForADesign() {
    QMenu* file = frame_->designWindow()->menuBar()->actions().front()->menu();
    QStringList entries;
    for (QAction* entry : file->actions()) entries << entry->text();
    // The empty text is the separator. The parentheses keep the macro from splitting the braced
    // list at its commas.
    QCOMPARE(entries, (QStringList{"&Save Circuit As...", "&Print Circuit File",
                                   "Export &ngspice Deck...", "", "&Exit"}));
    QVERIFY(!DesignEntry()->isEnabled());
    Synthesize();
    QVERIFY(DesignEntry()->isEnabled());
  }

  void bothMenusWriteTheDeckNgspiceRuns_data() {
    QTest::addColumn<bool>("fromAnalyzer");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("written");
    // A name typed without an extension gains .cir, while the next row's .net is kept as typed.
    QTest::newRow("design window, no extension") << false << "filter"
                                                 << "filter.cir";
    QTest::newRow("design window, own extension") << false << "filter.net"
                                                  << "filter.net";
    QTest::newRow("analyzer, no extension") << true << "deck"
                                            << "deck.cir";
  }

  void bothMenusWriteTheDeckNgspiceRuns() {
    QFETCH(bool, fromAnalyzer);
    QFETCH(QString, typed);
    QFETCH(QString, written);
    Synthesize();
    // The path lies in the scratch directory, so the listing below shows whatever the export
    // wrote.
    answer_ = QString::fromStdString(scratch_->File(typed.toStdString()));
    QAction* entry = fromAnalyzer ? AnalyzerEntry() : DesignEntry();
    QVERIFY(entry != nullptr);
    QVERIFY(entry->isEnabled());
    entry->trigger();

    QCOMPARE(questions_.size(), std::size_t{1});
    QCOMPARE(questions_[0].Caption, QStringLiteral("Export ngspice Deck"));
    QVERIFY2(questions_[0].ProposedPath.endsWith(QStringLiteral(".cir")),
             qPrintable(questions_[0].ProposedPath));
    QVERIFY2(questions_[0].Filters.contains(QStringLiteral("(*.cir)")),
             qPrintable(questions_[0].Filters));
    // Comparing the whole listing proves the final file name and also that no second file was left
    // beside it.
    QCOMPARE(scratch_->Entries(), (std::vector<std::string>{written.toStdString()}));
    QVERIFY(dialogs_->Messages.empty());
    const std::string path = scratch_->File(written.toStdString());
    const std::string deck = ReadFileBytes(path);
    QCOMPARE(deck, qelmor::NgspiceDeck(*workspace_));

    QProcess spice;
    // With -b ngspice runs the deck without a prompt and exits, so the process can be waited for.
    spice.start(QStringLiteral("ngspice"), {QStringLiteral("-b"), QString::fromStdString(path)});
    QVERIFY2(spice.waitForStarted(),
             "ngspice is not installed or not on PATH; scripts/install-deps.sh installs it");
    QVERIFY(spice.waitForFinished(60000));
    QCOMPARE(spice.exitCode(), 0);
    const std::vector<qelmor::testing::Transmission> rows =
        qelmor::testing::ReadPrintTable(spice.readAllStandardOutput().toStdString());
    // Without a least number of rows, an empty table would pass the loop below with nothing
    // compared.
    QVERIFY2(rows.size() >= 20, qPrintable(QString::number(rows.size())));
    bool pastCutoff = false;
    for (const qelmor::testing::Transmission& row : rows) {
      // ngspice prints six digits of the dB value.
      const double decibels = 20 * std::log10(std::abs(row.S21));
      const double expected = ButterworthDecibels(row.Hertz);
      // The fixed part covers values near 0 dB, and the relative part grows with the printed
      // digits: at -30.1 dB the allowance is about 0.0013 dB.
      QVERIFY2(std::abs(decibels - expected) <= 1e-3 + 1e-5 * std::abs(expected),
               qPrintable(QStringLiteral("%1 Hz: %2 dB, expected %3")
                              .arg(row.Hertz)
                              .arg(decibels)
                              .arg(expected)));
      pastCutoff = pastCutoff || row.Hertz > 1.5e9;
    }
    // At least one row must lie above 1.5 GHz, so the comparison reaches the steep part of the
    // response and not just the flat pass band.
    QVERIFY(pastCutoff);
  }

  void cancelWritesNothingAndARefusedFileSaysWhy() {
    Synthesize();
    answer_.clear();
    DesignEntry()->trigger();
    QCOMPARE(questions_.size(), std::size_t{1});
    QVERIFY(scratch_->Entries().empty());
    QVERIFY(dialogs_->Messages.empty());

    // The directory "missing" is never created, so the file cannot be opened.
    const std::string missing = scratch_->File("missing/deck.cir");
    answer_ = QString::fromStdString(missing);
    AnalyzerEntry()->trigger();
    QVERIFY(scratch_->Entries().empty());
    // Messages are counted from the start of the test, so this also confirms that Cancel added
    // none.
    QCOMPARE(dialogs_->Messages.size(), std::size_t{1});
    QCOMPARE(dialogs_->Messages[0].Title, std::string("Error in Export!"));
    const std::string& text = dialogs_->Messages[0].Text;
    // Only the opening words and the full path are fixed; the system's own reason may vary.
    QVERIFY2(text.starts_with("The ngspice deck was not exported: ") &&
                 text.find(missing) != std::string::npos,
             text.c_str());
  }

 private:
  // Records each question and answers the path the test set (the empty text is Cancel).
  qelmor::ExportPathChooser Chooser() {
    // The lambda reads answer_ when it is called, so a test can change the reply after the chooser
    // is installed. It holds this, and the windows that keep it are gone after cleanup.
    return [this](const QString& caption, const QString& proposed, const QString& filters) {
      questions_.push_back({caption, proposed, filters});
      return answer_;
    };
  }

  // The click relies on the answers scripted in init for the dialogs it meets.
  void Synthesize() {
    QTest::mouseClick(Child<QPushButton>(frame_->designWindow(), "StartSYN"), Qt::LeftButton);
  }

  QAction* DesignEntry() const {
    return frame_->designWindow()->findChild<QAction*>("mnuExportDeck");
  }

  // The analyzer's entry, the analyzer opened by SIMULATE and answered by the same chooser.
  QAction* AnalyzerEntry() {
    // SIMULATE is clicked only while no analyzer is open, so repeated calls reach the same window.
    // The result is null if the click opens none.
    if (frame_->analyzer() == nullptr) {
      QTest::mouseClick(Child<QPushButton>(frame_->designWindow(), "Simulate_BTN"), Qt::LeftButton);
    }
    Sweeper* analyzer = frame_->analyzer();
    if (analyzer == nullptr) return nullptr;
    // This must precede the trigger, or the question would not reach the recorder.
    analyzer->setExportPathChooser(Chooser());
    return analyzer->findChild<QAction*>("mnuExportDeck");
  }

  std::unique_ptr<ScratchDirectory> scratch_;
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  std::unique_ptr<QelmorMDI> frame_;
  std::vector<ChooserQuestion> questions_;
  QString answer_;
};

QTEST_MAIN(DeckExportTest)
#include "DeckExportTest.moc"
