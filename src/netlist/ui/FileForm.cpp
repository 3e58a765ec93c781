#include "netlist/ui/FileForm.h"

#include <QAbstractFileIconProvider>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHeaderView>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QSortFilterProxyModel>
#include <QStorageInfo>
#include <QStringList>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>
#include <string>

#include "model/ui/WidgetNames.h"
#include "netlist/FileChooser.h"

namespace {

using qelmor::Named;

// Both lists are this tall, so they line up side by side.
constexpr int kListHeight = 200;

QString PathText(const std::filesystem::path& path) {
  return QString::fromStdString(path.string());
}

// A path too long for the label shows its end, where the current directory's name is; the
// label's text stays the whole path.
class PathLabel final : public QLabel {
 public:
  using QLabel::QLabel;

  QSize sizeHint() const override { return {0, QLabel::sizeHint().height()}; }
  QSize minimumSizeHint() const override { return {0, QLabel::minimumSizeHint().height()}; }

 protected:
  void paintEvent(QPaintEvent* /*event*/) override {
    QPainter painter(this);
    const QRect room = contentsRect();
    const QString shown = fontMetrics().elidedText(text(), Qt::ElideLeft, room.width());
    style()->drawItemText(&painter, room, Qt::AlignLeft | Qt::AlignVCenter, palette(), isEnabled(),
                          shown, foregroundRole());
  }
};

// Icons and type names from the kind of entry alone. The usual providers read a file's first
// bytes to find its type, and reading a special file can block for good (/proc/kmsg does);
// the lists call this from their gatherer thread, so the icons are made beforehand.
class PlainIcons final : public QAbstractFileIconProvider {
 public:
  explicit PlainIcons(const QStyle* style)
      : folder_(style->standardIcon(QStyle::SP_DirIcon)),
        file_(style->standardIcon(QStyle::SP_FileIcon)),
        drive_(style->standardIcon(QStyle::SP_DriveHDIcon)) {}

  QIcon icon(IconType type) const override {
    switch (type) {
      case Computer:
      case Drive:
      case Network:
        return drive_;
      case Desktop:
      case Trashcan:
      case Folder:
        return folder_;
      case File:
        return file_;
    }
    return file_;
  }
  QIcon icon(const QFileInfo& info) const override {
    if (info.isRoot()) return drive_;
    return info.isDir() ? folder_ : file_;
  }
  QString type(const QFileInfo& info) const override {
    return info.isDir() ? QStringLiteral("Folder") : QStringLiteral("File");
  }

 private:
  QIcon folder_;
  QIcon file_;
  QIcon drive_;
};

}  // namespace

// The files of the listed directory that match the file list's pattern, by the dialog's own
// matching rule; the directories on the way down to it pass, so the list can stand in it.
class FileForm::PatternFilter final : public QSortFilterProxyModel {
 public:
  using QSortFilterProxyModel::QSortFilterProxyModel;

  void SetDirectory(const QString& directory) {
    directory_ = directory;
    invalidateFilter();
  }
  void SetPattern(const std::string& pattern) {
    pattern_ = pattern;
    invalidateFilter();
  }

 protected:
  bool filterAcceptsRow(int row, const QModelIndex& parent) const override {
    const auto* files = static_cast<const QFileSystemModel*>(sourceModel());
    if (files->filePath(parent) != directory_) return true;
    const QModelIndex index = files->index(row, 0, parent);
    return !files->isDir(index) &&
           qelmor::MatchesPattern(files->fileName(index).toStdString(), pattern_);
  }

 private:
  QString directory_;
  std::string pattern_;
};

