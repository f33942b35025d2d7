// The control's pictures of the card: POST /api/preview (the card after a change, as PATCH
// /api/card would make it) and GET /api/screen.png (the card on air), both PNG files drawn off the
// main loop.
#pragma once

#include <functional>

namespace httplib {
class Server;
}

namespace zz {

class CardPictures;

// Routes the two requests on `server`; `pictures` is asked at each request (null: none are drawn,
// and the requests are answered 503).
void RoutePictures(httplib::Server& server, std::function<CardPictures*()> pictures);

}  // namespace zz
