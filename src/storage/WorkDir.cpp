// Reading and writing the working-folder file.
#include "WorkDir.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <cctype>
#include <optional>

#include <unistd.h>

#include "Cp932.h"
#include "FigureModel.h"
#include "SafeFile.h"

namespace zuviver {

namespace {
// The marker for no remembered folder; usableWorkDir treats it like a folder that has gone.
constexpr const char* EmptyWorkDir = "empty";

// A folder's name is one short line; more than this is no working-folder file.
constexpr qint64 LongestLine = 64 * 1024;

// Gives nullopt for a missing, non-regular or unopenable file; otherwise the first line, read up
// to LongestLine, is decoded from code page 932.
std::optional<std::string> firstLine(const QString& path) {
  // A pipe or a device in the file's place would hold start-up up or never end.
  if (!QFileInfo(path).isFile()) return std::nullopt;
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return std::nullopt;
  QByteArray line = file.readLine(LongestLine);
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  return decodeCp932(line);
}

bool isFolder(const QString& dir) {
  // A relative name is refused, so it is never resolved against the process's current folder.
  return QDir::isAbsolutePath(dir) && QFileInfo(dir).isDir();
}
}  // namespace

WorkDirPlaces WorkDirPlaces::standard() {
  const QString programDir = QCoreApplication::applicationDirPath();
  return {programDir, QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation),
          isUsersOwnFolder(programDir, ::geteuid())};
}

bool isUsersOwnFolder(const QString& dir, uint uid) {
  const QFileInfo info(dir);
  // Through links: /bin is often /usr/bin.
  const QString path = info.canonicalFilePath();
  // canonicalFilePath is empty when the folder does not exist.
  if (path.isEmpty() || !info.isDir() || info.ownerId() != uid) return false;
  // The group is optional, so "/" itself matches, as do "/usr/local/bin" and "/lib64";
  // "/home/u/build" does not.
  static const QRegularExpression systemFolder(
      QStringLiteral("^/(usr|opt|bin|sbin|lib[^/]*|snap|app)?(/|$)"));
  return !systemFolder.match(path).hasMatch();
}

void ReadWorkDir(FigureModel& model, const QString& name, const WorkDirPlaces& places) {
  model.WorkDir = EmptyWorkDir;
  // The configuration folder is read first, so a file there wins over one beside the program.
  for (const QString& dir : {places.configDir, places.programDir}) {
    if (dir.isEmpty()) continue;
    if (auto line = firstLine(QDir(dir).filePath(name))) {
      model.WorkDir = std::move(*line);
      break;
    }
  }
  // A gone folder or the marker becomes the program's folder, and the stored path is cleaned.
  model.WorkDir = usableWorkDir(model, places).toStdString();
}

QString WriteWorkDir(const FigureModel& model, const QString& name, const WorkDirPlaces& places) {
  QByteArray content = encodeCp932(model.WorkDir).bytes;
  content.append("\r\n");

  // Once the file has moved to the configuration folder it stays there, where reading looks first.
  const QString configFile =
      places.configDir.isEmpty() ? QString() : QDir(places.configDir).filePath(name);
  const bool inConfig = !configFile.isEmpty() && QFileInfo::exists(configFile);
  // The program folder is tried only when no configuration file exists yet and the folder is the
  // user's own; if that write fails, the configuration folder is tried.
  if (!inConfig && places.programDirIsOwn && !places.programDir.isEmpty()) {
    const QString programFile = QDir(places.programDir).filePath(name);
    if (writeFileSafely(programFile, content)) return programFile;
  }
  if (configFile.isEmpty() || !QDir().mkpath(places.configDir)) return {};
  return writeFileSafely(configFile, content) ? configFile : QString();
}

QString usableWorkDir(const FigureModel& model, const WorkDirPlaces& places) {
  const QString dir = QString::fromStdString(model.WorkDir);
  // The marker is tested first, so a folder that happens to be named "empty" is never taken.
  if (model.WorkDir != EmptyWorkDir && isFolder(dir)) return QDir::cleanPath(dir);
  return QDir::cleanPath(places.programDir);
}

std::string StripExtension(const std::string& name) {
  // Without a dot, find returns npos and the whole name comes back; "a.b.fig" gives "a".
  return name.substr(0, name.find('.'));
}

std::string stripFileKind(const std::string& name) {
  // Too short to hold ".fig"; the tail is lowered, so "Plan.FIG" gives "Plan" while "x.fig.bak"
  // stays as it is.
  if (name.size() < 4) return name;
  std::string tail = name.substr(name.size() - 4);
  for (char& c : tail) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return tail == ".fig" || tail == ".tex" ? name.substr(0, name.size() - 4) : name;
}

}  // namespace zuviver
