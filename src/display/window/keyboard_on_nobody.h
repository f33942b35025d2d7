// The keyboard left on nobody: when a program that held it ends on a desktop without a window
// manager, X's focus falls to None (keys go nowhere) or PointerRoot (keys go wherever the pointer
// is), and nobody gives it to the card again. The card, shown again, takes it back then; a
// keyboard that is on some window is left there.
#pragma once

struct SDL_Window;

namespace zz {

// The window was uncovered or shown again: takes the keyboard when it is on nobody.
void TakeInputFocusFromNobody(SDL_Window* window);

}  // namespace zz
