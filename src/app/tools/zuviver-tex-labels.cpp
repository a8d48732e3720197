// The label font measurement of zuviver-tex, in a module of its own: Qt's GUI layer takes longer
// to load than most figures take to convert, and only figures with texts need it.
#include <QGuiApplication>
#include <cstdio>
#include <optional>
#include <string>

#include "LabelFont.h"

namespace {

// Qt's own chatter (no runtime folder, font cache notes) is not the user's business here.
void onlySeriousQtMessages(QtMsgType type, const QMessageLogContext&, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) {
    std::fprintf(stderr, "zuviver-tex: %s\n", message.toLocal8Bit().constData());
  }
}

// Chooses Qt's platform without a display, and quiets Qt, before the GUI layer starts.
int& offscreen(int& argc) {
  qInstallMessageHandler(onlySeriousQtMessages);
  qputenv("QT_QPA_PLATFORM", "offscreen");
  return argc;
}

// Qt's GUI layer and the measure in the label font.
class LabelMeasure final : public zuviver::TextMeasure {
 public:
  LabelMeasure(int& argc, char** argv) : gui_(offscreen(argc), argv) {
    zuviver::registerLabelFont();
    measure_.emplace();
  }
  double TextWidth(const std::string& text) const override { return measure_->TextWidth(text); }
  double TextHeight(const std::string& text) const override { return measure_->TextHeight(text); }

 private:
  QGuiApplication gui_;
  std::optional<zuviver::LabelTextMeasure> measure_;  // made once the font is registered
};

}  // namespace

// The measure for zuviver-tex; argc must outlive it. Deleting it ends Qt's GUI layer.
extern "C" Q_DECL_EXPORT zuviver::TextMeasure* zuviverTexLabelMeasure(int* argc, char** argv) {
  return new LabelMeasure(*argc, argv);
}
