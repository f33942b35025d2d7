#include "e2e/harness/private_faces.h"

#include <filesystem>
#include <fstream>

namespace zz::e2e {

namespace fs = std::filesystem;

namespace {

constexpr const char* kSystemFaces = "/usr/share/fonts/truetype/liberation2/";
// The system's rules that take a face's metric-compatible stand-in for it (Liberation Serif for
// Times New Roman), as a desktop's configuration has them: without them fontconfig answers with
// whichever face comes first.
constexpr const char* kMetricAliases = "/etc/fonts/conf.d/30-metric-aliases.conf";

}  // namespace

PrivateFaces::PrivateFaces(std::initializer_list<const char*> files) : folder_("zizezed-faces") {
  fs::create_directory(faces());
  for (const char* name : files) fs::copy_file(std::string(kSystemFaces) + name, Face(name));
  std::ofstream(configuration()) << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"fonts.dtd\">\n"
                                 << "<fontconfig><dir>" << faces() << "</dir><cachedir>" << folder_.path()
                                 << "/cache</cachedir><include ignore_missing=\"yes\">" << kMetricAliases
                                 << "</include></fontconfig>\n";
}

void PrivateFaces::Replace(const std::string& file, const std::string& contents) const {
  const std::string next = faces() + "/next";
  std::ofstream(next, std::ios::binary) << contents;
  fs::rename(next, Face(file));
}

}  // namespace zz::e2e