FileForm::FileForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::CustomizeWindowHint |
                          Qt::WindowTitleHint | Qt::WindowCloseButtonHint) {
  setObjectName(QStringLiteral("FileForm"));
  setModal(true);

  TXT_TextBox = Named(new QLineEdit(this), "TXT_TextBox");
  BuildLists();
  LAB_CurrentDir = Named(new PathLabel(QStringLiteral("---"), this), "LAB_CurrentDir");
  DRV_Drives = Named(new QComboBox(this), "DRV_Drives");
  // Long mount points must not widen the dialog.
  DRV_Drives->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
  DRV_Drives->setMinimumContentsLength(12);
  PatternCombo = Named(new QComboBox(this), "PatternCombo");
  PatternCombo->setEditable(false);
  for (const qelmor::PatternEntry& entry : qelmor::kPatternEntries) {
    PatternCombo->addItem(QString::fromStdString(std::string(entry.Caption)));
  }

  const auto label = [this](const char* caption, const char* name, QWidget* buddy) {
    auto* shown = Named(new QLabel(QString::fromLatin1(caption), this), name);
    shown->setBuddy(buddy);
    return shown;
  };
  Label1 = label("File &Name:", "Label1", TXT_TextBox);
  Label2 = label("&Directories:", "Label2", DIR_Dirs);
  Label3 = label("Dri&ves:", "Label3", DRV_Drives);
  Label4 = label("File &Pattern", "Label4", PatternCombo);

  BTN_Ok = Named(new QPushButton(QStringLiteral("OK"), this), "BTN_Ok");
  BTN_Ok->setDefault(true);
  BTN_Cancel = Named(new QPushButton(QStringLiteral("Cancel"), this), "BTN_Cancel");
  auto* buttons = new QVBoxLayout;
  for (QPushButton* button : {BTN_Ok, BTN_Cancel}) {
    button->setMinimumWidth(90);
    buttons->addWidget(button);
  }
  buttons->addStretch();

  auto* grid = new QGridLayout(this);
  grid->setSizeConstraint(QLayout::SetFixedSize);
  grid->setHorizontalSpacing(12);
  grid->addWidget(Label1, 0, 0);
  grid->addWidget(TXT_TextBox, 1, 0);
  grid->addWidget(FIL_Files, 2, 0);
  grid->addWidget(Label4, 3, 0);
  grid->addWidget(PatternCombo, 4, 0);
  grid->addWidget(Label2, 0, 1);
  grid->addWidget(LAB_CurrentDir, 1, 1);
  grid->addWidget(DIR_Dirs, 2, 1);
  grid->addWidget(Label3, 3, 1);
  grid->addWidget(DRV_Drives, 4, 1);
  grid->addLayout(buttons, 1, 2, 2, 1);

  setTabOrder(TXT_TextBox, FIL_Files);
  setTabOrder(FIL_Files, PatternCombo);
  setTabOrder(PatternCombo, DIR_Dirs);
  setTabOrder(DIR_Dirs, DRV_Drives);
  setTabOrder(DRV_Drives, BTN_Ok);
  setTabOrder(BTN_Ok, BTN_Cancel);

  ConnectHandlers();
}

FileForm::~FileForm() {
  // The models ask the icon provider until they are gone, so they go first.
  delete filesFilter_;
  delete filesModel_;
  delete dirsModel_;
}

void FileForm::BuildLists() {
  icons_ = std::make_unique<PlainIcons>(style());
  filesModel_ = new QFileSystemModel(this);
  filesModel_->setIconProvider(icons_.get());
  filesModel_->setFilter(QDir::Files);
  // Both lists in name order, as the user looks names up.
  filesModel_->sort(0, Qt::AscendingOrder);
  filesFilter_ = new PatternFilter(this);
  filesFilter_->setSourceModel(filesModel_);
  FIL_Files = Named(new QListView(this), "FIL_Files");
  FIL_Files->setModel(filesFilter_);
  FIL_Files->setEditTriggers(QAbstractItemView::NoEditTriggers);
  FIL_Files->setMinimumWidth(190);
  FIL_Files->setFixedHeight(kListHeight);

  dirsModel_ = new QFileSystemModel(this);
  dirsModel_->setIconProvider(icons_.get());
  dirsModel_->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot | QDir::Drives);
  // The tree starts at the top of the file system; rooted anywhere lower, the model leaves the
  // levels above unsorted.
  dirsModel_->setRootPath(QDir::rootPath());
  DIR_Dirs = Named(new QTreeView(this), "DIR_Dirs");
  DIR_Dirs->setModel(dirsModel_);
  for (int column = 1; column < dirsModel_->columnCount(); ++column) {
    DIR_Dirs->hideColumn(column);
  }
  DIR_Dirs->setHeaderHidden(true);
  DIR_Dirs->setSortingEnabled(true);
  DIR_Dirs->sortByColumn(0, Qt::AscendingOrder);
  DIR_Dirs->setSelectionMode(QAbstractItemView::SingleSelection);
  DIR_Dirs->setEditTriggers(QAbstractItemView::NoEditTriggers);
  // A double click opens the directory; the window then expands the way down to it.
  DIR_Dirs->setExpandsOnDoubleClick(false);
  DIR_Dirs->setMinimumWidth(230);
  DIR_Dirs->setFixedHeight(kListHeight);
}

void FileForm::ConnectHandlers() {
  connect(TXT_TextBox, &QLineEdit::textEdited, this, [this] {
    if (state_ != nullptr) qelmor::NameBoxEdited(*state_);
  });
  // A click, or moving the highlight with the keys, picks the directory OK opens.
  const auto highlighted = [this] {
    if (state_ != nullptr && !showingDirectory_) qelmor::DirectoryClicked(*state_);
  };
  connect(DIR_Dirs, &QTreeView::clicked, this, highlighted);
  connect(DIR_Dirs->selectionModel(), &QItemSelectionModel::currentChanged, this, highlighted);
  connect(DIR_Dirs, &QTreeView::doubleClicked, this, &FileForm::DirectoryOpened);
  // The highlighted directory stays in sight while the list fills in and sorts itself.
  const auto keepInSight = [this] {
    DIR_Dirs->scrollTo(DIR_Dirs->currentIndex(), QAbstractItemView::PositionAtCenter);
  };
  connect(dirsModel_, &QFileSystemModel::directoryLoaded, this, keepInSight);
  connect(dirsModel_, &QFileSystemModel::layoutChanged, this, keepInSight);
  connect(DRV_Drives, &QComboBox::activated, this, &FileForm::DriveChosen);
  connect(PatternCombo, &QComboBox::activated, this, &FileForm::PatternChosen);
  connect(BTN_Ok, &QPushButton::clicked, this, &FileForm::OkClicked);
  connect(BTN_Cancel, &QPushButton::clicked, this, &FileForm::CancelClicked);
}

