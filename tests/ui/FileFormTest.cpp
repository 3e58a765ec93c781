// The file dialog as the user meets it, offscreen in a temporary directory tree: its controls,
// OK with a name, the replace question, moving between directories, Cancel and the frame's
// close box, the pattern entries and the disabled file list.
#include <QAbstractItemModel>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileSystemModel>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPushButton>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTreeView>
#include <QtTest>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <tuple>
#include <vector>

#include "app/ui/QtDialogs.h"
#include "model/FileDialogState.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;

namespace {

QString Canonical(const QString& path) {
  return QFileInfo(path).canonicalFilePath();
}

void Touch(const QString& path) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::WriteOnly));
}

// The names the file list shows, sorted.
QStringList ListedFiles(QWidget* form) {
  auto* list = Child<QListView>(form, "FIL_Files");
  const QAbstractItemModel* model = list->model();
  QStringList names;
  for (int row = 0; row < model->rowCount(list->rootIndex()); ++row) {
    names << model->index(row, 0, list->rootIndex()).data().toString();
  }
  names.sort();
  return names;
}

// Chooses an entry of a combo box as the user does, which reports it as activated.
void Choose(QComboBox* box, int index) {
  box->setCurrentIndex(index);
  emit box->activated(index);
}

void TypeName(QWidget* form, const QString& text) {
  auto* name = Child<QLineEdit>(form, "TXT_TextBox");
  name->selectAll();
  QTest::keyClick(name, Qt::Key_Delete);
  QTest::keyClicks(name, text);
}

// Puts text into the name box as a paste does, whatever characters it holds.
void PasteName(QWidget* form, const QString& text) {
  auto* name = Child<QLineEdit>(form, "TXT_TextBox");
  name->selectAll();
  name->insert(text);
}

void ClickOk(QWidget* form) {
  QTest::mouseClick(Child<QPushButton>(form, "BTN_Ok"), Qt::LeftButton);
}

QString CurrentDirectory(QWidget* form) {
  return Child<QLabel>(form, "LAB_CurrentDir")->text();
}

// The names a list shows under one directory, as far as they have been listed.
QStringList ListedUnder(const QAbstractItemModel* model, const QModelIndex& directory) {
  QStringList names;
  for (int row = 0; row < model->rowCount(directory); ++row) {
    names << model->index(row, 0, directory).data().toString();
  }
  return names;
}

// Ends the test program when the steps it watches hang, so that a blocked event loop or a
// thread that never returns fails the test at once instead of leaving it waiting.
class Watchdog {
 public:
  explicit Watchdog(std::chrono::seconds limit)
      : thread_([this, limit] {
          std::unique_lock lock(mutex_);
          if (!woken_.wait_for(lock, limit, [this] { return done_; })) {
            std::fputs("FAIL! The file dialog hung; the watchdog ends the test.\n", stderr);
            std::_Exit(EXIT_FAILURE);
          }
        }) {}
  ~Watchdog() {
    {
      const std::lock_guard lock(mutex_);
      done_ = true;
    }
    woken_.notify_all();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  std::mutex mutex_;
  std::condition_variable woken_;
  bool done_ = false;
  std::thread thread_;
};

}  // namespace

class FileFormTest : public QObject {
  Q_OBJECT

 private slots:
  void init() {
    root_ = std::make_unique<QTemporaryDir>();
    QVERIFY(root_->isValid());
    top_ = Canonical(root_->path());
    QVERIFY(QDir(top_).mkpath(QStringLiteral("sub/deeper")));
    dialogs_ = std::make_unique<qelmor::QtDialogs>();
    state_ = qelmor::FileDialogState{};
    state_.DialogMode = "File Save As";
    state_.DialogPattern = "MMIC/EESOF   [*.ckt]";
    state_.DefaultFileName = "Lowpass.ckt";
    state_.Directory = top_.toStdString();
  }

  void cleanup() {
    // The dialog goes with the dialogs port: its lists stop their work here.
    dialogs_.reset();
    watchdog_.reset();
    root_.reset();
  }

