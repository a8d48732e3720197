// The file dialog: opens and saves figures and saves the TeX source, in the folder it remembers.
#pragma once

#include <QDialog>
#include <cstdint>
#include <string>

#include "WorkDir.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace zuviver {

class DirListBox;
class DriveListBox;
class FigureModel;
class FileListBox;

// What the dialog's OK asks of the main window. false: the operation failed and the client has
// already told the user; the dialog then stays open and Modified is left alone.
class FileDialogClient {
 public:
  virtual ~FileDialogClient() = default;
  virtual bool LoadFigure(const QString& path) = 0;
  // Reads a figure out of a TeX source, as an untitled figure, and does what figureOpened does
  // for a figure. A client that reads no TeX sources keeps this, which refuses.
  virtual bool LoadTexSource(const QString&) { return false; }
  virtual bool SaveFigure(const QString& path) = 0;
  virtual bool WriteTexFile(const QString& path) = 0;
  // Writes the typeset figure as a PDF. A client that makes no PDF keeps this, which refuses.
  virtual bool WritePdfFile(const QString&) { return false; }
  // After a successful Open: caption CurrentFileName + ".fig", palette shown, file menus on.
  virtual void figureOpened() = 0;
  // The file the figure in the editor was opened from or last saved to; empty when none.
  virtual QString figureFile() const { return {}; }
};

// Whether a file is opened as a TeX source rather than a figure: by its extension, .tex.
bool isTexSourceName(const QString& name);

class frmFIO : public QDialog {
  Q_OBJECT

 public:
  frmFIO(FigureModel& model, FileDialogClient& client, WorkDirPlaces places,
         QWidget* parent = nullptr);

  QLabel* lblFname;
  QLineEdit* txtFname;
  FileListBox* flsFlist;
  DirListBox* dirDlist;
  DriveListBox* drvDrive;
  QPushButton* cmdAllRight;
  QPushButton* cmdCancel;
  // For opening: which files the list shows, figures (*.fig) or TeX sources (*.tex).
  QLabel* lblKind;
  QComboBox* cmbKind;

  // The mode and kind the dialog shows and its OK carries out.
  int16_t Mode() const { return mode_; }
  int16_t FileKind() const { return kind_; }

  void Form_Load();
  // Takes FileDialogMode and FileDialogKind again and refills the name box and the pattern.
  void ReadMode();
  // A file command given while the dialog is open: its OK now serves client, as ReadMode says.
  void Reopen(FileDialogClient& client);
  void txtFname_Change();
  void flsFlist_Click();
  // A double click on a file chooses it and acts as 了解.
  void flsFlist_DblClick();
  void drvDrive_Change();
  void dirDlist_Change();
  void cmdAllRight_Click();
  void cmdCancel_Click();
  void cmbKind_Click();

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void placeControls();
  // Shows folder path in the lists, as a typed folder name asks.
  void openFolder(const QString& path);
  bool acceptName(const QString& name, const QString& path);
  // Whether path holds a figure that a TeX source must not replace: the figure being edited or
  // any file that reads as one.
  bool holdsFigure(const QString& path) const;
  void openFigure(const QString& path);
  void saveFile(const QString& path);

  FigureModel& model_;
  FileDialogClient* client_;
  WorkDirPlaces places_;
  int16_t mode_ = 0;
  int16_t kind_ = 0;
  std::string proposedName_;  // the name as the dialog was shown or last told its mode
};

// Shows the file dialog for FileDialogMode and FileDialogKind. When it is already open for the
// same kind of file it is brought to the front and takes the mode again, so OK does what it
// shows; one open for the other kind is closed first, so that a name typed for a figure is never
// taken for the TeX source or the other way round.
frmFIO* ShowFileDialog(FigureModel& model, FileDialogClient& client, QWidget* parent,
                       const WorkDirPlaces& places = WorkDirPlaces::standard());

// Closes a file dialog that is open, so that it cannot act for a figure it was not opened for.
void CloseFileDialog();

}  // namespace zuviver
