/*
 * Creates scratch files and folders under $TMPDIR, or under /tmp when that variable is unset or
 * empty. Each name is a stem followed by six X's, which mkostemp or mkdtemp replace with a unique
 * suffix. TempFile keeps an open descriptor and closes and unlinks its file when destroyed.
 * TempFolder owns a folder made by MakePrivateFolder and removes it with everything inside.
 */
#include "e2e/harness/temp_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace zz::e2e {

namespace {

// A name in the temporary folder for mkostemp or mkdtemp to complete.
std::string Pattern(const std::string& stem) {
  const char* folder = std::getenv("TMPDIR");
  return std::string(folder != nullptr && *folder != '\0' ? folder : "/tmp") + "/" + stem + "-XXXXXX";
}

}  // namespace

TempFile::TempFile(const std::string& stem) : path_(Pattern(stem)) {
  // path_.data() is writable, so mkostemp fills in the X's in place. O_CLOEXEC keeps the
  // descriptor out of any program started later by exec.
  descriptor_ = mkostemp(path_.data(), O_CLOEXEC);
  if (descriptor_ < 0) throw std::runtime_error("mkstemp " + path_ + ": " + std::strerror(errno));
}

TempFile::~TempFile() {
  close(descriptor_);
  unlink(path_.c_str());
}

std::string TempFile::Contents() const {
  std::ifstream in(path_, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string MakePrivateFolder(const std::string& stem) {
  std::string path = Pattern(stem);
  // mkdtemp creates the folder with mode 0700, which gives the owner-only access that the header
  // relies on.
  if (mkdtemp(path.data()) == nullptr)
    throw std::runtime_error("mkdtemp " + path + ": " + std::strerror(errno));
  return path;
}

TempFolder::~TempFolder() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing when removal fails.
  std::filesystem::remove_all(path_, ignored);
}

std::string TempFolder::Write(const std::string& name, const std::string& contents) const {
  const std::string file = path_ + "/" + name;
  // The temporary stream is flushed and closed at the end of this statement, so the file is
  // complete once the path is returned.
  std::ofstream(file, std::ios::binary) << contents;
  return file;
}

std::vector<std::string> TempFolder::Entries() const {
  std::vector<std::string> entries;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(path_))
    entries.push_back(std::filesystem::relative(entry.path(), path_).string());
  return entries;
}

}  // namespace zz::e2e
