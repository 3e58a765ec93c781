// The user-defined prototype window over a workspace as the synthesis run leaves it: what the
// set-up shows, the source list and its refusal of typed text, Continue storing the values or
// keeping the window open, closing by the frame, and the entries of the highest order.
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QtTest>
#include <array>
#include <memory>

#include "model/NumberText.h"
#include "model/Workspace.h"
#include "prototype/Butterworth.h"
#include "prototype/ui/UserDefFilt.h"
#include "support/ScriptedDialogs.h"
#include "ui/support/ModalScript.h"

using qelmor::testing::Child;
using qelmor::testing::ModalScript;
using qelmor::testing::RecordedMessage;
using qelmor::testing::ScriptedDialogs;

namespace {

const QString kSelectFromList = QStringLiteral("Please select from the drop down list...");

QLineEdit* Entry(const QWidget* window, int i) {
  return window->findChild<QLineEdit*>(QStringLiteral("gnTxt%1").arg(i));
}

QLabel* EntryLabel(const QWidget* window, int i) {
  return window->findChild<QLabel*>(QStringLiteral("gnLabel%1").arg(i));
}

// Replaces a box's text the way a user does, through the keyboard.
void Retype(QLineEdit* field, const QString& text) {
  field->setFocus();
  field->selectAll();
  QTest::keyClick(field, Qt::Key_Delete);
  QTest::keyClicks(field, text);
}

// Opens the list and clicks the entry with this text.
bool ChooseFromList(QComboBox* combo, const QString& text) {
  const int index = combo->findText(text, Qt::MatchExactly);
  if (index < 0) return false;
  combo->showPopup();
  QAbstractItemView* view = combo->view();
  if (!QTest::qWaitFor([view] { return view->isVisible(); })) return false;
  const QRect item = view->visualRect(view->model()->index(index, 0));
  QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, item.center());
  return QTest::qWaitFor([view] { return !view->isVisible(); });
}

QStringList EntryTexts(const QWidget* window, int from, int to) {
  QStringList texts;
  for (int i = from; i <= to; ++i) texts << Entry(window, i)->text();
  return texts;
}

QString Plain(double value) {
  return QString::fromStdString(qelmor::PlainNumber(value));
}

}  // namespace

class UserDefFiltTest : public QObject {
  Q_OBJECT

 private:
  // The workspace as the run leaves it for the window (the boxes read, the Butterworth step
  // done), and the window constructed and shown over it.
  void Open(int n, double rs, double rl, const char* code = "LPF") {
    workspace_ = std::make_unique<qelmor::Workspace>(qelmor::MakeStartupWorkspace());
    qelmor::DesignState& state = workspace_->Design;
    state.ResponseType = "User Defined";
    state.TransformationCode = code;
    state.SourceResistance = rs;
    state.LoadResistance = rl;
    state.TerminationRatio = rl / rs;
    state.FilterOrder = n;
    workspace_->Circuit.ElementCount = n;
    state.OrderParity = n % 2 == 0 ? "EVEN" : "ODD";
    state.HalfOrder = n % 2 == 0 ? n / 2 : (n - 1) / 2;
    dialogs_ = std::make_unique<ScriptedDialogs>();
    qelmor::ButterworthPrototype(state, *dialogs_);
    butterworth_ = state.PrototypeValues;
    window_ = new UserDefFilt(*workspace_, *dialogs_);
    window_->show();
    QVERIFY(QTest::qWaitForWindowExposed(window_));
  }

  QComboBox* Combo() const { return Child<QComboBox>(window_, "FilterCombo"); }
  QLineEdit* Status() const { return Child<QLineEdit>(window_, "testbox"); }
  QPushButton* ContinueButton() const { return Child<QPushButton>(window_, "close"); }

  QStringList ButterworthTexts(int n) const {
    QStringList texts;
    for (int i = 1; i <= n; ++i) texts << Plain(butterworth_[i]);
    return texts;
  }

  // Every visible entry and label lies whole inside the frame, and the frame inside the window.
  void VerifyNothingClipped() {
    auto* frame = Child<QGroupBox>(window_, "Frame3");
    QVERIFY(window_->rect().contains(QRect(frame->mapTo(window_, QPoint()), frame->size())));
    for (int i = 0; i < qelmor::kUserDefinedEntries; ++i) {
      for (QWidget* control : {static_cast<QWidget*>(Entry(window_, i)),
                               static_cast<QWidget*>(EntryLabel(window_, i))}) {
        if (!control->isVisible()) continue;
        const QRect inFrame(control->mapTo(frame, QPoint()), control->size());
        QVERIFY2(frame->contentsRect().contains(inFrame), qPrintable(control->objectName()));
      }
    }
    for (const char* name : {"UserDefTxt", "testbox", "close", "FilterCombo"}) {
      auto* control = window_->findChild<QWidget*>(QString::fromLatin1(name));
      QVERIFY2(window_->rect().contains(QRect(control->mapTo(window_, QPoint()), control->size())),
               name);
    }
    QVERIFY(
        Entry(window_, 1)->width() >=
        Entry(window_, 1)->fontMetrics().horizontalAdvance(QStringLiteral("0.666666666666667")));
  }

