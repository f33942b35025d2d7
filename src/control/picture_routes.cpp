/*
 * Puts the two picture requests on the HTTP server. Each one reads the optional width from the
 * query, and the preview also reads a card change from its body. Both hand a PictureOrder to the
 * CardPictures the callback returns, then turn its outcome into a PNG answer or a JSON refusal.
 */
#include "control/picture_routes.h"

#include <httplib.h>

#include <charconv>
#include <string>
#include <variant>

#include "control/card_json.h"
#include "control/card_pictures.h"
#include "control/refusal.h"

namespace zz {
namespace {

const char* const kWidthRule = "width must be a whole number from 1 to the output's width";

// The query's one parameter, width: none, or a whole number of at most a few digits. False, with
// the answer given, when the query says anything else.
bool ReadWidth(const httplib::Request& req, httplib::Response& res, std::optional<int32_t>* width) {
  // Any parameter other than width is refused before width itself is looked at; the echoed name is
  // cut to 64 characters.
  for (const auto& [name, value] : req.params) {
    if (name != "width") {
      Refuse(res, 400, "unknown query parameter: " + name.substr(0, 64) + " (only width is taken)");
      return false;
    }
  }
  if (req.params.count("width") > 1) {
    Refuse(res, 400, "width is given more than once");
    return false;
  }
  if (!req.has_param("width")) return true;
  const std::string text = req.get_param_value("width");
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars takes no '+' and refuses values past int32_t, and end must reach the end of the
  // text, so "12px", "+5", "0" and "-3" are all refused; whether the width fits the output is left
  // to the drawing, which answers widthTooLarge.
  if (text.empty() || error != std::errc() || end != text.data() + text.size() || value < 1) {
    Refuse(res, 400, kWidthRule);
    return false;
  }
  *width = value;
  return true;
}

void AnswerPicture(CardPictures* pictures, const PictureOrder& order, httplib::Response& res) {
  if (pictures == nullptr) {
    Refuse(res, 503, "the card draws no pictures");
    return;
  }
  DrawnPicture drawn = pictures->Draw(order);
  switch (drawn.outcome) {
    case DrawnPicture::Outcome::drawn:
      res.status = 200;
      res.set_header("Cache-Control", "no-store");
      res.set_content(std::move(drawn.png), "image/png");
      return;
    case DrawnPicture::Outcome::busy:
      Refuse(res, 503, "busy: too many pictures are waiting to be drawn, ask again shortly");
      return;
    case DrawnPicture::Outcome::notOnAir:
      Refuse(res, 409, "the splash is up: POST /api/start first");
      return;
    case DrawnPicture::Outcome::widthTooLarge:
      Refuse(res, 400, std::string(kWidthRule) + " (" + std::to_string(drawn.outputWidth) + ")");
      return;
    // A failed drawing breaks out of the switch to the 500 answer below it.
    case DrawnPicture::Outcome::failed:
      break;
  }
  Refuse(res, 500, "the picture could not be drawn");
}

}  // namespace

void RoutePictures(httplib::Server& server, std::function<CardPictures*()> pictures) {
  // pictures is called anew for each request, so the drawer may be present for one request and
  // null for the next; width is checked before the body is read.
  server.Post("/api/preview", [pictures](const httplib::Request& req, httplib::Response& res) {
    PictureOrder order;
    if (!ReadWidth(req, res, &order.width)) return;
    auto change = ReadCardChange(req.body);
    if (const auto* error = std::get_if<BodyError>(&change)) {
      Refuse(res, 400, error->text);
      return;
    }
    order.change = std::move(std::get<CardChange>(change));
    AnswerPicture(pictures(), order, res);
  });
  server.Get("/api/screen.png", [pictures](const httplib::Request& req, httplib::Response& res) {
    PictureOrder order;
    if (!ReadWidth(req, res, &order.width)) return;
    AnswerPicture(pictures(), order, res);
  });
}

}  // namespace zz