  void controlsCaptionsAndBuddies() {
    state_.FileListEnabled = false;
    Show([this](QWidget* form) {
      QCOMPARE(form->windowTitle(), QStringLiteral("File Save As"));
      QVERIFY(form->isModal());
      QCOMPARE(form->minimumSize(), form->maximumSize());
      for (Qt::WindowType flag : {Qt::WindowMinimizeButtonHint, Qt::WindowMaximizeButtonHint,
                                  Qt::WindowContextHelpButtonHint}) {
        QVERIFY(!form->windowFlags().testFlag(flag));
      }
      const std::vector<std::tuple<const char*, const char*, const char*>> labels{
          {"Label1", "File &Name:", "TXT_TextBox"},
          {"Label2", "&Directories:", "DIR_Dirs"},
          {"Label3", "Dri&ves:", "DRV_Drives"},
          {"Label4", "File &Pattern", "PatternCombo"},
      };
      for (const auto& [name, caption, buddy] : labels) {
        auto* label = Child<QLabel>(form, name);
        QVERIFY2(label != nullptr, name);
        QCOMPARE(label->text(), QString::fromLatin1(caption));
        QVERIFY2(label->buddy() == Child<QWidget>(form, buddy), name);
      }
      auto* ok = Child<QPushButton>(form, "BTN_Ok");
      QCOMPARE(ok->text(), QStringLiteral("OK"));
      QVERIFY(ok->isDefault());
      QCOMPARE(Child<QPushButton>(form, "BTN_Cancel")->text(), QStringLiteral("Cancel"));

      auto* name = Child<QLineEdit>(form, "TXT_TextBox");
      QCOMPARE(name->text(), QStringLiteral("Lowpass.ckt"));
      QCOMPARE(form->focusWidget(), name);
      auto* patterns = Child<QComboBox>(form, "PatternCombo");
      QVERIFY(!patterns->isEditable());
      QStringList captions;
      for (int i = 0; i < patterns->count(); ++i) captions << patterns->itemText(i);
      QCOMPARE(captions, (QStringList{"All files      [*.*] ", "MMIC/EESOF   [*.ckt]",
                                      "PSPICE       [*.cir]"}));
      QCOMPARE(patterns->currentText(), QStringLiteral("MMIC/EESOF   [*.ckt]"));

      QCOMPARE(CurrentDirectory(form), top_);
      auto* drives = Child<QComboBox>(form, "DRV_Drives");
      QCOMPARE(drives->currentText(), QStorageInfo(top_).rootPath());
      auto* files = Child<QListView>(form, "FIL_Files");
      auto* dirs = Child<QTreeView>(form, "DIR_Dirs");
      QVERIFY(dirs != nullptr);
      QCOMPARE(dirs->height(), files->height());
      QVERIFY(!files->isEnabled());
      QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
    });
  }

  void okAcceptsTheNameOrAsksBeforeReplacing_data() {
    QTest::addColumn<bool>("existing");
    QTest::addColumn<QMessageBox::StandardButton>("answer");
    QTest::addColumn<bool>("hidden");
    QTest::newRow("new file") << false << QMessageBox::NoButton << true;
    QTest::newRow("existing, No") << true << QMessageBox::No << false;
    QTest::newRow("existing, Yes") << true << QMessageBox::Yes << true;
  }

  void okAcceptsTheNameOrAsksBeforeReplacing() {
    QFETCH(bool, existing);
    QFETCH(QMessageBox::StandardButton, answer);
    QFETCH(bool, hidden);
    // The save writes the upper-cased name; that is the file the question is about.
    if (existing) Touch(top_ + "/LOWPASS.CKT");
    QString question;
    bool hiddenAfterOk = false;
    Show([&](QWidget* form) {
      ModalScript boxes;
      if (existing) {
        boxes.OnNextOf<QMessageBox>([&](QMessageBox* box) {
          question = box->windowTitle() + ": " + box->text();
          QCOMPARE(box->icon(), QMessageBox::Question);
          QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
          QTest::mouseClick(box->button(answer), Qt::LeftButton);
        });
      }
      ClickOk(form);
      QCOMPARE(boxes.Fault(), QString());
      hiddenAfterOk = !form->isVisible();
      if (!hiddenAfterOk) QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
    });
    QCOMPARE(question,
             existing ? QStringLiteral("Cardfile: Replace existing LOWPASS.CKT?") : QString());
    QCOMPARE(hiddenAfterOk, hidden);
    QCOMPARE(state_.DialogCancelled, !hidden);
    if (hidden) {
      QCOMPARE(QString::fromStdString(state_.NameBox), QStringLiteral("lowpass.ckt"));
      QCOMPARE(QString::fromStdString(state_.Directory.string()), top_);
    }
  }

