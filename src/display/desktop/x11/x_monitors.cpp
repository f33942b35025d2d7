/*
 * Reads RandR 1.5 monitors from the server and matches them against screen areas. ReadXMonitors
 * and FirstOutputOf each agree on a RandR version, fetch the active monitors of the root window
 * and turn their name atoms into strings through AtomNames. ReadOutputRange then reads one
 * output's "Broadcast RGB" property and names both the output and the value. MonitorsAt and AreaOf
 * ask nothing of the server and only search a list that ReadXMonitors returned.
 */
#include "display/desktop/x11/x_monitors.h"

#include <xcb/randr.h>

#include <algorithm>
#include <cstring>

#include "display/desktop/x11/x_connection.h"

namespace zz {
namespace {

// The server must hear which version of RandR the client speaks before it lists monitors.
bool ListsMonitors(const XConnection& x) {
  const xcb_query_extension_reply_t* randr = xcb_get_extension_data(x.get(), &xcb_randr_id);
  // Without the extension present, no RandR request is sent at all.
  if (randr == nullptr || randr->present == 0) return false;
  const auto version = x.Answer(xcb_randr_query_version_reply, xcb_randr_query_version(x.get(), 1, 5));
  // The server answers with the version it will speak, which may be lower than the 1.5 asked for;
  // a 1.4 answer, for one, fails here.
  return version != nullptr &&
         (version->major_version > 1 || (version->major_version == 1 && version->minor_version >= 5));
}

// The names of the atoms, all asked at once.
std::vector<std::string> AtomNames(const XConnection& x, const std::vector<xcb_atom_t>& atoms) {
  std::vector<xcb_get_atom_name_cookie_t> asked;
  for (const xcb_atom_t atom : atoms) asked.push_back(xcb_get_atom_name(x.get(), atom));
  std::vector<std::string> names;
  for (std::size_t i = 0; i < asked.size(); ++i) {
    const auto reply = x.Answer(xcb_get_atom_name_reply, asked[i]);
    // A missing reply or kNoAtom gives an empty name, so names has one entry per atom, in the same
    // order.
    names.emplace_back(reply != nullptr && atoms[i] != kNoAtom
                           ? std::string(xcb_get_atom_name_name(reply.get()),
                                         static_cast<std::size_t>(xcb_get_atom_name_name_length(reply.get())))
                           : std::string());
  }
  return names;
}

}  // namespace

std::vector<XMonitor> ReadXMonitors(const XConnection& x) {
  if (!ListsMonitors(x)) return {};
  const auto listed =
      x.Answer(xcb_randr_get_monitors_reply, xcb_randr_get_monitors(x.get(), x.root(), /*get_active=*/1));
  if (listed == nullptr) return {};
  std::vector<XMonitor> monitors;
  std::vector<xcb_atom_t> names;
  for (auto m = xcb_randr_get_monitors_monitors_iterator(listed.get()); m.rem > 0;
       xcb_randr_monitor_info_next(&m)) {
    const xcb_randr_monitor_info_t& info = *m.data;
    // The name is filled in after the loop, so the name atoms of all monitors are resolved in one
    // batch rather than one round trip each.
    monitors.push_back({"", {info.x, info.y, info.width, info.height}, info.primary != 0});
    names.push_back(info.name);
  }
  const std::vector<std::string> named = AtomNames(x, names);
  // named has one entry per monitor, because AtomNames keeps the count and order of its input.
  for (std::size_t i = 0; i < monitors.size(); ++i) monitors[i].name = named[i];
  return monitors;
}

namespace {

// The first output of the RandR monitor of that name; none when there is no such monitor.
std::optional<xcb_randr_output_t> FirstOutputOf(const XConnection& x, std::string_view monitor) {
  if (!ListsMonitors(x)) return std::nullopt;
  const auto listed =
      x.Answer(xcb_randr_get_monitors_reply, xcb_randr_get_monitors(x.get(), x.root(), /*get_active=*/1));
  if (listed == nullptr) return std::nullopt;
  for (auto m = xcb_randr_get_monitors_monitors_iterator(listed.get()); m.rem > 0;
       xcb_randr_monitor_info_next(&m)) {
    // Each monitor's name costs a round trip here, and the first monitor whose name matches ends
    // the loop.
    if (AtomNames(x, {m.data->name}).front() != monitor) continue;
    // A matching monitor with no outputs ends the search instead of trying later monitors of the
    // same name.
    if (xcb_randr_monitor_info_outputs_length(m.data) < 1) return std::nullopt;
    return *xcb_randr_monitor_info_outputs(m.data);
  }
  return std::nullopt;
}

std::string OutputName(const XConnection& x, xcb_randr_output_t output) {
  const auto info =
      x.Answer(xcb_randr_get_output_info_reply, xcb_randr_get_output_info(x.get(), output, XCB_CURRENT_TIME));
  if (info == nullptr) return "";
  return std::string(reinterpret_cast<const char*>(xcb_randr_get_output_info_name(info.get())),
                     static_cast<std::size_t>(xcb_randr_get_output_info_name_length(info.get())));
}

}  // namespace

std::optional<OutputRange> ReadOutputRange(const XConnection& x, std::string_view monitor) {
  const std::optional<xcb_randr_output_t> output = FirstOutputOf(x, monitor);
  // Only where some driver of the server has made the property: asked for, it is not made.
  const auto named = x.Answer(xcb_intern_atom_reply, xcb_intern_atom(x.get(), 1, 13, "Broadcast RGB"));
  // The atom is interned before the output is checked, so that request goes out even when no
  // monitor matches.
  if (!output || named == nullptr || named->atom == kNoAtom) return std::nullopt;
  const auto property =
      x.Answer(xcb_randr_get_output_property_reply,
               xcb_randr_get_output_property(x.get(), *output, named->atom, XCB_ATOM_ANY, 0, 1, 0, 0));
  // Only a 32-bit ATOM property with at least one item (4 bytes) is read; anything else counts as
  // untold.
  if (property == nullptr || property->type != XCB_ATOM_ATOM || property->format != 32 ||
      xcb_randr_get_output_property_data_length(property.get()) < 4)
    return std::nullopt;
  xcb_atom_t value = kNoAtom;
  // memcpy reads the first atom without assuming that the reply data is aligned for xcb_atom_t.
  std::memcpy(&value, xcb_randr_get_output_property_data(property.get()), sizeof value);
  return OutputRange{OutputName(x, *output), AtomNames(x, {value}).front()};
}

std::vector<const XMonitor*> MonitorsAt(const std::vector<ScreenArea>& areas,
                                        const std::vector<XMonitor>& monitors) {
  // taken keeps a monitor from matching two areas: for areas A, A, B and monitors m0 and m1 both
  // at A, the result is m0, m1, then null because none lies at B.
  std::vector<bool> taken(monitors.size(), false);
  std::vector<const XMonitor*> found;
  for (const ScreenArea& area : areas) {
    const XMonitor* there = nullptr;
    for (std::size_t i = 0; i < monitors.size() && there == nullptr; ++i) {
      if (taken[i] || monitors[i].area != area) continue;
      taken[i] = true;
      there = &monitors[i];
    }
    found.push_back(there);
  }
  return found;
}

std::optional<ScreenArea> AreaOf(const std::vector<XMonitor>& monitors, std::string_view name) {
  const auto named =
      std::find_if(monitors.begin(), monitors.end(), [&](const XMonitor& m) { return m.name == name; });
  if (named == monitors.end()) return std::nullopt;
  return named->area;
}

}  // namespace zz
