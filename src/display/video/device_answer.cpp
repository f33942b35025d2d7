/*
 * Writes a device as lines that each start with a key, with a last end line, and reads such lines
 * back into a device. Vendor ids travel as bare hexadecimal digits, and every value is kept to one
 * line. ReadDeviceAnswer is given only the lines before the end line, as WaitForDevice collects
 * them.
 */
#include "display/video/device_answer.h"

#include <algorithm>
#include <charconv>

namespace zz {
namespace {

constexpr std::string_view kName = "name ";
constexpr std::string_view kVendor = "vendor ";
constexpr std::string_view kSoftwareAdapter = "software adapter";
constexpr std::string_view kOpenGl = "opengl ";

// A device's own words on one line: a newline in them would end the fact early.
std::string Fact(std::string_view key, std::string value) {
  // A CR goes too: ReadLine drops one found at a line's end, which would cut the value short.
  std::replace(value.begin(), value.end(), '\n', ' ');
  std::replace(value.begin(), value.end(), '\r', ' ');
  return std::string(key) + value + "\n";
}

std::optional<std::string_view> After(std::string_view line, std::string_view key) {
  if (!line.starts_with(key)) return std::nullopt;
  return line.substr(key.size());
}

std::optional<uint32_t> Hexadecimal(std::string_view text) {
  uint32_t value = 0;
  // Text left after the digits, an empty text or a number past 32 bits gives none: "10de" gives
  // 0x10de, and "10dex" gives none.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
  if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
  return value;
}

std::string HexadecimalText(uint32_t value) {
  char digits[8];
  // Eight hexadecimal digits hold any uint32_t, so to_chars always has room; 0x1414 gives "1414",
  // with no prefix, which is what Hexadecimal reads.
  const auto end = std::to_chars(digits, digits + sizeof digits, value, 16).ptr;
  return std::string(digits, end);
}

}  // namespace

std::string DeviceAnswer(const std::optional<AcceleratedDevice>& device) {
  std::string lines;
  if (device) {
    lines += Fact(kName, device->name);
    if (device->vendorId) lines += Fact(kVendor, HexadecimalText(*device->vendorId));
    if (device->softwareAdapter) lines += std::string(kSoftwareAdapter) + "\n";
    if (device->openGlRenderer) lines += Fact(kOpenGl, *device->openGlRenderer);
  }
  return lines + std::string(kAnswerEnd) + "\n";
}

std::optional<AcceleratedDevice> ReadDeviceAnswer(const std::vector<std::string>& lines) {
  std::optional<AcceleratedDevice> device;
  for (const std::string& line : lines) {
    if (const auto name = After(line, kName)) {
      // A later name line starts the device over and drops the facts told of the one before it.
      device.emplace().name = *name;
      continue;
    }
    // The other facts are of the device named before them.
    if (!device) continue;
    // A vendor line that does not parse leaves vendorId empty rather than losing the whole answer;
    // a line under an unknown key matches none of these three and is passed over.
    if (const auto vendor = After(line, kVendor)) device->vendorId = Hexadecimal(*vendor);
    if (line == kSoftwareAdapter) device->softwareAdapter = true;
    if (const auto openGl = After(line, kOpenGl)) device->openGlRenderer = std::string(*openGl);
  }
  return device;
}

}  // namespace zz