  // Names refused in the window say why; the dialog stays open. The name box's text reaches
  // the rules as the characters the user sees.
  void refusedNamesSayWhy_data() {
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("shown");
    QTest::newRow("nine characters") << QStringLiteral(
                                            "\u00e9\u00e9\u00e9\u00e9\u00e9"
                                            "\u00e9\u00e9\u00e9\u00e9.ckt")
                                     << QStringLiteral(
                                            "QELMOR: Invalid Filename: "
                                            "'\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9\u00e9"
                                            "\u00e9.ckt'\nA file name has at most 8 characters, "
                                            "then a dot and an extension of at most 3 characters.");
    QTest::newRow("no name before the dot")
        << QStringLiteral(". ")
        << QStringLiteral(
               "QELMOR: Invalid Filename: '.'\nA file name needs a character before its first "
               "dot.");
  }

  void refusedNamesSayWhy() {
    QFETCH(QString, typed);
    QFETCH(QString, shown);
    QString message;
    Show([&](QWidget* form) {
      ModalScript boxes;
      boxes.OnNextOf<QMessageBox>([&](QMessageBox* box) {
        message = box->windowTitle() + ": " + box->text();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
      });
      PasteName(form, typed);
      ClickOk(form);
      QCOMPARE(boxes.Fault(), QString());
      QVERIFY(form->isVisible());
      QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
    });
    QCOMPARE(message, shown);
    QCOMPARE(QDir(top_).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot),
             QStringList{"sub"});
  }

  // The lists show the system's special directories at once: nothing in them is opened to
  // find an icon or a type (reading /proc/kmsg blocks for good), so neither listing them nor
  // closing the dialog afterwards can hang.
  void specialDirectoriesAreListedAtOnce() {
    watchdog_ = std::make_unique<Watchdog>(std::chrono::seconds(20));
    const struct {
      const char* Directory;
      const char* File;          // listed in the file list with the pattern for all files
      const char* Subdirectory;  // listed under it in the directory list
    } specials[] = {
        {"/proc", "version", "sys"},
        {"/dev", nullptr, "pts"},
    };
    Show([&](QWidget* form) {
      Choose(Child<QComboBox>(form, "PatternCombo"), 0);
      auto* dirs = Child<QTreeView>(form, "DIR_Dirs");
      auto* tree = qobject_cast<QFileSystemModel*>(dirs->model());
      for (const auto& special : specials) {
        const QString directory = QString::fromLatin1(special.Directory);
        TypeName(form, directory);
        ClickOk(form);
        QCOMPARE(CurrentDirectory(form), directory);
        if (special.File != nullptr) {
          QTRY_VERIFY_WITH_TIMEOUT(ListedFiles(form).contains(special.File), 1000);
        }
        QTRY_VERIFY_WITH_TIMEOUT(
            ListedUnder(tree, tree->index(directory)).contains(special.Subdirectory), 1000);
      }
      // A name in such a directory is checked there and accepted; the save reports what the
      // system then says.
      TypeName(form, QStringLiteral("/proc/sys/x.ckt"));
      ClickOk(form);
      QVERIFY(!form->isVisible());
    });
    QVERIFY(!state_.DialogCancelled);
    QCOMPARE(QString::fromStdString(state_.Directory.string()), QStringLiteral("/proc/sys"));
    QCOMPARE(QString::fromStdString(state_.NameBox), QStringLiteral("x.ckt"));
  }

  void typedDirectoryAndClickedDirectoryAreOpened() {
    const QString sub = top_ + "/sub";
    Touch(sub + "/inside.ckt");
    Show([&](QWidget* form) {
      // A directory's name and OK move there; the dialog stays, the name box selected.
      TypeName(form, QStringLiteral("sub"));
      ClickOk(form);
      QVERIFY(form->isVisible());
      QCOMPARE(CurrentDirectory(form), sub);
      QCOMPARE(QString::fromStdString(state_.Directory.string()), sub);
      auto* name = Child<QLineEdit>(form, "TXT_TextBox");
      QCOMPARE(name->selectedText(), name->text());
      QTRY_COMPARE(ListedFiles(form), QStringList{"inside.ckt"});

      // A click on a directory and OK open it.
      auto* dirs = Child<QTreeView>(form, "DIR_Dirs");
      auto* model = qobject_cast<QFileSystemModel*>(dirs->model());
      const QModelIndex deeper = model->index(sub + "/deeper");
      QTRY_VERIFY(dirs->visualRect(deeper).isValid());
      dirs->scrollTo(deeper);
      QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, dirs->visualRect(deeper).center());
      QCOMPARE(dirs->currentIndex(), deeper);
      ClickOk(form);
      QVERIFY(form->isVisible());
      QCOMPARE(CurrentDirectory(form), sub + "/deeper");
      QTRY_COMPARE(ListedFiles(form), QStringList{});

      // A double click opens a directory at once.
      const QModelIndex top = model->index(top_);
      QTRY_VERIFY(dirs->visualRect(top).isValid());
      dirs->scrollTo(top);
      // As the window system sends it: a click, then the second press as a double click.
      const QPoint at = dirs->visualRect(top).center();
      QTest::mouseClick(dirs->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseDClick(dirs->viewport(), Qt::LeftButton, {}, at);
      QTest::mouseRelease(dirs->viewport(), Qt::LeftButton, {}, at);
      QCOMPARE(CurrentDirectory(form), top_);

      // A drive chosen moves to its root.
      auto* drives = Child<QComboBox>(form, "DRV_Drives");
      const int slash = drives->findText(QStringLiteral("/"));
      QVERIFY(slash >= 0);
      Choose(drives, slash);
      QCOMPARE(CurrentDirectory(form), QStringLiteral("/"));
      QCOMPARE(QString::fromStdString(state_.Directory.string()), QStringLiteral("/"));
      QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
    });
  }

  void cancelAndTheCloseBoxHideTheDialogCancelled_data() {
    QTest::addColumn<bool>("byFrame");
    QTest::newRow("Cancel") << false;
    QTest::newRow("close box") << true;
  }

  void cancelAndTheCloseBoxHideTheDialogCancelled() {
    QFETCH(bool, byFrame);
    QWidget* first = nullptr;
    Show([&](QWidget* form) {
      first = form;
      TypeName(form, QStringLiteral("sub"));
      ClickOk(form);
      if (byFrame) {
        form->close();
      } else {
        QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
      }
      QVERIFY(!form->isVisible());
    });
    QVERIFY(state_.DialogCancelled);

    // The kept dialog comes back where it was, no longer cancelled.
    bool cancelledAtOpening = true;
    Show([&](QWidget* form) {
      QCOMPARE(form, first);
      cancelledAtOpening = state_.DialogCancelled;
      QCOMPARE(CurrentDirectory(form), top_ + "/sub");
      QCOMPARE(Child<QLineEdit>(form, "TXT_TextBox")->text(), QStringLiteral("Lowpass.ckt"));
      ClickOk(form);
    });
    QVERIFY(!cancelledAtOpening);
    QVERIFY(!state_.DialogCancelled);
  }

  void patternEntriesFilterTheFileList() {
    for (const char* name : {"a.ckt", "b.cir", "C.CKT", "readme"}) Touch(top_ + "/" + name);
    state_.FileListEnabled = true;
    Show([&](QWidget* form) {
      QVERIFY(Child<QListView>(form, "FIL_Files")->isEnabled());
      QTRY_COMPARE(ListedFiles(form), (QStringList{"C.CKT", "a.ckt"}));
      auto* patterns = Child<QComboBox>(form, "PatternCombo");
      auto* name = Child<QLineEdit>(form, "TXT_TextBox");
      const std::vector<std::tuple<int, QStringList>> entries{
          {2, {"b.cir"}},
          {0, {"C.CKT", "a.ckt", "b.cir", "readme"}},
          {1, {"C.CKT", "a.ckt"}},
      };
      for (const auto& [entry, listed] : entries) {
        name->deselect();
        Choose(patterns, entry);
        QTRY_COMPARE(ListedFiles(form), listed);
        QCOMPARE(name->selectedText(), name->text());
      }
      QCOMPARE(QString::fromStdString(state_.FilePattern), QStringLiteral("*.ckt"));
      QTest::mouseClick(Child<QPushButton>(form, "BTN_Cancel"), Qt::LeftButton);
    });
  }

 private:
  // One showing of the file dialog through the dialogs port; act plays the user's part. A
  // failed check inside it leaves the dialog open, so it is then closed by its frame.
  void Show(const std::function<void(QWidget*)>& act) {
    ModalScript script;
    bool acted = false;
    script.OnNextNamed("FileForm", [&](QWidget* form) {
      acted = true;
      act(form);
      if (form->isVisible()) form->close();
    });
    dialogs_->ShowFileDialog(state_);
    QCOMPARE(script.Fault(), QString());
    QVERIFY(acted);
  }

  std::unique_ptr<QTemporaryDir> root_;
  QString top_;
  std::unique_ptr<qelmor::QtDialogs> dialogs_;
  qelmor::FileDialogState state_;
  // Watches a test and the cleanup after it, until the dialog is gone.
  std::unique_ptr<Watchdog> watchdog_;
};

QTEST_MAIN(FileFormTest)
#include "FileFormTest.moc"
