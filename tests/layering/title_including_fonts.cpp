// Built by the layering tests alone: code of the title model that includes a header of the fonts,
// which builds only where the fonts are linked.
#include "display/fonts/sized_font.h"
#include "title/title_state.h"