 private slots:
  void cleanup() {
    delete window_.data();
    dialogs_.reset();
    workspace_.reset();
  }

  void setUpShowsTheControls() {
    Open(5, 50, 50);
    QCOMPARE(window_->windowTitle(), QStringLiteral("User Defined Filter Option"));
    QCOMPARE(window_->objectName(), QStringLiteral("UserDefFilt"));
    QCOMPARE(Child<QGroupBox>(window_, "Frame3")->title(),
             QStringLiteral("Enter normalized elements "));
    QCOMPARE(ContinueButton()->text(), QStringLiteral("Continue Circuit &Design"));

    auto* instructions = Child<QPlainTextEdit>(window_, "UserDefTxt");
    QVERIFY(instructions->isReadOnly());
    QCOMPARE(instructions->lineWrapMode(), QPlainTextEdit::WidgetWidth);
    QCOMPARE(instructions->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
    const QString text = instructions->toPlainText();
    QVERIFY(text.startsWith(QStringLiteral("Welcome to the User Defined Filter window.  You may")));
    QVERIFY(text.contains(QStringLiteral("literature.\n\nBasic Instructions:\nMost filter")));
    QVERIFY(text.endsWith(QStringLiteral("by entering new values for Rs & RL.")));
    QCOMPARE(text.count(QLatin1Char('\n')), 5);

    QComboBox* combo = Combo();
    QVERIFY(combo->isEditable());
    QVERIFY(combo->isEnabled());
    QCOMPARE(combo->currentText(), QStringLiteral("Enter From Table"));
    QStringList items;
    for (int i = 0; i < combo->count(); ++i) items << combo->itemText(i);
    QCOMPARE(items, (QStringList{"Enter From Table", "Bessel", "Gaussian", "Gaussian to 6dB",
                                 "Gaussian to 12dB"}));
    QCOMPARE(Status()->text(), kSelectFromList);

    QStringList expected{QStringLiteral("1")};
    expected << ButterworthTexts(5) << QStringLiteral("1");
    QCOMPARE(EntryTexts(window_, 0, 6), expected);
    QCOMPARE(Entry(window_, 1)->text(), QStringLiteral("0.6180334840071"));
    for (int i = 0; i < qelmor::kUserDefinedEntries; ++i) {
      const QByteArray name = "g" + QByteArray::number(i);
      QCOMPARE(EntryLabel(window_, i)->text(), QStringLiteral("g%1=").arg(i));
      QVERIFY2(Entry(window_, i)->isVisible() == (i <= 6), name);
      QVERIFY2(EntryLabel(window_, i)->isVisible() == (i <= 6), name);
      QVERIFY2(Entry(window_, i)->isEnabled() == (i != 0 && i != 6), name);
      QVERIFY2(EntryLabel(window_, i)->isEnabled(), name);
    }
    VerifyNothingClipped();
  }

  void unequalTerminationsDisableTheList() {
    Open(5, 50, 100);
    QVERIFY(!Combo()->isEnabled());
    QCOMPARE(Entry(window_, 6)->text(), QStringLiteral("2"));
    QVERIFY(!Entry(window_, 6)->isEnabled());
    QCOMPARE(Status()->text(), kSelectFromList);
    QCOMPARE(EntryTexts(window_, 1, 5), ButterworthTexts(5));
  }

  void besselFillsReadOnlyEntries() {
    Open(5, 50, 50);
    QVERIFY(ChooseFromList(Combo(), QStringLiteral("Bessel")));
    QCOMPARE(Status()->text(), QStringLiteral("Choice= Bessel"));
    QCOMPARE(Combo()->currentText(), QStringLiteral("Bessel"));
    QCOMPARE(EntryTexts(window_, 0, 6),
             (QStringList{"1", "0.1743", "0.5072", "0.804", "1.111", "2.2582", "1"}));
    for (int i = 0; i <= 6; ++i) QVERIFY(!Entry(window_, i)->isEnabled());
    QVERIFY(!Entry(window_, 7)->isVisible());

    QVERIFY(ChooseFromList(Combo(), QStringLiteral("Enter From Table")));
    QCOMPARE(Status()->text(), QStringLiteral("Choice= Enter From Table"));
    QCOMPARE(EntryTexts(window_, 1, 5), ButterworthTexts(5));
    for (int i = 1; i <= 5; ++i) QVERIFY(Entry(window_, i)->isEnabled());
  }

  void typingIntoTheListIsRefused() {
    Open(5, 50, 50);
    QVERIFY(ChooseFromList(Combo(), QStringLiteral("Gaussian")));
    QCOMPARE(Entry(window_, 1)->text(), QStringLiteral("0.1312"));
    QLineEdit* field = Combo()->lineEdit();
    field->setFocus();
    field->selectAll();
    QTest::keyClicks(field, QStringLiteral("Bes"));
    QCOMPARE(Combo()->currentText(), QStringLiteral("Enter From Table"));
    QCOMPARE(Status()->text(), kSelectFromList);
    QCOMPARE(EntryTexts(window_, 1, 5), ButterworthTexts(5));
    for (int i = 1; i <= 5; ++i) QVERIFY(Entry(window_, i)->isEnabled());
    // Return in the field continues nothing: the window stays open.
    QTest::keyClick(field, Qt::Key_Return);
    QVERIFY(window_->isVisible());
    QCOMPARE(dialogs_->LeadingElementShown, 0);
  }

  void continueStoresTheValuesAndCloses() {
    Open(5, 50, 50);
    dialogs_->LeadingElementAnswers = {2};
    QVERIFY(ChooseFromList(Combo(), QStringLiteral("Bessel")));
    QTest::mouseClick(ContinueButton(), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->result(), int(QDialog::Accepted));
    QCOMPARE(dialogs_->LeadingElementShown, 1);
    QVERIFY(dialogs_->Messages.empty());
    const auto& g = workspace_->Design.PrototypeValues;
    const std::array<double, 5> bessel{0.1743, 0.5072, 0.804, 1.111, 2.2582};
    for (int i = 1; i <= 5; ++i) QCOMPARE(g[i], bessel[i - 1]);
    QCOMPARE(workspace_->Design.LeadingElement, 2);
    QCOMPARE(workspace_->Design.ReverseFlag, 0);
  }

  void continueWithUnequalTerminationsAsksNothing() {
    Open(4, 50, 100);
    Retype(Entry(window_, 2), QStringLiteral("1.25"));
    QTest::mouseClick(ContinueButton(), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QCOMPARE(dialogs_->LeadingElementShown, 0);
    QCOMPARE(workspace_->Design.ReverseFlag, 1);
    QCOMPARE(workspace_->Design.LeadingElement, 1);
    QCOMPARE(workspace_->Design.PrototypeValues[2], 1.25);
    QCOMPARE(Plain(workspace_->Design.PrototypeValues[1]), Plain(butterworth_[1]));
  }

  void refusedContinueKeepsTheWindowOpen() {
    Open(5, 50, 50);
    dialogs_->LeadingElementAnswers = {1};
    const int leading = workspace_->Design.LeadingElement;
    Retype(Entry(window_, 3), QStringLiteral("abc"));
    Retype(Entry(window_, 5), QStringLiteral("-1"));
    QTest::mouseClick(ContinueButton(), Qt::LeftButton);
    QVERIFY(window_->isVisible());
    const std::vector<RecordedMessage> expected{
        {"Error in Prototype Value!",
         "{g3=abc} is outside the acceptable range, please try again..."},
        {"Error in Prototype Value!",
         "{g5=-1} is outside the acceptable range, please try again..."}};
    QVERIFY(dialogs_->Messages == expected);
    QCOMPARE(Entry(window_, 3)->text(), QStringLiteral("abc"));
    QCOMPARE(Entry(window_, 5)->text(), QStringLiteral("-1"));
    QVERIFY(workspace_->Design.PrototypeValues == butterworth_);
    QCOMPARE(workspace_->Design.LeadingElement, leading);
    QCOMPARE(dialogs_->LeadingElementShown, 0);

    // Mended, the same window continues with what is typed.
    Retype(Entry(window_, 3), QStringLiteral("2.5"));
    Retype(Entry(window_, 5), QStringLiteral("0.75"));
    QTest::mouseClick(ContinueButton(), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QCOMPARE(dialogs_->Messages.size(), std::size_t{2});
    QCOMPARE(workspace_->Design.PrototypeValues[3], 2.5);
    QCOMPARE(workspace_->Design.PrototypeValues[5], 0.75);
    QCOMPARE(workspace_->Design.LeadingElement, 1);
  }

  void closingByTheFrameChangesNothing() {
    Open(5, 50, 50);
    dialogs_->LeadingElementAnswers = {2};
    const int leading = workspace_->Design.LeadingElement;
    QVERIFY(ChooseFromList(Combo(), QStringLiteral("Gaussian")));
    window_->close();
    QVERIFY(!window_->isVisible());
    QCOMPARE(window_->result(), int(QDialog::Rejected));
    QVERIFY(workspace_->Design.PrototypeValues == butterworth_);
    QCOMPARE(workspace_->Design.LeadingElement, leading);
    QCOMPARE(workspace_->Design.ReverseFlag, 0);
    QCOMPARE(dialogs_->LeadingElementShown, 0);
    QVERIFY(dialogs_->Messages.empty());
  }

  // For an order without a table row a table choice keeps what the user typed.
  void tableChoiceWithoutARowKeepsTheTypedEntries() {
    Open(1, 50, 50);
    QCOMPARE(EntryTexts(window_, 0, 2), (QStringList{"1", Plain(butterworth_[1]), "1"}));
    Retype(Entry(window_, 1), QStringLiteral("3.3"));
    QVERIFY(ChooseFromList(Combo(), QStringLiteral("Bessel")));
    QCOMPARE(Status()->text(), QStringLiteral("Choice= Bessel"));
    QCOMPARE(Entry(window_, 1)->text(), QStringLiteral("3.3"));
    QVERIFY(Entry(window_, 1)->isEnabled());
    QVERIFY(!Entry(window_, 2)->isEnabled());
  }

  void thirtiethOrderEntriesAreReachable() {
    Open(30, 50, 50);
    dialogs_->LeadingElementAnswers = {1};
    for (int i = 0; i < qelmor::kUserDefinedEntries; ++i) {
      QVERIFY2(Entry(window_, i)->isVisible(), qPrintable(QString::number(i)));
      QVERIFY2(EntryLabel(window_, i)->isVisible(), qPrintable(QString::number(i)));
    }
    QCOMPARE(Entry(window_, 31)->text(), QStringLiteral("1"));
    QVERIFY(!Entry(window_, 31)->isEnabled());
    QCOMPARE(EntryTexts(window_, 1, 30), ButterworthTexts(30));
    VerifyNothingClipped();
    // The columns stand side by side: g12 right of g0, g24 right of g12, rows aligned.
    const auto x = [this](int i) { return Entry(window_, i)->mapTo(window_, QPoint()).x(); };
    const auto y = [this](int i) { return Entry(window_, i)->mapTo(window_, QPoint()).y(); };
    QVERIFY(x(12) > x(11) + Entry(window_, 11)->width());
    QVERIFY(x(24) > x(23) + Entry(window_, 23)->width());
    QCOMPARE(y(12), y(0));
    QCOMPARE(y(24), y(0));

    Retype(Entry(window_, 30), QStringLiteral("3.5"));
    Retype(Entry(window_, 17), QStringLiteral("0.125"));
    QTest::mouseClick(ContinueButton(), Qt::LeftButton);
    QVERIFY(!window_->isVisible());
    QCOMPARE(workspace_->Design.PrototypeValues[30], 3.5);
    QCOMPARE(workspace_->Design.PrototypeValues[17], 0.125);
    QCOMPARE(Plain(workspace_->Design.PrototypeValues[29]), Plain(butterworth_[29]));
  }

  // The caller's way: exec() waits until Continue closes the window.
  void execWaitsForContinue() {
    qelmor::Workspace workspace = qelmor::MakeStartupWorkspace();
    qelmor::DesignState& state = workspace.Design;
    state.ResponseType = "User Defined";
    state.TerminationRatio = 1;
    state.FilterOrder = 3;
    workspace.Circuit.ElementCount = 3;
    state.OrderParity = "ODD";
    state.HalfOrder = 1;
    ScriptedDialogs dialogs;
    qelmor::ButterworthPrototype(state, dialogs);
    dialogs.LeadingElementAnswers = {2};
    ModalScript script;
    script.OnNextNamed("UserDefFilt", [](QWidget* window) {
      QVERIFY(ChooseFromList(Child<QComboBox>(window, "FilterCombo"), QStringLiteral("Gaussian")));
      QTest::mouseClick(Child<QPushButton>(window, "close"), Qt::LeftButton);
    });
    UserDefFilt window(workspace, dialogs);
    QCOMPARE(window.exec(), int(QDialog::Accepted));
    QCOMPARE(script.Fault(), QString());
    QCOMPARE(state.PrototypeValues[1], 0.2624);
    QCOMPARE(state.PrototypeValues[2], 0.8167);
    QCOMPARE(state.PrototypeValues[3], 2.2262);
    QCOMPARE(state.LeadingElement, 2);
  }

 private:
  std::unique_ptr<qelmor::Workspace> workspace_;
  std::unique_ptr<ScriptedDialogs> dialogs_;
  QPointer<UserDefFilt> window_;
  std::array<double, qelmor::kPrototypeSlots> butterworth_{};
};

QTEST_MAIN(UserDefFiltTest)
#include "UserDefFiltTest.moc"
