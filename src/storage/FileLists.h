// The drive, folder and file lists of the file dialog.
#pragma once

#include <QComboBox>
#include <QListWidget>
#include <QString>

namespace zuviver {

// The drives: on this system the mounted volumes, by their root folders.
class DriveListBox : public QComboBox {
  Q_OBJECT

 public:
  explicit DriveListBox(QWidget* parent = nullptr);

  QString Drive() const { return currentData().toString(); }
  // Selects the volume that holds path, without a change event.
  void showDriveOf(const QString& path);
};

// The shown folder's ancestors, then its subfolders; a double click or Enter opens one.
class DirListBox : public QListWidget {
  Q_OBJECT

 public:
  // Starts at the process's current folder, as a new folder list does.
  explicit DirListBox(QWidget* parent = nullptr);

  QString Path() const { return path_; }
  // Lists path; Change follows when the path is not the one shown before.
  void setPath(const QString& path);

  // Whether a folder can be entered and listed.
  static bool canShow(const QString& path);

  // The full path of a row.
  QString List(int row) const;

 signals:
  void Change();
  // A folder was chosen that cannot be entered; the list stays where it was.
  void refused(const QString& path);

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  void open(QListWidgetItem* item);
  void fill();

  QString path_;
};

// The files of a folder that match a pattern ("*.fig"; several joined by ";").
class FileListBox : public QListWidget {
  Q_OBJECT

 public:
  explicit FileListBox(QWidget* parent = nullptr);

  QString Path() const { return path_; }
  void setPath(const QString& path);
  QString Pattern() const { return pattern_; }
  void setPattern(const QString& pattern);
  // Reads the folder again.
  void refresh();

  QString List(int row) const { return item(row)->text(); }
  int ListCount() const { return count(); }

 private:
  QString path_;
  QString pattern_ = QStringLiteral("*.*");
};

}  // namespace zuviver
