// The card's pictures through the real program: the preview of a change (POST /api/preview) is,
// pixel for pixel, the screen read back once that change is sent, and so is the picture on air
// (GET /api/screen.png), for random cards; previews drawn back to back never cost the card a key.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "e2e/harness/png_file.h"
#include "e2e/harness/private_faces.h"
#include "e2e/harness/program_test.h"
#include "support/loopback_connection.h"
#include "support/png_reading.h"

namespace zz::e2e {
namespace {

using Json = nlohmann::json;

constexpr const char* kJson = "application/json";

// The screen as the card's pictures hold it, 0x00RRGGBB.
PixelPicture AsPicture(const ScreenImage& screen) {
  PixelPicture picture{screen.width(), screen.height(), {}};
  picture.pixels.reserve(screen.pixels().size());
  for (const e2e::Rgb& pixel : screen.pixels()) {
    picture.pixels.push_back(static_cast<uint32_t>(pixel.red) << 16 |
                             static_cast<uint32_t>(pixel.green) << 8 | pixel.blue);
  }
  return picture;
}

ScreenImage AsScreen(const PixelPicture& picture) {
  std::vector<e2e::Rgb> pixels;
  for (const uint32_t pixel : picture.pixels) {
    pixels.push_back(
        {static_cast<uint8_t>(pixel >> 16), static_cast<uint8_t>(pixel >> 8), static_cast<uint8_t>(pixel)});
  }
  return ScreenImage(picture.width, picture.height, std::move(pixels));
}

// A change of everything the card has, at random: texts of any length in what the keyboard types,
// every colour, size and face, every background, the help on or off, and positions past every
// edge of the screen.
Json RandomChange(std::mt19937& random, int width, int height) {
  const auto roll = [&random](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(random);
  };
  Json layers = Json::array();
  for (int layer = 0; layer < 2; ++layer) {
    std::string text;
    for (int i = roll(0, 30); i > 0; --i) text.push_back(static_cast<char>(roll(32, 126)));
    layers.push_back({{"text", text},
                      {"x", roll(-width / 2, width + 20)},
                      {"y", roll(-80, height + 20)},
                      {"colour", roll(0, 5)},
                      {"size", roll(0, 6)},
                      {"face", roll(0, 5)}});
  }
  return {{"layer", roll(0, 1)}, {"background", roll(0, 3)}, {"help", roll(0, 1) == 1}, {"layers", layers}};
}

class Preview : public ProgramTest {
 protected:
  SessionOptions Options() const override {
    SessionOptions options;
    options.program.environment = {{"ZIZEZED_CONTROL", std::to_string(port_)}};
    return options;
  }

  httplib::Client Client() const {
    httplib::Client client("127.0.0.1", port_);
    client.set_read_timeout(20, 0);
    return client;
  }

  void StartOverHttp() {
    ASSERT_TRUE(session().WaitForSplash()) << Seen();
    ASSERT_TRUE(WaitUntil([&] { return Client().Get("/api/card"); }, kStartDeadline));
    const auto started = Client().Post("/api/start", "{}", kJson);
    ASSERT_TRUE(started && started->status == 200);
    ASSERT_TRUE(session().WaitForScreen(InitialCardShown)) << Seen();
  }

  // The picture a request answers, which must be a PNG file.
  std::optional<PixelPicture> Picture(const httplib::Result& got, const std::string& what) {
    if (!got || got->status != 200 || got->get_header_value("Content-Type") != "image/png") {
      ADD_FAILURE() << what << ": " << (got ? std::to_string(got->status) + " " + got->body : "no answer");
      return std::nullopt;
    }
    auto picture = test::DecodePng(got->body);
    EXPECT_TRUE(picture) << what << ": not a PNG file";
    return picture;
  }
  std::optional<PixelPicture> PreviewOf(const Json& change, const std::string& query = "") {
    return Picture(Client().Post("/api/preview" + query, change.dump(), kJson), "preview " + change.dump());
  }
  std::optional<PixelPicture> OnAir(const std::string& query = "") {
    return Picture(Client().Get("/api/screen.png" + query), "screen.png" + query);
  }

  // Saved beside the failure's screen, for a person to compare.
  void SavePicture(const PixelPicture& picture, const std::string& name) {
    WritePng(AsScreen(picture), std::string(kFailureFolder) + "/" + name + ".png");
  }

  // For each of `rounds` random changes: its preview, then the change sent and the screen read
  // once it is answered, then the picture on air: the three the same, pixel for pixel.
  void PreviewEqualsScreenForRandomChanges(uint32_t seed, int rounds) {
    std::mt19937 random(seed);
    const ScreenImage first = session().Capture();
    for (int round = 0; round < rounds; ++round) {
      const Json change = RandomChange(random, first.width(), first.height());
      SCOPED_TRACE("round " + std::to_string(round) + ": " + change.dump());
      const auto preview = PreviewOf(change);
      ASSERT_TRUE(preview);
      const auto patched = Client().Patch("/api/card", change.dump(), kJson);
      ASSERT_TRUE(patched && patched->status == 200);
      const ScreenImage screen = session().Capture();
      const auto onAir = OnAir();
      ASSERT_TRUE(onAir);
      const bool same = preview->pixels == AsPicture(screen).pixels && onAir->pixels == preview->pixels;
      if (!same) {
        std::filesystem::create_directories(kFailureFolder);
        SavePicture(*preview, "Preview.preview");
        SavePicture(*onAir, "Preview.on-air");
        WritePng(screen, std::string(kFailureFolder) + "/Preview.screen.png");
      }
      ASSERT_EQ(preview->width, screen.width());
      ASSERT_EQ(preview->height, screen.height());
      ASSERT_TRUE(preview->pixels == AsPicture(screen).pixels) << "the preview is not the screen";
      ASSERT_TRUE(onAir->pixels == preview->pixels) << "the picture on air is not the screen";
    }
  }

