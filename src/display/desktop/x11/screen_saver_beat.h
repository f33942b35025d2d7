// Holding off the screen savers that take no request over the session bus. xscreensaver honours
// the desktop's inhibit request only through its systemd helper, which needs a login manager;
// without it, it blanks the card at its timeout and grabs the keyboard, so that the operator's
// first key only wakes the screen. It takes a deactivate request from any client, the one its own
// command-line tool sends, as if the user had just been active: a beat sends it, and beats come
// often enough that the shortest timeout xscreensaver takes never passes. (The X server's own
// saver and its monitor power saving are held off by SDL while its video runs.)
#pragma once

namespace zz {

class XConnection;

// Sends xscreensaver's deactivate request to every daemon on the screen. A daemon gone meanwhile
// answers with an error, which the connection drops.
void BeatScreenSaver(const XConnection& x);

}  // namespace zz
