// A folder of its own for the files one test makes, removed with all it holds afterwards.
#pragma once

#include <cstddef>
#include <filesystem>
#include <string>

namespace zz::test {

class ScratchDir {
 public:
  ScratchDir();
  ~ScratchDir();
  ScratchDir(const ScratchDir&) = delete;
  ScratchDir& operator=(const ScratchDir&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Each gives the path of the file it made in the folder.
  std::string Write(const std::string& name, const std::string& contents) const;
  // The first `bytes` bytes of the source file (all of it when shorter).
  std::string Truncated(const std::string& source, std::size_t bytes, const std::string& name) const;

 private:
  std::filesystem::path path_;
};

}  // namespace zz::test
