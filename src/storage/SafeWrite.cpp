// Safe writes over POSIX: a temporary file beside the target, written, synced, closed and renamed
// over it, each step checked.
#include "SafeWrite.h"

#include "Language.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace zuviver {

namespace {

WriteFaults& faults() {
  static WriteFaults current;
  return current;
}

// The error a test makes the step fail with; 0 when it runs as it would.
StepFault faultAt(WriteStep step) {
  return faults() ? faults()(step) : StepFault{};
}

// Data smaller than this waits in the buffer; the converter hands over many small pieces.
constexpr size_t BufferBytes = size_t(64) << 10;

std::string folderOf(const std::string& path) {
  const size_t slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : path.substr(0, slash);
}

mode_t creationMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

}  // namespace

WriteFaults setWriteFaults(WriteFaults next) {
  WriteFaults previous = std::move(faults());
  faults() = std::move(next);
  return previous;
}

std::string describeSystemError(int error) {
  static constexpr struct {
    int error;
    const char* words;
  } Words[] = {{ENOSPC, "ディスクに空きがありません"},
               {EDQUOT, "ディスクの使用量の上限を超えます"},
               {EEXIST, "同じ名前のファイルがあります"},
               {EACCES, "書き込む権限がありません"},
               {EPERM, "書き込む権限がありません"},
               {EROFS, "読み取り専用のファイルシステムです"},
               {ENAMETOOLONG, "名前が長すぎます"},
               {ENOENT, "フォルダまたはファイルがありません"},
               {ENOTDIR, "フォルダでないものがパスの途中にあります"},
               {EISDIR, "フォルダです"},
               {EIO, "入出力エラーです"},
               {EFBIG, "ファイルが大きすぎます"}};
  const std::string system = std::strerror(error);
  // The system's words are English already.
  if (englishMessages()) return system;
  for (const auto& w : Words) {
    if (w.error == error) return std::string(w.words) + ": " + system;
  }
  return system;
}

SafeFileWriter::SafeFileWriter(std::string path) : path_(std::move(path)), target_(path_) {}

SafeFileWriter::~SafeFileWriter() {
  discard();
}

Status SafeFileWriter::open() {
  // A link stays a link: the file it points to is the one replaced.
  struct stat link {};
  if (::lstat(path_.c_str(), &link) == 0 && S_ISLNK(link.st_mode)) {
    if (char* resolved = ::realpath(path_.c_str(), nullptr)) {
      target_ = resolved;
      std::free(resolved);
    }
  }
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) {
    error_ = path_ + localized(": 書き込めません (通常のファイルではありません)",
                               ": cannot write (not a regular file)");
    return Status::failure(*error_);
  }

  // A short name of its own, so that a target name at the file system's limit still leaves room.
  std::string temp = folderOf(target_) + "/.zuviver-XXXXXX";
  if (const StepFault fault = faultAt(WriteStep::Open); fault.error) {
    fail(fault.error);
    return Status::failure(*error_);
  }
  fd_ = ::mkostemp(temp.data(), O_CLOEXEC);
  if (fd_ < 0) {
    fail(errno);
    return Status::failure(*error_);
  }
  temp_ = std::move(temp);
  // The new file keeps the old one's permissions and owner, or gets a new file's.
  if (exists) {
    ::fchmod(fd_, old.st_mode & 07777);
    if (old.st_uid != ::geteuid() || old.st_gid != ::getegid()) {
      [[maybe_unused]] const int owned = ::fchown(fd_, old.st_uid, old.st_gid);
    }
  } else {
    ::fchmod(fd_, creationMode());
  }
  return Status::success();
}

void SafeFileWriter::write(std::string_view bytes) {
  if (error_) return;
  if (fd_ < 0) {
    fail(EBADF);
    return;
  }
  if (buffer_.size() + bytes.size() <= BufferBytes) {
    buffer_.append(bytes);
    return;
  }
  if (!buffer_.empty()) {
    if (!writeOut(buffer_.data(), buffer_.size(), WriteStep::Write)) return;
    buffer_.clear();
  }
  if (bytes.size() >= BufferBytes) {
    writeOut(bytes.data(), bytes.size(), WriteStep::Write);
  } else {
    buffer_.assign(bytes);
  }
}

bool SafeFileWriter::writeOut(const char* data, size_t size, WriteStep step) {
  while (size > 0) {
    const StepFault fault = faultAt(step);
    if (fault.error) return fail(fault.error);
    const ssize_t written = ::write(fd_, data, std::min(size, fault.shortTo));
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return fail(errno);
    if (written == 0) return fail(EIO);
    data += written;
    size -= static_cast<size_t>(written);
  }
  return true;
}

Status SafeFileWriter::commit() {
  if (!error_ && fd_ < 0) fail(EBADF);
  if (!error_ && writeOut(buffer_.data(), buffer_.size(), WriteStep::Flush)) {
    buffer_.clear();
    const StepFault syncFault = faultAt(WriteStep::Sync);
    if (syncFault.error || ::fsync(fd_) != 0) {
      fail(syncFault.error ? syncFault.error : errno);
    } else {
      const StepFault closeFault = faultAt(WriteStep::Close);
      const int closed = ::close(fd_);
      fd_ = -1;
      if (closeFault.error || closed != 0) {
        fail(closeFault.error ? closeFault.error : errno);
      } else {
        const StepFault renameFault = faultAt(WriteStep::Rename);
        if (renameFault.error || !moveInPlace()) {
          fail(renameFault.error ? renameFault.error : errno);
        } else {
          temp_.clear();
        }
      }
    }
  }
  if (error_) {
    discard();
    return Status::failure(*error_);
  }
  // The new name reaches the disk with its folder; where a file system cannot sync a folder the
  // file is in place all the same.
  const int folder = ::open(folderOf(target_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder >= 0) {
    ::fsync(folder);
    ::close(folder);
  }
  return Status::success();
}

bool SafeFileWriter::moveInPlace() {
  if (!keepExisting_) return ::rename(temp_.c_str(), target_.c_str()) == 0;
  if (::renameat2(AT_FDCWD, temp_.c_str(), AT_FDCWD, target_.c_str(), RENAME_NOREPLACE) == 0)
    return true;
  // A file system without the flag: a second name refuses a file that is there just as well.
  if (errno != EINVAL && errno != ENOSYS) return false;
  if (::link(temp_.c_str(), target_.c_str()) != 0) return false;
  ::unlink(temp_.c_str());
  return true;
}

bool SafeFileWriter::fail(int error) {
  if (!error_) {
    error_ = path_ + localized(": 書き込めません (", ": cannot write (") +
             describeSystemError(error) + ")";
  }
  discard();
  return false;
}

void SafeFileWriter::discard() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
  if (!temp_.empty()) ::unlink(temp_.c_str());
  temp_.clear();
  buffer_.clear();
}

Status writeFileAtomically(const std::string& path, std::string_view bytes) {
  SafeFileWriter writer(path);
  if (Status opened = writer.open(); !opened) return opened;
  writer.write(bytes);
  return writer.commit();
}

std::optional<FileStamp> fileStampOf(const std::string& path) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0) return std::nullopt;
  return FileStamp{info.st_dev, info.st_ino, info.st_size,
                   int64_t(info.st_mtim.tv_sec) * 1000000000 + info.st_mtim.tv_nsec};
}

}  // namespace zuviver
