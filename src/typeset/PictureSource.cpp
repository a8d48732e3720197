// The converter's own output with the settings a lone picture needs, the figure's own put back.
#include "PictureSource.h"

#include <utility>

#include "TexSource.h"

namespace zuviver {

// Any value of encoding other than 1 counts as Shift_JIS. For example, class None with encoding 1
// gives PlatexUtf8.
TexEngine engineFor(int16_t documentClass, int16_t encoding) {
  if (documentClass == TexClass::Uplatex) return TexEngine::Uplatex;
  return encoding == 1 ? TexEngine::PlatexUtf8 : TexEngine::PlatexSjis;
}

namespace {

// The conversion settings of a lone picture for the length of one conversion.
class PictureSettings {
 public:
  // Saves the four settings, then sets them for a lone picture. Both Uplatex and PlatexUtf8 get
  // encoding 1.
  PictureSettings(FigureModel& model, TexEngine engine, bool tight)
      : model_(model),
        saved_{model.DocumentClass, model.FigureStyle, model.TexEncoding, model.TexTight} {
    model.DocumentClass = TexClass::None;
    model.FigureStyle = 0;
    model.TexEncoding = engine == TexEngine::PlatexSjis ? 0 : 1;
    model.TexTight = tight;
  }
  // Puts the saved settings back when the object goes, on failure and exceptions as well, which
  // leaves the model as it was.
  ~PictureSettings() {
    model_.DocumentClass = saved_.documentClass;
    model_.FigureStyle = saved_.figureStyle;
    model_.TexEncoding = saved_.encoding;
    model_.TexTight = saved_.tight;
  }
  // Not copyable, so the settings are put back exactly once.
  PictureSettings(const PictureSettings&) = delete;
  PictureSettings& operator=(const PictureSettings&) = delete;

 private:
  FigureModel& model_;
  struct {
    int16_t documentClass, figureStyle, encoding;
    bool tight;
  } saved_;
};

}  // namespace

Result<std::string> pictureSource(FigureModel& model, const TextMeasure& measure, TexEngine engine,
                                  bool tight, std::vector<char32_t>& unmappable) {
  // Lives until the function returns, so MakeTexFile converts with the lone-picture settings.
  const PictureSettings settings(model, engine, tight);
  std::string source;
  const Status made = MakeTexFile(
      model, measure, [&source](std::string_view bytes) { source += bytes; }, unmappable);
  if (!made) return Result<std::string>::failure(made.error());
  return Result<std::string>::success(std::move(source));
}

}  // namespace zuviver
