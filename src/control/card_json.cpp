/*
 * Turns the title state and its tables into JSON, and reads a PATCH body into a CardChange. A
 * FieldReader checks one object's fields in turn and keeps only the first error. Once an error is
 * set, its later reads find nothing and do nothing, so a body is checked completely or refused
 * with one message. Table sizes are counted at compile time from the state's arrays.
 */
#include "control/card_json.h"

#include <limits>
#include <tuple>

#include "control/json_body.h"
#include "control/typed_text.h"

namespace zz {

const std::array<const char*, 6> kFaceNames = {
    "Arial", "Arial Black", "Courier New", "Courier New Bold", "Times New Roman", "Times New Roman Bold",
};

namespace {

using Json = nlohmann::json;

template <std::size_t N>
Json Triplets(const std::array<int32_t, N>& palette) {
  Json triplets = Json::array();
  // Each entry becomes [r, g, b] from its first three values. A trailing run shorter than one
  // entry is dropped.
  for (std::size_t i = 0; i + kPaletteEntrySize <= N; i += kPaletteEntrySize) {
    triplets.push_back({palette[i], palette[i + 1], palette[i + 2]});
  }
  return triplets;
}

template <typename Table>
constexpr int32_t EntriesOf(std::size_t entrySize) {
  // The entry count is the array's length divided by the entry size, fixed at compile time.
  return static_cast<int32_t>(std::tuple_size_v<Table> / entrySize);
}
constexpr int32_t kColours = EntriesOf<decltype(TitleState::textPalette)>(kPaletteEntrySize);
constexpr int32_t kBackgrounds = EntriesOf<decltype(TitleState::backgroundPalette)>(kPaletteEntrySize);
constexpr int32_t kSizes = EntriesOf<decltype(TitleState::fontSizes)>(1);
constexpr int32_t kFaces = EntriesOf<decltype(TitleState::fontFaces)>(1);

// Reads the fields of one JSON object, stopping at the first that is wrong.
class FieldReader {
 public:
  FieldReader(const Json& object, std::string prefix) : object_(object), prefix_(std::move(prefix)) {}

  const std::string& error() const { return error_; }
  bool failed() const { return !error_.empty(); }

  // Any member not in `known` is refused.
  template <std::size_t N>
  void OnlyKnown(const std::array<const char*, N>& known) {
    // Every member is checked, but only the first unknown one is reported.
    for (const auto& [name, value] : object_.items()) {
      bool found = false;
      for (const char* k : known) found = found || name == k;
      if (!found && !failed()) error_ = Name(name) + ": is not a field of the card";
    }
  }

  // A whole number from first to last: a position takes the whole signed 32-bit range, an
  // index its table's entries.
  void Integer(const char* name, int64_t first, int64_t last, std::optional<int32_t>& out, bool table) {
    const Json* value = Find(name);
    if (value == nullptr) return;
    int64_t number = 0;
    if (value->is_number_unsigned()) {
      const uint64_t u = value->get<uint64_t>();
      // An unsigned value above last becomes last + 1. It then fails the range check below instead
      // of wrapping when cast to a signed number.
      number = u > static_cast<uint64_t>(last) ? last + 1 : static_cast<int64_t>(u);
    } else if (value->is_number_integer()) {
      // Floating-point values, even 2.0, are not integers here and fall through to the refusal.
      number = value->get<int64_t>();
    } else {
      Fail(name, "must be a whole number");
      return;
    }
    if (number < first || number > last) {
      if (table) {
        Fail(name, value->dump() + " is not an entry of its table (" + std::to_string(first) + ".." +
                       std::to_string(last) + ")");
      } else {
        Fail(name, value->dump() + " is out of range");
      }
      return;
    }
    out = static_cast<int32_t>(number);
  }

  void Index(const char* name, int32_t entries, std::optional<int32_t>& out) {
    // A table of 6 entries accepts 0..5; a value of 6 is refused naming that range.
    Integer(name, 0, entries - 1, out, true);
  }

  void Position(const char* name, std::optional<int32_t>& out) {
    Integer(name, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), out, false);
  }

  void Boolean(const char* name, std::optional<bool>& out) {
    const Json* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_boolean()) {
      Fail(name, "must be true or false");
      return;
    }
    out = value->get<bool>();
  }

  void Text(const char* name, std::optional<std::u16string>& out) {
    const Json* value = Find(name);
    if (value == nullptr) return;
    if (!value->is_string()) {
      Fail(name, "must be a string");
      return;
    }
    std::string why;
    // ReadTypedText gives no value and a reason when the text cannot be typed; that reason becomes
    // the field's error.
    out = ReadTypedText(value->get_ref<const std::string&>(), &why);
    if (!out) Fail(name, why);
  }

