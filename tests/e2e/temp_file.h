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

<<<<<<< HEAD
// A private folder that lives as long as the object, removed with all it holds.
=======
// A private folder that lives as long as the object (a home or runtime folder of a test's own),
// removed with all it holds.
>>>>>>> 4c147d0 (The session bus only where there is one: with neither a bus address nor the bus's socket in the runtime folder, libdbus's address is set to none before SDL starts, so no bus daemon is launched for the X display and nothing is written under the home folder; where there is a bus, the request to keep the screen on goes out under the program's name and the reason "A live title card is on air", not SDL's "My SDL application" and "Playing a game")
class TempFolder {
 public:
  explicit TempFolder(const std::string& stem) : path_(MakePrivateFolder(stem)) {}
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::string& path() const { return path_; }
<<<<<<< HEAD
=======
  // Writes a file of the folder; returns its path.
  std::string Write(const std::string& name, const std::string& contents) const;
  // Every file and folder in it, by path below it.
  std::vector<std::string> Entries() const;
>>>>>>> 4c147d0 (The session bus only where there is one: with neither a bus address nor the bus's socket in the runtime folder, libdbus's address is set to none before SDL starts, so no bus daemon is launched for the X display and nothing is written under the home folder; where there is a bus, the request to keep the screen on goes out under the program's name and the reason "A live title card is on air", not SDL's "My SDL application" and "Playing a game")

 private:
  std::string path_;
};

}  // namespace zz::e2e
