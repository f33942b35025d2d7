// Scratch places in the temporary folder ($TMPDIR, else /tmp): a file that lives as long as the
// object, where a child's output is caught, and private folders for servers and homes.
#pragma once

#include <string>
#include <vector>

namespace zz::e2e {

class TempFile {
 public:
  explicit TempFile(const std::string& stem);
  ~TempFile();
  TempFile(const TempFile&) = delete;
  TempFile& operator=(const TempFile&) = delete;

  int descriptor() const { return descriptor_; }
  const std::string& path() const { return path_; }
  std::string Contents() const;

 private:
  std::string path_;
  int descriptor_ = -1;
};

// Makes a new folder that only this user may enter (libwayland insists on that for its runtime
// folder) and returns its path; the caller removes it.
std::string MakePrivateFolder(const std::string& stem);

// A private folder that lives as long as the object (a home or runtime folder of a test's own),
// removed with all it holds.
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem) : path_(MakePrivateFolder(stem)) {}
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Writes a file of the folder; returns its path.
  std::string Write(const std::string& name, const std::string& contents) const;
  // Every file and folder in it, by path below it.
  std::vector<std::string> Entries() const;

 private:
  std::string path_;
};

}  // namespace zz::e2e
