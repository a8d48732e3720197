// The conversion dialog. Width and caption take effect as they are typed; the class and the
// style only when the conversion runs.
#include "frmStyle.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <utility>

#include "ConversionChoices.h"
#include "DialogTwips.h"
#include "MessageBox.h"
#include "TexSource.h"
#include "WidthText.h"
#include "frmTex.h"

namespace zuviver {

FigureSettings figureSettingsOf(const FigureModel& model) {
  return {model.FigureStyle, model.FigureWidthMm, model.Caption};
}

void applyFigureSettings(FigureModel& model, const FigureSettings& settings) {
  model.FigureStyle = settings.FigureStyle;
  model.FigureWidthMm = settings.FigureWidthMm;
  model.Caption = settings.Caption;
}

frmStyle::frmStyle(FigureModel& model, const TextMeasure& measure,
                   std::function<void()> openFileDialog, QWidget* parent,
                   FigureSettingsChanged settingsChanged)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Label1(placeTwips(new QLabel(tr("文書クラス"), this), 240, 360, 1635, 330)),
      frmPreamble(placeTwips(new QFrame(this), 2040, 120, 5295, 735)),
      OptClassLatex2e(placeTwips(new QRadioButton(QStringLiteral("LaTex2e"), frmPreamble), 120, 120,
                                 1335, 495)),
      OptClassLatex(placeTwips(new QRadioButton(QStringLiteral("LaTex209"), frmPreamble), 1680, 120,
                               1455, 495)),
      OptClassNone(
          placeTwips(new QRadioButton(tr("なし"), frmPreamble), 3360, 120, 1455, 495)),
      OptClassUplatex(placeTwips(new QRadioButton(QStringLiteral("upLaTeX"), frmPreamble), 120, 585,
                                 1335, 435)),
      lblStyle(placeTwips(new QLabel(tr("スタイル"), this), 210, 1200, 1275, 330)),
      cmbFigStyle(placeTwips(new QComboBox(this), 2040, 1200, 2220, 390)),
      lblFWidth(placeTwips(new QLabel(tr("図の幅(mm)"), this), 240, 1920, 1485, 330)),
      txtFigWidth(placeTwips(new QLineEdit(this), 2040, 1800, 960, 405)),
      lblComment(
          placeTwips(new QLabel(tr("キャプション"), this), 240, 2520, 1590, 330)),
      txtCaption(placeTwips(new QLineEdit(this), 2040, 2400, 3480, 435)),
      lblEncoding(placeTwips(new QLabel(tr("文字コード"), this), 240, 3060, 1590, 330)),
      cmbEncoding(placeTwips(new QComboBox(this), 2040, 3000, 1800, 390)),
      chkTight(
          placeTwips(new QCheckBox(tr("余白を詰める"), this), 4080, 3000, 3360, 390)),
      cmdConvert(
          placeTwips(new QPushButton(tr("変換実行"), this), 4440, 3600, 1425, 435)),
      cmdCancel(
          placeTwips(new QPushButton(tr("取り消し"), this), 6120, 3600, 1305, 435)),
      model_(model),
      measure_(measure),
      openFileDialog_(std::move(openFileDialog)),
      settingsChanged_(std::move(settingsChanged)) {
  static uint64_t sessions = 0;
  session_ = ++sessions;
  setAttribute(Qt::WA_DeleteOnClose);
  setWindowTitle(tr("図の設定"));
  setFixedSize(twipsSize(7695, 4305));
  setFont(systemDialogFont());
  frmPreamble->setFrameShape(QFrame::NoFrame);
  // Room for upLaTeX below the first row of classes.
  frmPreamble->resize(frmPreamble->width(), twipsSize(0, 1035).height());
  cmbEncoding->addItem(QStringLiteral("Shift_JIS"));
  cmbEncoding->addItem(QStringLiteral("UTF-8"));
  // The user may type a style; a text that names no item counts as the bare picture.
  cmbFigStyle->setEditable(true);
  cmbFigStyle->setInsertPolicy(QComboBox::NoInsert);
  txtCaption->setMaxLength(FigureStringChars);

  connect(txtFigWidth, &QLineEdit::textChanged, this, &frmStyle::txtFigWidth_Change);
  connect(txtCaption, &QLineEdit::textChanged, this, &frmStyle::txtCaption_Change);
  connect(OptClassUplatex, &QRadioButton::toggled, this, &frmStyle::OptClassUplatex_Toggled);
  connect(cmdConvert, &QPushButton::clicked, this, &frmStyle::cmdConvert_Click);
  connect(cmdCancel, &QPushButton::clicked, this, &frmStyle::cmdCancel_Click);
  Form_Load();
  loading_ = false;
}

void frmStyle::Form_Load() {
  cmbFigStyle->addItem(tr("Figure環境"));
  cmbFigStyle->insertItem(0, tr("Picture環境"));
  const int16_t style = model_.FigureStyle;
  cmbFigStyle->setCurrentIndex(style >= 0 && style < cmbFigStyle->count() ? style : -1);
  txtFigWidth->setText(widthText(model_.FigureWidthMm));
  txtCaption->setText(QString::fromStdString(model_.Caption));
  // Both boxes show the beginning of their text.
  txtFigWidth->setCursorPosition(0);
  txtCaption->setCursorPosition(0);
  // The encoding and upLaTeX are the program's own settings, as last converted; the other
  // classes open as LaTeX2e.
  const ConversionChoices choices = loadConversionChoices();
  cmbEncoding->setCurrentIndex(choices.utf8 ? 1 : 0);
  (choices.uplatex ? OptClassUplatex : OptClassLatex2e)->setChecked(true);
  chkTight->setChecked(choices.tight);
  // Showing the width is no change of the user's, though its digits may round it.
  reported_ = figureSettingsOf(model_);
}

void frmStyle::reportSettings() {
  if (loading_) return;
  const FigureSettings now = figureSettingsOf(model_);
  if (now == reported_) return;
  const FigureSettings before = std::exchange(reported_, now);
  if (settingsChanged_) settingsChanged_(session_, before);
}

void frmStyle::txtFigWidth_Change() {
  model_.FigureWidthMm = widthValue(txtFigWidth->text());
  reportSettings();
}

void frmStyle::txtCaption_Change() {
  model_.Caption = txtCaption->text().toStdString();
  reportSettings();
}

int frmStyle::cmbFigStyleListIndex() const {
  return comboListIndex(*cmbFigStyle);
}

int16_t frmStyle::selectedDocumentClass() const {
  if (OptClassLatex2e->isChecked()) return TexClass::Latex2e;
  if (OptClassLatex->isChecked()) return TexClass::Latex209;
  if (OptClassUplatex->isChecked()) return TexClass::Uplatex;
  return TexClass::None;
}

// upLaTeX reads UTF-8 alone: the encoding shows it and cannot be changed while the class is
// chosen, and comes back when another class is.
void frmStyle::OptClassUplatex_Toggled(bool on) {
  if (on) {
    encodingChosen_ = cmbEncoding->currentIndex();
    cmbEncoding->setCurrentIndex(1);
  } else {
    cmbEncoding->setCurrentIndex(encodingChosen_);
  }
  cmbEncoding->setEnabled(!on);
}

void frmStyle::cmdConvert_Click() {
  model_.DocumentClass = selectedDocumentClass();
  if (model_.elementCount() == 0) return;
  // A width that makes no picture, or a mirrored one, is refused; the dialog keeps the text.
  if (!usableFigureWidth(widthValue(txtFigWidth->text()))) {
    MsgBox(tr("図の幅は 0 より大きく %1 以下の数で指定してください（mm 単位）。")
               .arg(MaxFigureWidthMm),
           MsgButtons::OK, {}, this);
    txtFigWidth->setFocus();
    return;
  }
  model_.FigureStyle = static_cast<int16_t>(cmbFigStyleListIndex());
  model_.TexEncoding = static_cast<int16_t>(cmbEncoding->currentIndex() == 1 ? 1 : 0);
  model_.TexTight = chkTight->isChecked();
  reportSettings();
  // A figure without width cannot be scaled: say so and leave the dialog open.
  const Status made = MakeTexSource(model_, measure_);
  if (!made) {
    MsgBox(QString::fromStdString(made.error()), MsgButtons::OK, {}, this);
    return;
  }
  const bool uplatex = model_.DocumentClass == TexClass::Uplatex;
  saveConversionChoices({uplatex ? encodingChosen_ == 1 : cmbEncoding->currentIndex() == 1, uplatex,
                         model_.TexTight});
  ShowTexWindow(model_, openFileDialog_, parentWidget());
  close();
}

void frmStyle::cmdCancel_Click() {
  close();
}

frmStyle* findStyleDialog(const FigureModel& model) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    auto* dialog = qobject_cast<frmStyle*>(window);
    if (dialog && dialog->isVisible() && &dialog->model() == &model) return dialog;
  }
  return nullptr;
}

}  // namespace zuviver
