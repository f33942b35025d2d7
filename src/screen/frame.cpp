/*
 * Draws the whole title card each pass. It clears to the background palette colour, loads both
 * layers' fonts from their current face and size indexes, and draws the help overlay when
 * helpShown is 1. It then draws each layer's text in its palette colour and presents, so every
 * frame reflects the state as it stands.
 */
#include "screen/frame.h"

namespace zz {

// Each entry's y is where DrawString places that line; all lines share the x kHelpLineX and the
// grey kHelpColour.
const std::array<HelpLine, 9> kHelpLines = {{
    {50, u"Zizezed"},
    {100, u"Write normally your Text"},
    {130, u"Move it with your Arrowkeys"},
    {170, u"Change the Size with [CTRL]+S"},
    {200, u"Change the Color with [CTRL]+C"},
    {230, u"Change the Font with [CTRL]+F"},
    {280, u"Change the Background with [CTRL]+B"},
    {310, u"Change the between the Layers with [CTRL]+1"},
    {340, u"Stop the Application with [ESC]"},
}};

namespace {

// The layer's face and size indexes point into fontFaces and fontSizes, so they must stay in
// range; the command keys wrap each one back to 0 once it passes its table's end.
std::shared_ptr<SizedFont> LoadLayerFont(const TitleState& s, CardDisplay& display, std::size_t layer) {
  const auto& face = s.fontFaces[static_cast<std::size_t>(s.layerFaceIndex[layer])];
  const int32_t size = s.fontSizes[static_cast<std::size_t>(s.layerSizeIndex[layer])];
  return display.LoadFont(face, size);
}

void DrawHelpOverlay(CardDisplay& display, const std::shared_ptr<SizedFont>& helpFont) {
  display.SelectFont(helpFont);
  display.SetDrawColour(kHelpColour.red, kHelpColour.green, kHelpColour.blue);
  for (const HelpLine& line : kHelpLines) {
    display.DrawString(line.text, static_cast<float>(kHelpLineX), static_cast<float>(line.y));
  }
}

void DrawLayer(const TitleState& s, CardDisplay& display, const std::shared_ptr<SizedFont>& font,
               std::size_t layer) {
  display.SelectFont(font);
  const Rgb colour = PaletteColour(s.textPalette, s.layerColourIndex[layer]);
  display.SetDrawColour(colour.red, colour.green, colour.blue);
  display.DrawString(s.layerText[layer], static_cast<float>(s.layerX[layer]),
                     static_cast<float>(s.layerY[layer]));
}

}  // namespace

// The help overlay always uses the first face at the second size, whatever the layers use.
std::shared_ptr<SizedFont> LoadHelpFont(const TitleState& s, CardDisplay& display) {
  return display.LoadFont(s.fontFaces[0], s.fontSizes[1]);
}

void ComposeFrame(const TitleState& s, CardDisplay& display, const std::shared_ptr<SizedFont>& helpFont) {
  const Rgb background = PaletteColour(s.backgroundPalette, s.backgroundIndex);
  display.SetClearColour(background.red, background.green, background.blue);
  display.StartFrame();
  // Both fonts are asked of the display on every frame from the current indexes, so a CTRL+S or
  // CTRL+F step shows on the very next frame.
  const auto font0 = LoadLayerFont(s, display, 0);
  const auto font1 = LoadLayerFont(s, display, 1);
  // The overlay is drawn before the layers, so layer text lands over the help lines.
  if (s.helpShown == 1) DrawHelpOverlay(display, helpFont);
  DrawLayer(s, display, font0, 0);
  DrawLayer(s, display, font1, 1);
  display.Present();
}

}  // namespace zz
