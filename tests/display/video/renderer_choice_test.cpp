#include "display/video/renderer_choice.h"

#include <gtest/gtest.h>

#include "display/failure/echoed_value.h"

namespace zz {
namespace {

const std::vector<std::string> kLinuxDrivers = {"opengl", "opengles2", "software"};
const std::vector<std::string> kWindowsDrivers = {"direct3d", "direct3d11", "direct3d12",
                                                  "opengl",   "opengles2",  "software"};

RendererChoice Software(const char* reason) {
  return {"software", false, reason};
}

struct ChoiceCase {
  const char* name;
  RendererReport report;
  RendererChoice chosen;
};

std::ostream& operator<<(std::ostream& out, const ChoiceCase& c) {
  return out << c.name;
}

class RendererChoiceTable : public testing::TestWithParam<ChoiceCase> {};

TEST_P(RendererChoiceTable, AcceleratedOnlyOnARealGpu) {
  EXPECT_EQ(ChooseRenderer(GetParam().report), GetParam().chosen);
}

using enum OperatingSystem;

constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
const std::string kLongName(300, 'G');

INSTANTIATE_TEST_SUITE_P(
    Table, RendererChoiceTable,
    testing::Values(
        ChoiceCase{
            "LinuxGpu",
            {linux, "", kLinuxDrivers, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"},
            {"opengl", std::nullopt,
             "the opengl renderer draws on a graphics card: \"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, "
             "DRM 3.49)\""}},
        ChoiceCase{
            "LinuxIntelGpu",
            {linux, "", kLinuxDrivers, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
            {"opengl", std::nullopt,
             "the opengl renderer draws on a graphics card: \"Mesa Intel(R) UHD Graphics 620 (KBL GT2)\""}},
        ChoiceCase{
            "GlesOnlyGpu",
            {linux, "", {"opengles2", "software"}, "Mali-G52"},
            {"opengles2", std::nullopt, "the opengles2 renderer draws on a graphics card: \"Mali-G52\""}},
        ChoiceCase{"KeyOnAGpu",
                   {linux, "", kLinuxDrivers, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)", true},
                   Software("a key is on: the card and its key are presented together only in software")},
        ChoiceCase{"KeyOnWindows",
                   {windows, "", kWindowsDrivers, "NVIDIA GeForce RTX 3060", true},
                   Software("a key is on: the card and its key are presented together only in software")},
        ChoiceCase{"KeyWithARequestedRenderer",
                   {linux, "opengl", kLinuxDrivers, std::nullopt, true},
                   {"opengl", std::nullopt, "ZIZEZED_RENDERER names it"}},
        ChoiceCase{
            "Llvmpipe",
            {linux, "", kLinuxDrivers, kLlvmpipe},
            Software("the opengl renderer would draw on the CPU: \"llvmpipe (LLVM 15.0.6, 256 bits)\"")},
        ChoiceCase{"Softpipe",
                   {linux, "", kLinuxDrivers, "softpipe"},
                   Software("the opengl renderer would draw on the CPU: \"softpipe\"")},
        ChoiceCase{"Swrast",
                   {linux, "", kLinuxDrivers, "Software Rasterizer"},
                   Software("the opengl renderer would draw on the CPU: \"Software Rasterizer\"")},
        ChoiceCase{"SwrastByName",
                   {linux, "", kLinuxDrivers, "Mesa swrast"},
                   Software("the opengl renderer would draw on the CPU: \"Mesa swrast\"")},
        ChoiceCase{"AcceleratedCannotBeCreated",
                   {linux, "", kLinuxDrivers, std::nullopt},
                   Software("the opengl renderer cannot be made here")},
        ChoiceCase{"DeviceWithoutAName",
                   {linux, "", kLinuxDrivers, ""},
                   Software("the device behind the opengl renderer gives no name")},
        ChoiceCase{"DeviceWithAVeryLongName",
                   {linux, "", kLinuxDrivers, kLongName},
                   {"opengl", std::nullopt,
                    "the opengl renderer draws on a graphics card: \"" + kLongName.substr(0, kEchoedBytes) +
                        "\"... (300 bytes)"}},
        ChoiceCase{"NoAcceleratedDriver",
                   {linux, "", {"software"}, "AMD Radeon"},
                   Software("SDL has no accelerated renderer here")},
        ChoiceCase{
            "NoDriverAtAll", {linux, "", {}, std::nullopt}, Software("SDL has no accelerated renderer here")},
        ChoiceCase{"WindowsGpu",
                   {windows, "", kWindowsDrivers, "NVIDIA GeForce RTX 3060"},
                   {"direct3d", std::nullopt,
                    "the direct3d renderer draws on a graphics card: \"NVIDIA GeForce RTX 3060\""}},
        ChoiceCase{
            "WindowsBasicRenderDriver",
            {windows, "", kWindowsDrivers, "Microsoft Basic Render Driver"},
            Software("the direct3d renderer would draw on the CPU: \"Microsoft Basic Render Driver\"")},
        ChoiceCase{"WindowsWithoutDirect3d",
                   {windows, "", {"opengl", "software"}, "NVIDIA GeForce"},
                   Software("SDL has no accelerated renderer here")},
        ChoiceCase{"RequestedOnARealGpu",
                   {linux, "software", kLinuxDrivers, "AMD Radeon"},
                   {"software", std::nullopt, "ZIZEZED_RENDERER names it"}},
        ChoiceCase{"RequestedOnLlvmpipe",
                   {linux, "opengl", kLinuxDrivers, kLlvmpipe},
                   {"opengl", std::nullopt, "ZIZEZED_RENDERER names it"}},
        // Spelled as SDL spells it, since SDL compares the names without regard to case.
        ChoiceCase{"RequestedInCapitals",
                   {linux, "OpenGL", kLinuxDrivers, kLlvmpipe},
                   {"opengl", std::nullopt, "ZIZEZED_RENDERER names it"}},
        // A name SDL does not have is passed over: the choice is the program's own.
        ChoiceCase{
            "RequestedUnknownOnLlvmpipe",
            {linux, "vulkan", kLinuxDrivers, kLlvmpipe},
            Software("the opengl renderer would draw on the CPU: \"llvmpipe (LLVM 15.0.6, 256 bits)\"")},
        ChoiceCase{"RequestedUnknownOnARealGpu",
                   {linux, "metal", kLinuxDrivers, "Mali-G52"},
                   {"opengl", std::nullopt, "the opengl renderer draws on a graphics card: \"Mali-G52\""}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(RendererRequest, OnlyANameSdlDoesNotHaveIsSaidOnStandardError) {
  EXPECT_EQ(UnknownRendererLine({linux, "", kLinuxDrivers, std::nullopt}), std::nullopt);
  EXPECT_EQ(UnknownRendererLine({linux, "Software", kLinuxDrivers, std::nullopt}), std::nullopt);
  EXPECT_EQ(UnknownRendererLine({linux, "vulkan", kLinuxDrivers, std::nullopt}),
            "ZIZEZED_RENDERER=\"vulkan\" names no renderer there is (there are: opengl, opengles2, "
            "software); choosing as without it");
  EXPECT_EQ(UnknownRendererLine({linux, "vulkan", {}, std::nullopt}),
            "ZIZEZED_RENDERER=\"vulkan\" names no renderer there is (there are: none); choosing as "
            "without it");
}

TEST(SoftwareRasteriser, NamesAreFoundInAnyCase) {
  EXPECT_TRUE(IsSoftwareRasteriser("LLVMPIPE (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRasteriser("GDI Generic"));
  EXPECT_TRUE(IsSoftwareRasteriser("Google SwiftShader"));
  EXPECT_FALSE(IsSoftwareRasteriser("Apple M1"));
  EXPECT_FALSE(IsSoftwareRasteriser("Intel(R) Iris(R) Xe Graphics"));
}

}  // namespace
}  // namespace zz
