// The version dialog, modeless; OK closes it.
#include "frmAbout.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>

#include "ProgramIcon.h"

namespace zuviver {

// Fills the three placeholders in order, major, minor then patch: with version numbers 1, 4 and 2
// the label ends in 1.4.2.
QString versionText() {
  return frmAbout::tr("ﾊﾞｰｼﾞｮﾝ %1.%2.%3")
      .arg(ZUVIVER_VERSION_MAJOR)
      .arg(ZUVIVER_VERSION_MINOR)
      .arg(ZUVIVER_VERSION_PATCH);
}

// Every widget is given the dialog as parent, so Qt deletes them with it; the initializers run in
// the header's declaration order, which this list follows.
frmAbout::frmAbout(QWidget* parent)
    : QDialog(parent),
      picIcon(new QLabel(this)),
      lblTitle(new QLabel(QString::fromUtf8(ProgramTitle), this)),
      lblVersion(new QLabel(versionText(), this)),
      lblDescription(
          new QLabel(tr("GUIで作成した図をLaTeXのpicture環境に変換するツールです。"), this)),
      cmdOK(new QPushButton(QStringLiteral("OK"), this)) {
  setWindowTitle(tr("バージョン情報"));
  setWindowIcon(programIcon());
  setModal(false);

  picIcon->setPixmap(programIcon().pixmap(48, 48));
  picIcon->setAlignment(Qt::AlignTop | Qt::AlignHCenter);
  QFont titleFont = lblTitle->font();
  titleFont.setBold(true);
  // Half again the default size, e.g. 10 points become 15.
  titleFont.setPointSizeF(titleFont.pointSizeF() * 1.5);
  lblTitle->setFont(titleFont);
  lblDescription->setWordWrap(true);
  // As the default button, OK answers the Enter key.
  cmdOK->setDefault(true);

  auto* layout = new QGridLayout(this);
  layout->setHorizontalSpacing(16);
  // The icon spans rows 0 to 2 of the first column, beside title, version and description; OK sits
  // alone on row 3 at the right.
  layout->addWidget(picIcon, 0, 0, 3, 1);
  layout->addWidget(lblTitle, 0, 1);
  layout->addWidget(lblVersion, 1, 1);
  layout->addWidget(lblDescription, 2, 1);
  layout->addWidget(cmdOK, 3, 1, Qt::AlignRight);
  setFixedWidth(360);

  connect(cmdOK, &QPushButton::clicked, this, &frmAbout::cmdOK_Click);
}

void frmAbout::cmdOK_Click() {
  close();
}

}  // namespace zuviver
