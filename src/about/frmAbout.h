// The version dialog: the program's icon, title, version and what the program is for.
#pragma once

#include <QDialog>

class QLabel;
class QPushButton;

namespace zuviver {

// The program's name as its windows and message boxes show it.
inline constexpr const char* ProgramTitle = "Zuviver";

// "ﾊﾞｰｼﾞｮﾝ " and major.minor.revision of this build.
QString versionText();

class frmAbout : public QDialog {
  Q_OBJECT

 public:
  explicit frmAbout(QWidget* parent = nullptr);

  QLabel* picIcon;
  QLabel* lblTitle;
  QLabel* lblVersion;
  QLabel* lblDescription;
  QPushButton* cmdOK;

 private:
  void cmdOK_Click();
};

}  // namespace zuviver
