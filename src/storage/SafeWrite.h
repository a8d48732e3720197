// Writing a file so that a failure never damages the file that was there: the bytes go to a
// temporary file beside it, which replaces it only after a complete write that reached the disk.
// Free of Qt, for the command-line converter as well as the editor.
#pragma once

#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "Result.h"

namespace zuviver {

// The steps of a safe write, in order. Write is a write of data while it comes, Flush the writing
// of what is still buffered when the file is committed.
enum class WriteStep { Open, Write, Flush, Sync, Close, Rename };

// What a step does under test: fail with an error number, or (for a write) write at most
// shortTo bytes, as a file system that has just filled up does.
struct StepFault {
  int error = 0;
  size_t shortTo = SIZE_MAX;
};

// While set, every step asks it first. For tests; returns the previous one.
using WriteFaults = std::function<StepFault(WriteStep)>;
WriteFaults setWriteFaults(WriteFaults faults);

// "ディスクに空きがありません: No space left on device": the system's words for an error number,
// after the program's own where it has them.
std::string describeSystemError(int error);

// A file written whole or not at all. Nothing touches the disk before open(); the destructor of a
// writer that was not committed removes its temporary file and leaves the old one as it was.
class SafeFileWriter {
 public:
  explicit SafeFileWriter(std::string path);
  ~SafeFileWriter();
  SafeFileWriter(const SafeFileWriter&) = delete;
  SafeFileWriter& operator=(const SafeFileWriter&) = delete;

  // Creates the temporary file in the target's folder. Refuses a target that exists and is no
  // regular file (a folder, a device, a pipe). A link is followed: the file it names is replaced.
  Status open();
  // commit() then refuses to replace a file that exists by then, however it came there.
  void keepExisting() { keepExisting_ = true; }
  // Buffers or writes the bytes; a failure is kept for commit() and later writes do nothing.
  void write(std::string_view bytes);
  // Writes what is buffered, syncs, closes and renames over the target. On failure the target is
  // as it was, the temporary file is gone and the error names the path and the cause.
  Status commit();

 private:
  bool writeOut(const char* data, size_t size, WriteStep step);
  // Renames the temporary file over the target, or beside no file when keepExisting.
  bool moveInPlace();
  bool fail(int error);
  void discard();

  std::string path_;    // as given, for messages
  std::string target_;  // the file replaced: path_ with a link followed
  std::string temp_;
  int fd_ = -1;
  std::string buffer_;
  std::optional<std::string> error_;
  bool keepExisting_ = false;
};

// Writes bytes to path through a SafeFileWriter.
Status writeFileAtomically(const std::string& path, std::string_view bytes);

// What identifies a file's contents on disk without reading it: which file, its size and the time
// it was last written. Empty when there is no file.
struct FileStamp {
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNs = 0;
  bool operator==(const FileStamp&) const = default;
};
std::optional<FileStamp> fileStampOf(const std::string& path);

}  // namespace zuviver