  uint16_t port_ = FreePort();
};

TEST_F(Preview, IsTheScreenPixelForPixelForRandomCards) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  // The card as it starts, before any change.
  const auto initial = OnAir();
  ASSERT_TRUE(initial);
  EXPECT_TRUE(initial->pixels == AsPicture(session().Capture()).pixels);
  PreviewEqualsScreenForRandomChanges(33, 16);
  EndWithEscape();
}

// Faces missing: those layers are in the built-in font, on the screen and in the preview alike.
class PreviewWithFacesMissing : public Preview {
 protected:
  SessionOptions Options() const override {
    SessionOptions options = Preview::Options();
    for (const auto& [name, value] : faces_.environment()) options.program.environment[name] = value;
    return options;
  }
  PrivateFaces faces_{"LiberationSans-Bold.ttf"};
};

TEST_F(PreviewWithFacesMissing, IsTheScreenPixelForPixelInTheBuiltInFont) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  PreviewEqualsScreenForRandomChanges(34, 8);
  EndWithEscape();
}

TEST_F(Preview, ABadRequestIsRefusedAndChangesNothing) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  const auto card = Client().Get("/api/card");
  ASSERT_TRUE(card);
  const ScreenImage before = session().Capture();
  auto client = Client();
  for (const auto& [query, body] : std::vector<std::pair<std::string, std::string>>{
           {"", R"({"background": 4})"},
           {"", R"({"layers": [{"text": "Ada", "size": 7}]})"},
           {"", "{\"layers\": "},
           {"?width=0", "{}"},
           {"?width=" + std::to_string(before.width() + 1), "{}"},
           {"?width=many", "{}"}}) {
    SCOPED_TRACE(query + " " + body);
    const auto got = client.Post("/api/preview" + query, body, kJson);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->status, 400) << got->body;
    EXPECT_EQ(got->get_header_value("Content-Type"), kJson);
  }
  const auto wide = client.Get("/api/screen.png?width=" + std::to_string(before.width() + 1));
  ASSERT_TRUE(wide);
  EXPECT_EQ(wide->status, 400);
  EXPECT_EQ(Client().Get("/api/card")->body, card->body) << "no revision";
  EXPECT_EQ(session().Capture(), before);

  // A thumbnail keeps the screen's aspect.
  const auto thumbnail = OnAir("?width=400");
  ASSERT_TRUE(thumbnail);
  EXPECT_EQ(thumbnail->width, 400);
  EXPECT_EQ(thumbnail->height, (before.height() * 400 * 2 + before.width()) / (2 * before.width()));
  EndWithEscape();
}

// Previews drawn back to back, by several clients at once, while the operator types: every key
// shows on the card, in order, and the screen then is the picture on air.
TEST_F(Preview, DrawnBackToBackNeverCostTheCardAKey) {
  ASSERT_NO_FATAL_FAILURE(StartOverHttp());
  const auto patched = Client().Patch("/api/card", R"({"layer": 0, "layers": [{"text": ""}]})", kJson);
  ASSERT_TRUE(patched && patched->status == 200);
  std::atomic<bool> stop = false;
  std::atomic<int> drawn = 0;
  std::vector<std::thread> clients;
  for (int i = 0; i < 3; ++i) {
    clients.emplace_back([&, i] {
      auto client = Client();
      const std::string body = R"({"background": )" + std::to_string(i) + R"(, "help": true})";
      while (!stop) {
        const auto got = client.Post("/api/preview", body, kJson);
        if (got && got->status == 200) ++drawn;
      }
    });
  }
  const std::string typed = "Previews never hold the card";
  keys().Type(typed);
  const bool shown = WaitUntil([&] {
    const auto card = Client().Get("/api/card");
    return card && Json::parse(card->body)["layers"][0]["text"] == typed;
  });
  stop = true;
  for (auto& client : clients) client.join();
  ASSERT_TRUE(shown) << Client().Get("/api/card")->body;
  EXPECT_GT(drawn.load(), 0);
  const auto onAir = OnAir();
  ASSERT_TRUE(onAir);
  // Waited for rather than read at once: under Wine the frame reaches the X server a little after
  // the program presents it.
  EXPECT_TRUE(session().WaitForScreen([&](const ScreenImage& screen) {
    return AsPicture(screen).pixels == onAir->pixels;
  })) << "the picture on air never showed";
  EndWithEscape();
}

}  // namespace
}  // namespace zz::e2e