  // Present with the right type, its value unused.
  void Ignored(const char* name, bool (Json::*rightType)() const noexcept, const char* wanted) {
    const Json* value = Find(name);
    // A missing field passes; a present one must only have the right type.
    if (value != nullptr && !(value->*rightType)()) Fail(name, wanted);
  }

  std::string Name(const std::string& field) const { return prefix_ + field; }

 private:
  const Json* Find(const char* name) const {
    // After the first failure every lookup reports the field as absent, so later checks are
    // skipped.
    if (failed()) return nullptr;
    const auto it = object_.find(name);
    return it == object_.end() ? nullptr : &*it;
  }

  void Fail(const char* name, const std::string& why) {
    // Only the first failure is kept; later ones are dropped.
    if (!failed()) error_ = Name(name) + ": " + why;
  }

  const Json& object_;
  std::string prefix_;
  std::string error_;
};

constexpr std::array<const char*, 6> kCardFields = {"revision",   "splash", "layer",
                                                    "background", "help",   "layers"};
constexpr std::array<const char*, 6> kLayerFields = {"text", "x", "y", "colour", "size", "face"};

// Fills one layer's change and returns an empty string on success, or the first error prefixed
// with the layer's position, such as layers[1].
std::string ReadLayer(const Json& value, std::size_t index, LayerChange& layer) {
  const std::string prefix = "layers[" + std::to_string(index) + "]";
  if (!value.is_object()) return prefix + ": must be an object";
  FieldReader fields(value, prefix + ".");
  fields.OnlyKnown(kLayerFields);
  fields.Text("text", layer.text);
  fields.Position("x", layer.x);
  fields.Position("y", layer.y);
  fields.Index("colour", kColours, layer.colour);
  fields.Index("size", kSizes, layer.size);
  fields.Index("face", kFaces, layer.face);
  return fields.error();
}

}  // namespace

std::string CardJson(const TitleState& state, int64_t revision, bool splash) {
  Json layers = Json::array();
  for (std::size_t i = 0; i < static_cast<std::size_t>(kLayerCount); ++i) {
    // Text is stored as UTF-16 in the state and written out as UTF-8.
    layers.push_back({{"text", Utf8Of(state.layerText[i])},
                      {"x", state.layerX[i]},
                      {"y", state.layerY[i]},
                      {"colour", state.layerColourIndex[i]},
                      {"size", state.layerSizeIndex[i]},
                      {"face", state.layerFaceIndex[i]}});
  }
  // help is written as a JSON boolean from the state's integer flag.
  const Json card = {{"revision", revision},         {"splash", splash},
                     {"layer", state.currentLayer},  {"background", state.backgroundIndex},
                     {"help", state.helpShown != 0}, {"layers", std::move(layers)}};
  return card.dump();
}

std::string TablesJson(const TitleState& tables) {
  const Json json = {{"colours", Triplets(tables.textPalette)},
                     {"backgrounds", Triplets(tables.backgroundPalette)},
                     {"sizes", tables.fontSizes},
                     {"faces", kFaceNames}};
  return json.dump();
}

std::variant<CardChange, BodyError> ReadCardChange(std::string_view body) {
  const JsonBody json = ReadJsonBody(body);
  // A body that is not valid JSON is refused with the parser's message before any field is read.
  if (!json.error.empty()) return BodyError{json.error};
  if (!json.value.is_object()) return BodyError{"the card must be a JSON object"};
  CardChange change;
  FieldReader fields(json.value, "");
  fields.OnlyKnown(kCardFields);
  fields.Ignored("revision", &Json::is_number_integer, "must be a whole number");
  fields.Ignored("splash", &Json::is_boolean, "must be true or false");
  // The current layer is an index into the card's layers, 0..kLayerCount-1.
  fields.Index("layer", kLayerCount, change.layer);
  fields.Index("background", kBackgrounds, change.background);
  fields.Boolean("help", change.help);
  // Top-level errors end the read before any layer is looked at.
  if (fields.failed()) return BodyError{fields.error()};
  const auto layers = json.value.find("layers");
  if (layers == json.value.end()) return change;
  if (!layers->is_array()) return BodyError{"layers: must be an array"};
  // More entries than layers are refused. Fewer leave the remaining layers empty and so unchanged.
  if (layers->size() > static_cast<std::size_t>(kLayerCount)) {
    return BodyError{"layers: the card has " + std::to_string(kLayerCount) + " layers"};
  }
  for (std::size_t i = 0; i < layers->size(); ++i) {
    // The change is filled in place but discarded on the first layer error, so nothing of a faulty
    // body is returned.
    const std::string error = ReadLayer((*layers)[i], i, change.layers[i]);
    if (!error.empty()) return BodyError{error};
  }
  return change;
}

}  // namespace zz
