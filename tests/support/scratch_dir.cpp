/*
 * Gives each test its own folder under the system temp directory, named with a random number.
 * Write and Truncated put files there and return their paths. The destructor removes the folder
 * recursively.
 */
#include "support/scratch_dir.h"

#include <fstream>
#include <random>
#include <vector>

namespace zz::test {

namespace fs = std::filesystem;

ScratchDir::ScratchDir()
    : path_(fs::temp_directory_path() / ("zz-scratch-" + std::to_string(std::random_device()()))) {
  fs::create_directories(path_);
}

ScratchDir::~ScratchDir() {
  std::error_code ignored;
  // The error_code overload keeps the destructor from throwing.
  fs::remove_all(path_, ignored);
}

std::string ScratchDir::Write(const std::string& name, const std::string& contents) const {
  const fs::path file = path_ / name;
  std::ofstream(file, std::ios::binary) << contents;
  return file.string();
}

std::string ScratchDir::Truncated(const std::string& source, std::size_t bytes,
                                  const std::string& name) const {
  std::ifstream in(source, std::ios::binary);
  std::vector<char> data(bytes);
  in.read(data.data(), static_cast<std::streamsize>(bytes));
  // gcount is the number of bytes actually read. A shorter source therefore yields only its own
  // bytes, and a source that cannot be opened yields an empty file.
  return Write(name, std::string(data.data(), static_cast<std::size_t>(in.gcount())));
}

}  // namespace zz::test
