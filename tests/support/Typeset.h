// Typesetting a TeX source with the engines that read the converter's output, to see what they
// make of it: pLaTeX reading Shift_JIS, pLaTeX reading UTF-8, and upLaTeX.
#pragma once

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

struct TypesetEngine {
  const char* name;
  const char* program;
  QStringList options;
};

inline const TypesetEngine PlatexSjis{"platex -kanji=sjis", "platex", {"-kanji=sjis"}};
inline const TypesetEngine PlatexUtf8{"platex", "platex", {}};  // reads UTF-8 unless told
inline const TypesetEngine Uplatex{"uplatex", "uplatex", {}};

struct TypesetRun {
  bool ran = false;  // false when the engine is not installed
  int exitCode = -1;
  QString log;  // the terminal output: errors, warnings and overfull boxes
};

// Typesets the file at path in its own folder, stopping at the first error.
inline TypesetRun typeset(const TypesetEngine& engine, const QString& path) {
  TypesetRun run;
  const QString program = QStandardPaths::findExecutable(engine.program);
  if (program.isEmpty()) return run;
  const QFileInfo file(path);
  QProcess p;
  p.setWorkingDirectory(file.absolutePath());
  p.start(program, engine.options +
                       QStringList{"-halt-on-error", "-interaction=nonstopmode", file.fileName()});
  if (!p.waitForFinished(120000)) return run;
  run.ran = true;
  run.exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
  run.log = QString::fromUtf8(p.readAllStandardOutput());
  return run;
}
