// The program's faces from a fontconfig configuration of the test's own: a private folder holding
// copies of some of the system's Liberation faces and nothing else, so that the others are
// missing, and the system's rules for metric-compatible stand-ins. The program finds it through
// FONTCONFIG_FILE.
#pragma once

#include <initializer_list>
#include <string>

#include "e2e/harness/child_process.h"
#include "e2e/harness/temp_file.h"

namespace zz::e2e {

class PrivateFaces {
 public:
  // Copies of these files of the system's Liberation faces (such as "LiberationSans-Bold.ttf").
  explicit PrivateFaces(std::initializer_list<const char*> files);

  std::string configuration() const { return folder_.path() + "/fonts.conf"; }
  // The program's environment for these faces alone.
  Environment environment() const { return {{"FONTCONFIG_FILE", configuration()}}; }
  // The copy of one of the files.
  std::string Face(const std::string& file) const { return faces() + "/" + file; }
  // Replaced as an update replaces a file: written beside it, then renamed over it.
  void Replace(const std::string& file, const std::string& contents) const;

 private:
  std::string faces() const { return folder_.path() + "/faces"; }
  TempFolder folder_;
};

}  // namespace zz::e2e
