// The tool palette and what picking a tool sets.
#include "frmTool.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMouseEvent>
#include <algorithm>

#include "DialogTwips.h"
#include "FigureModel.h"
#include "Geometry.h"
#include "ToolFeedback.h"
#include "ToolIcons.h"
#include "frmMain.h"

namespace zuviver {

namespace {

constexpr int ButtonTwips = 420;

struct ToolRow {
  const char* tip;
  int16_t tool;
  const char* caption;
};

const std::array<ToolRow, 7> ToolRows = {{
    {"図形要素を選択して編集可能にします", Kind::Select, "選択"},
    {"直線を描きます", Kind::Line, "線"},
    {"ベクトルを描きます", Kind::Vector, "ベクトル"},
    {"円を描きます", Kind::Circle, "円"},
    {"塗りつぶした円を描きます", Kind::Circle, "円盤"},
    {"枠のない文字列を描きます", Kind::Text, "テキスト"},
    {"枠つきの文字列を描きます", Kind::Box, "ボックス"},
}};

}  // namespace

frmTool::frmTool(FigureModel& model, frmMain& main)
    : QWidget(&main, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                         Qt::MSWindowsFixedSizeDialogHint),
      model_(model),
      main_(main) {
  setAttribute(Qt::WA_DeleteOnClose);
  QPalette white = palette();
  white.setColor(QPalette::Window, Qt::white);
  setPalette(white);
  setAutoFillBackground(true);

  const int side = twipsToPixels(ButtonTwips);
  for (int i = 0; i < static_cast<int>(picTool.size()); ++i) {
    QLabel* button = new QLabel(this);
    button->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    button->setLineWidth(1);
    button->setGeometry(i * side, 0, side, side);
    const QColor background = button->palette().color(QPalette::Base);
    button->setPixmap(toolIcon(i, side - 2 * button->frameWidth(), background));
    button->setToolTip(QString::fromUtf8(ToolRows[i].tip));
    button->installEventFilter(this);
    picTool[i] = button;
  }
  setFixedSize(side * static_cast<int>(picTool.size()), side);
  move(twipsToPixels(3840), twipsToPixels(615));
  Form_Load();
}

void frmTool::Form_Load() {
  setWindowTitle(QStringLiteral("Zerod Edodedo Rizud"));
  main_.mnuToolShow->setChecked(true);
  model_.CurrentTool = Kind::None;
}

void frmTool::Form_Unload() {
  main_.mnuToolShow->setChecked(false);
}

void frmTool::picTool_Click(int Index) {
  if (Index < 0 || Index >= static_cast<int>(ToolRows.size())) return;
  ResetToolFeedback(main_, model_.FeedbackTool);
  const ToolRow& row = ToolRows[Index];
  model_.CurrentTool = row.tool;
  switch (Index) {
    case 1:
      model_.LineToolState = 1;
      break;
    case 2:
      model_.VectorToolState = 1;
      break;
    case 3:
      model_.CircleKind = 1;
      model_.CircleToolState = 1;
      model_.CircleRadius = MinOf(400, static_cast<float>(model_.CircleRadius));
      break;
    case 4:
      model_.CircleKind = 0;
      model_.CircleToolState = 1;
      model_.CircleRadius = MinOf(140, static_cast<float>(model_.CircleRadius));
      break;
    case 5:
      model_.TextToolState = 1;
      break;
    case 6:
      model_.BoxToolState = 1;
      break;
    default:
      break;
  }
  setWindowTitle(QString::fromUtf8(row.caption));
  model_.FeedbackTool = row.tool;
}

void frmTool::closeEvent(QCloseEvent* event) {
  Form_Unload();
  event->accept();
  emit unloaded();
}

bool frmTool::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::MouseButtonRelease) {
    const auto* mouse = static_cast<QMouseEvent*>(event);
    auto* button = qobject_cast<QLabel*>(watched);
    const auto found = std::find(picTool.begin(), picTool.end(), button);
    if (found != picTool.end() && mouse->button() == Qt::LeftButton &&
        button->rect().contains(mouse->position().toPoint())) {
      picTool_Click(static_cast<int>(found - picTool.begin()));
      return true;
    }
  }
  return QWidget::eventFilter(watched, event);
}

}  // namespace zuviver