void FileForm::ShowModal(qelmor::FileDialogState& state, qelmor::Dialogs& dialogs) {
  state_ = &state;
  dialogs_ = &dialogs;
  qelmor::OpenFileDialog(state);
  ShowDrives();
  ShowState();
  TXT_TextBox->setFocus(Qt::OtherFocusReason);
  exec();
  state_ = nullptr;
  dialogs_ = nullptr;
}

void FileForm::ShowState() {
  setWindowTitle(QString::fromStdString(state_->DialogMode));
  TXT_TextBox->setText(QString::fromStdString(state_->NameBox));
  FIL_Files->setEnabled(state_->FileListEnabled);
  ShowPattern();
  ShowDirectory();
}

void FileForm::ShowDrives() {
  QStringList roots;
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // Only volumes whose root is a directory to list; a file mounted on its own is none.
    if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
      roots << volume.rootPath();
    }
  }
  roots.sort();
  roots.removeDuplicates();
  DRV_Drives->clear();
  DRV_Drives->addItems(roots);
}

void FileForm::ShowPattern() {
  PatternCombo->setCurrentIndex(PatternCombo->findText(QString::fromStdString(state_->PatternBox)));
  filesFilter_->SetPattern(state_->FilePattern);
  TXT_TextBox->selectAll();
}

void FileForm::ShowDirectory() {
  const QString directory = PathText(state_->Directory);

  showingDirectory_ = true;
  DIR_Dirs->collapseAll();
  const QModelIndex current = dirsModel_->index(directory);
  for (QModelIndex step = current; step.isValid(); step = step.parent()) DIR_Dirs->expand(step);
  DIR_Dirs->setCurrentIndex(current);
  DIR_Dirs->scrollTo(current, QAbstractItemView::PositionAtCenter);
  showingDirectory_ = false;
  LAB_CurrentDir->setText(directory);

  const QModelIndex listed = filesModel_->setRootPath(directory);
  filesFilter_->SetDirectory(directory);
  FIL_Files->setRootIndex(filesFilter_->mapFromSource(listed));

  const int drive = DRV_Drives->findText(QStorageInfo(directory).rootPath());
  if (drive >= 0) DRV_Drives->setCurrentIndex(drive);
  TXT_TextBox->selectAll();
}

std::filesystem::path FileForm::HighlightedDirectory() const {
  const QModelIndex highlighted = DIR_Dirs->currentIndex();
  if (!highlighted.isValid()) return state_->Directory;
  return std::filesystem::path(dirsModel_->filePath(highlighted).toStdString());
}

void FileForm::DirectoryOpened(const QModelIndex& index) {
  if (state_ == nullptr || !index.isValid()) return;
  qelmor::DirectoryChanged(*state_, dirsModel_->filePath(index).toStdString());
  ShowDirectory();
}

void FileForm::DriveChosen(int index) {
  if (state_ == nullptr || index < 0) return;
  qelmor::DirectoryChanged(*state_, DRV_Drives->itemText(index).toStdString());
  ShowDirectory();
}

void FileForm::PatternChosen(int index) {
  if (state_ == nullptr || index < 0) return;
  qelmor::PatternEntryChosen(*state_, PatternCombo->itemText(index).toStdString());
  ShowPattern();
}

void FileForm::OkClicked() {
  if (state_ == nullptr) return;
  const bool accepted = qelmor::FileDialogOk(*state_, TXT_TextBox->text().toStdString(),
                                             HighlightedDirectory(), *dialogs_);
  TXT_TextBox->setText(QString::fromStdString(state_->NameBox));
  ShowPattern();
  ShowDirectory();
  if (accepted) hide();
}

void FileForm::CancelClicked() {
  TXT_TextBox->setFocus(Qt::OtherFocusReason);
  if (state_ != nullptr) qelmor::FileDialogCancel(*state_);
  hide();
}

void FileForm::reject() {
  CancelClicked();
}

void FileForm::closeEvent(QCloseEvent* event) {
  if (!isVisible()) {
    event->accept();
    return;
  }
  event->ignore();
  if (state_ != nullptr) qelmor::FileDialogCancel(*state_);
  hide();
}
