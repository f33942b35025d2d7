#include "control/json_body.h"

#include <vector>

namespace zz {
namespace {

using Json = nlohmann::json;

// Follows the parser into the document, so that an error can say where it happened.
class PathTracker {
 public:
  bool Follow(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        levels_.push_back({false, {}, 0});
        break;
      case Json::parse_event_t::array_start:
        levels_.push_back({true, {}, 0});
        break;
      case Json::parse_event_t::key:
        levels_.back().key = parsed.get<std::string>();
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        levels_.pop_back();
        ElementDone();
        break;
      case Json::parse_event_t::value:
        ElementDone();
        break;
    }
    return true;
  }

  std::string Path() const {
    std::string path;
    for (const Level& level : levels_) {
      if (level.array) {
        // Appended piece by piece: GCC 12 at -O3 takes "[" + std::string for an overlapping copy
        // (-Wrestrict) that cannot happen.
        path += '[';
        path += std::to_string(level.count);
        path += ']';
      } else if (!level.key.empty()) {
        path += (path.empty() ? "" : ".") + level.key;
      }
    }
    return path;
  }

 private:
  struct Level {
    bool array;
    std::string key;    // in an object: the member being read
    std::size_t count;  // in an array: the elements read so far, the index of the one being read
  };

  void ElementDone() {
    if (levels_.empty()) return;
    Level& parent = levels_.back();
    if (parent.array) {
      ++parent.count;
    } else {
      parent.key.clear();
    }
  }

  std::vector<Level> levels_;
};

// The card's and the list's bodies nest four deep. The parser builds every level it reads, and a
// body of a megabyte of "[" would cost the card a hundred times that in memory on each thread.
constexpr int kMaxDepth = 16;

struct TooDeep {};

bool IsTextError(const std::string& what) {
  return what.find("UTF-8") != std::string::npos || what.find("surrogate") != std::string::npos;
}

}  // namespace

JsonBody ReadJsonBody(std::string_view body) {
  PathTracker tracker;
  JsonBody read;
  try {
    read.value = Json::parse(body, [&tracker](int depth, Json::parse_event_t event, Json& parsed) {
      const bool opens =
          event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
      if (opens && depth >= kMaxDepth) throw TooDeep{};
      return tracker.Follow(event, parsed);
    });
  } catch (const TooDeep&) {
    read.error = "the body is nested deeper than " + std::to_string(kMaxDepth) + " levels";
  } catch (const Json::parse_error& error) {
    const std::string path = tracker.Path();
    if (IsTextError(error.what())) {
      read.error = (path.empty() ? std::string("text") : path) + ": is not valid UTF-8";
    } else {
      read.error = path.empty() ? "malformed JSON" : "malformed JSON in " + path;
    }
  }
  return read;
}

}  // namespace zz
