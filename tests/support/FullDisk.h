// A small file system of its own that tests fill up, to see how saving behaves on a full disk.
// Mounting needs root (as CI runs); elsewhere available() is false and the test skips.
#pragma once

#include <sys/mount.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

class FullDisk {
 public:
  // Mounts a 64 KiB tmpfs on a fresh folder; why() says why not when it cannot.
  FullDisk() {
    char folder[] = "/tmp/zuviver-full-XXXXXX";
    if (!::mkdtemp(folder)) {
      why_ = "no temporary folder";
      return;
    }
    path_ = folder;
    if (::geteuid() != 0) {
      why_ = "mounting a small file system needs root";
    } else if (::mount("tmpfs", folder, "tmpfs", 0, "size=64k") != 0) {
      why_ = std::string("cannot mount a tmpfs here: ") + std::strerror(errno);
    } else {
      mounted_ = true;
    }
  }
  ~FullDisk() {
    if (mounted_) ::umount2(path_.c_str(), MNT_DETACH);
    if (!path_.empty()) ::rmdir(path_.c_str());
  }
  FullDisk(const FullDisk&) = delete;
  FullDisk& operator=(const FullDisk&) = delete;

  bool available() const { return mounted_; }
  const std::string& why() const { return why_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

  // Fills what is left with one file, as `dd if=/dev/zero` would.
  void fill() const {
    std::ofstream filler(file("filler"), std::ios::binary);
    const std::string block(1024, '\0');
    for (int i = 0; i < 256 && filler.write(block.data(), block.size()); ++i) filler.flush();
  }

 private:
  std::string path_;
  std::string why_;
  bool mounted_ = false;
};
