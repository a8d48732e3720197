// The remembered working folder ("mrvv1.pwd") and the file-name helper of the file dialog.
#pragma once

#include <QString>
#include <string>

namespace zuviver {

class FigureModel;

inline constexpr const char* WorkDirFileName = "mrvv1.pwd";

// Where the working-folder file may live: the program's own folder, or the user's configuration
// folder when the program's folder is not the user's own or cannot be written.
struct WorkDirPlaces {
  QString programDir;
  QString configDir;
  // False for a program installed in a system folder: the file is then written only in configDir.
  bool programDirIsOwn = true;

  // The running program's folder and its AppConfigLocation.
  static WorkDirPlaces standard();
};

// Whether dir is a folder of the user uid's own, where the program may keep its file beside
// itself (a build folder, a copy in the home folder): it must be owned by uid and lie outside the
// system's folders (/usr, /opt, /bin, /sbin, /lib*, /snap, /app), where root could write too.
bool isUsersOwnFolder(const QString& dir, uint uid);

// Reads WorkDir from the file named name, looking in the configuration folder first. "empty", a
// missing or unreadable file and a folder that no longer exists all give the program's folder.
void ReadWorkDir(FigureModel& model, const QString& name, const WorkDirPlaces& places);

// Writes WorkDir as one code page 932 line ended by CR LF. Returns the file written, or an
// empty string when no place could be written; never complains.
QString WriteWorkDir(const FigureModel& model, const QString& name, const WorkDirPlaces& places);

// The folder the dialog should show: WorkDir when it is an existing folder, else the program's.
QString usableWorkDir(const FigureModel& model, const WorkDirPlaces& places);

// The part of name before its first ".".
std::string StripExtension(const std::string& name);

// The name without a last extension .fig or .tex (in either case); other dots stay, so that
// "fig.v2.fig" is proposed again as itself.
std::string stripFileKind(const std::string& name);

}  // namespace zuviver
