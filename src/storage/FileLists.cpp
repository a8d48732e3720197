// Drive, folder and file lists over QStorageInfo and QDir.
#include "FileLists.h"

#include <QDir>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStorageInfo>
#include <QStyle>
#include <algorithm>

namespace zuviver {

namespace {
// The item data role holding each row's full path, while the row's text shows only an indented
// name.
constexpr int PathRole = Qt::UserRole;

// When QStorageInfo cannot resolve the volume, for example for a path that does not exist, the
// filesystem root is used instead.
QString rootOf(const QString& path) {
  const QStorageInfo volume(path);
  return volume.isValid() ? volume.rootPath() : QDir::rootPath();
}
}  // namespace

DriveListBox::DriveListBox(QWidget* parent) : QComboBox(parent) {
  // The filesystem root is always listed, even if no mounted volume reports it; removeDuplicates
  // drops it when a volume has it too.
  QStringList roots{QDir::rootPath()};
  for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
    // A bind-mounted file is a volume too, but no drive to browse.
    if (volume.isValid() && volume.isReady() && QFileInfo(volume.rootPath()).isDir()) {
      roots.append(volume.rootPath());
    }
  }
  roots.removeDuplicates();
  std::sort(roots.begin(), roots.end());
  // The shown text uses native separators, but the item data keeps the Qt form, which findData in
  // showDriveOf compares against.
  for (const QString& root : roots) addItem(QDir::toNativeSeparators(root), root);
}

void DriveListBox::showDriveOf(const QString& path) {
  const QString root = rootOf(path);
  int index = findData(root);
  // A volume mounted after the list was built is appended, so the combo box can still show it.
  if (index < 0) {
    addItem(QDir::toNativeSeparators(root), root);
    index = count() - 1;
  }
  const QSignalBlocker quiet(this);
  setCurrentIndex(index);
}

DirListBox::DirListBox(QWidget* parent) : QListWidget(parent), path_(QDir::currentPath()) {
  connect(this, &QListWidget::itemActivated, this, &DirListBox::open);
}

bool DirListBox::canShow(const QString& path) {
  const QFileInfo info(path);
  return info.isDir() && info.isReadable() && info.isExecutable();
}

void DirListBox::setPath(const QString& path) {
  const QString clean = QDir::cleanPath(QDir(path).absolutePath());
  // The cleaned absolute path is compared, so "/home/a/" after "/home/a" refills the list without
  // emitting Change.
  const bool changed = clean != path_;
  path_ = clean;
  fill();
  if (changed) emit Change();
}

QString DirListBox::List(int row) const {
  // Returns the stored path, not the row's text, which carries indentation and only the last name.
  return item(row)->data(PathRole).toString();
}

void DirListBox::keyPressEvent(QKeyEvent* event) {
  // Enter opens the folder here; it must not reach the dialog's default button.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
    open(currentItem());
    event->accept();
    return;
  }
  QListWidget::keyPressEvent(event);
}

void DirListBox::open(QListWidgetItem* item) {
  const QString path = item->data(PathRole).toString();
  // Checked here, so a folder lacking read or execute permission never becomes path_.
  if (!canShow(path)) {
    emit refused(path);
    return;
  }
  setPath(path);
}

void DirListBox::fill() {
  clear();
  QStringList chain;
  // Walks up with cdUp, prepending each step, so the chain runs root first: "/home/a" gives "/",
  // "/home", "/home/a". It stops at the root or when cdUp fails.
  for (QDir dir(path_);;) {
    chain.prepend(dir.absolutePath());
    if (dir.isRoot() || !dir.cdUp()) break;
  }
  const QIcon openIcon = style()->standardIcon(QStyle::SP_DirOpenIcon);
  const QIcon closedIcon = style()->standardIcon(QStyle::SP_DirClosedIcon);
  const auto add = [this](const QIcon& icon, const QString& path, int depth) {
    const QString name = QFileInfo(path).fileName();
    // Each depth indents by two spaces; the root has an empty fileName, so its native path is
    // shown instead.
    auto* row = new QListWidgetItem(
        icon, QString(depth * 2, u' ') + (name.isEmpty() ? QDir::toNativeSeparators(path) : name),
        this);
    row->setData(PathRole, path);
    return row;
  };
  for (int depth = 0; depth < chain.size(); ++depth) {
    QListWidgetItem* row = add(openIcon, chain[depth], depth);
    // The last entry of the chain, the shown folder itself, becomes the current row.
    if (depth == chain.size() - 1) setCurrentItem(row);
  }
  const QFileInfoList subfolders = QDir(path_).entryInfoList(
      QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  // Subfolders sit one level deeper than the shown folder, sorted case-insensitively in locale
  // order; without QDir::Hidden, hidden folders are left out.
  for (const QFileInfo& sub : subfolders) add(closedIcon, sub.absoluteFilePath(), chain.size());
}

FileListBox::FileListBox(QWidget* parent) : QListWidget(parent) {}

void FileListBox::setPath(const QString& path) {
  path_ = QDir::cleanPath(QDir(path).absolutePath());
  refresh();
}

void FileListBox::setPattern(const QString& pattern) {
  pattern_ = pattern;
  refresh();
}

void FileListBox::refresh() {
  clear();
  // Before any setPath, path_ is empty, and QDir("") would read the process's current folder, so
  // nothing is listed.
  if (path_.isEmpty()) return;
  const QStringList names =
      QDir(path_).entryList(pattern_.split(u';', Qt::SkipEmptyParts), QDir::Files,
                            QDir::Name | QDir::IgnoreCase | QDir::LocaleAware);
  addItems(names);
}

}  // namespace zuviver
