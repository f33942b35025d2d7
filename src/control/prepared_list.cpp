/*
 * Keeps the prepared rows and which one is on air, renders them as JSON, and reads the two request
 * bodies that fill the list and pick a row. Both readers go through ReadJsonBody first, then check
 * the shape field by field and stop at the first fault, naming it by a path such as
 * rows[3].lines[1].
 */
#include "control/prepared_list.h"

#include "control/json_body.h"
#include "control/typed_text.h"

namespace zz {
namespace {

using Json = nlohmann::json;

std::string ReadRow(const Json& row, std::size_t index, PreparedRow& lines) {
  const std::string name = "rows[" + std::to_string(index) + "]";
  if (!row.is_object()) return name + ": must be an object";
  // Unknown fields are reported before a missing lines, so {"line": []} is refused as naming line,
  // not as lacking lines.
  for (const auto& [field, value] : row.items()) {
    if (field != "lines") return name + "." + field + ": is not a field of a row";
  }
  const auto found = row.find("lines");
  if (found == row.end()) return name + ".lines: is missing";
  // The lines array must have exactly as many entries as a PreparedRow holds, one text per layer.
  if (!found->is_array() || found->size() != lines.size()) {
    return name + ".lines: must be an array of " + std::to_string(lines.size()) + " texts";
  }
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::string lineName = name + ".lines[" + std::to_string(i) + "]";
    const Json& line = (*found)[i];
    if (!line.is_string()) return lineName + ": must be a string";
    std::string why;
    // ReadTypedText puts its reason in why when it refuses a text; the row may be left partly
    // filled, but ReadPreparedRows then discards all rows.
    auto text = ReadTypedText(line.get_ref<const std::string&>(), &why);
    if (!text) return lineName + ": " + why;
    lines[i] = std::move(*text);
  }
  return {};
}

}  // namespace

void PreparedList::Replace(std::vector<PreparedRow> rows) {
  rows_ = std::move(rows);
  onAir_.reset();
}

std::optional<PreparedRow> PreparedList::Take(const RowTake& take) {
  std::size_t row = 0;
  // An explicit row wins over step; with nothing on air a step of 1 leaves row at 0, so the first
  // forward step takes row 0, while a step of -1 takes nothing.
  if (take.row) {
    row = *take.row;
  } else if (onAir_) {
    if (take.step < 0 && *onAir_ == 0) return std::nullopt;
    row = take.step < 0 ? *onAir_ - 1 : *onAir_ + 1;
  } else if (take.step < 0) {
    return std::nullopt;
  }
  // Checked only after the row is chosen: with three rows and row 2 on air, a step of 1 asks for
  // row 3 and returns nothing, leaving onAir_ at 2.
  if (row >= rows_.size()) return std::nullopt;
  onAir_ = row;
  return rows_[row];
}

std::string ListJson(const PreparedList& list) {
  Json rows = Json::array();
  for (const PreparedRow& row : list.rows()) {
    Json lines = Json::array();
    for (const std::u16string& line : row) lines.push_back(Utf8Of(line));
    rows.push_back({{"lines", std::move(lines)}});
  }
  Json json = {{"rows", std::move(rows)}, {"onAir", nullptr}};
  if (list.onAir()) json["onAir"] = *list.onAir();
  return json.dump();
}

std::variant<std::vector<PreparedRow>, BodyError> ReadPreparedRows(std::string_view body) {
  const JsonBody json = ReadJsonBody(body);
  if (!json.error.empty()) return BodyError{json.error};
  if (!json.value.is_object()) return BodyError{"the list must be a JSON object"};
  for (const auto& [field, value] : json.value.items()) {
    // onAir is only checked for its type and then dropped, because a new list starts with no row
    // on air.
    if (field == "onAir") {
      if (!value.is_null() && !value.is_number_integer())
        return BodyError{"onAir: must be a whole number or null"};
    } else if (field != "rows") {
      return BodyError{field + ": is not a field of the list"};
    }
  }
  const auto found = json.value.find("rows");
  if (found == json.value.end()) return BodyError{"rows: is missing"};
  if (!found->is_array()) return BodyError{"rows: must be an array"};
  // The bound is checked before the rows vector is allocated from the array's size.
  if (found->size() > kMaxPreparedRows) {
    return BodyError{"rows: the list holds at most " + std::to_string(kMaxPreparedRows) + " rows"};
  }
  std::vector<PreparedRow> rows(found->size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    const std::string error = ReadRow((*found)[i], i, rows[i]);
    if (!error.empty()) return BodyError{error};
  }
  return rows;
}

std::variant<RowTake, BodyError> ReadRowTake(std::string_view body) {
  const JsonBody json = ReadJsonBody(body);
  if (!json.error.empty()) return BodyError{json.error};
  if (!json.value.is_object() || json.value.size() != 1) {
    return BodyError{"a take must be {\"row\": N} or {\"step\": 1} or {\"step\": -1}"};
  }
  RowTake take;
  if (const auto row = json.value.find("row"); row != json.value.end()) {
    // Any non-negative integer passes one of the two tests; -1 and 2.5 are refused.
    if (!row->is_number_unsigned() && !(row->is_number_integer() && row->get<int64_t>() >= 0)) {
      return BodyError{"row: must be a whole number from 0"};
    }
    take.row = static_cast<std::size_t>(row->get<uint64_t>());
    return take;
  }
  if (const auto step = json.value.find("step"); step != json.value.end()) {
    if (!step->is_number_integer() || (step->get<int64_t>() != 1 && step->get<int64_t>() != -1)) {
      return BodyError{"step: must be 1 or -1"};
    }
    take.step = static_cast<int>(step->get<int64_t>());
    return take;
  }
  // The object has exactly one member here, and it is neither row nor step, so its name is the one
  // reported.
  return BodyError{json.value.begin().key() + ": is not a field of a take"};
}

}  // namespace zz
