/*
 * Tests ChooseRenderer's pick of an SDL renderer from a RendererReport: the operating system, a
 * requested name, the drivers SDL has, the probed accelerated device and a trailing flag that some
 * cases turn on with true. The table expects an accelerated driver only when the device looks like
 * a real graphics card and software otherwise, and each choice carries an exact reason string. A
 * requested name that SDL has overrides the probe, and matching ignores case. It also tests
 * UnknownRendererLine's message and the two checks that spot CPU rasterisers by name.
 */
#include "display/video/renderer_choice.h"

#include <gtest/gtest.h>

#include "display/failure/echoed_value.h"

namespace zz {
namespace {

// SDL's driver names as listed on Linux; opengl is the accelerated pick here, as the LinuxGpu case
// shows.
const std::vector<std::string> kLinuxDrivers = {"opengl", "opengles2", "software"};
// On Windows, direct3d is preferred over opengl when both are listed, as the WindowsGpu case
// shows.
const std::vector<std::string> kWindowsDrivers = {"direct3d", "direct3d11", "direct3d12",
                                                  "opengl",   "opengles2",  "software"};

// A device known by its name alone, as on Linux.
AcceleratedDevice Named(std::string name) {
  // The designated initialiser leaves vendorId, softwareAdapter and openGlRenderer at their
  // defaults.
  return {.name = std::move(name)};
}

RendererChoice Software(const char* reason) {
  // Software choices carry false in the second field, where the accelerated picks in the table
  // carry std::nullopt.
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

// The comparison covers all of RendererChoice, so a reason that differs by one character fails the
// case.
TEST_P(RendererChoiceTable, AcceleratedOnlyOnARealGpu) {
  EXPECT_EQ(ChooseRenderer(GetParam().report), GetParam().chosen);
}

using enum OperatingSystem;

constexpr const char* kLlvmpipe = "llvmpipe (LLVM 15.0.6, 256 bits)";
// 300 bytes, longer than kEchoedBytes, so DeviceWithAVeryLongName expects the name cut to
// kEchoedBytes and followed by "... (300 bytes)".
const std::string kLongName(300, 'G');
// Its Direct3D name and its OpenGL renderer both name the same card, so nothing marks it as
// software.
const AcceleratedDevice kRtx3060{.name = "NVIDIA GeForce RTX 3060",
                                 .vendorId = 0x10de,
                                 .openGlRenderer = "NVIDIA GeForce RTX 3060/PCIe/SSE2"};
// The name looks like a card, but openGlRenderer is kLlvmpipe. The choice goes to software, and
// the reason quotes both names.
const AcceleratedDevice kWineOnLlvmpipe{
    .name = "NVIDIA GeForce GTX 470", .vendorId = 0x10de, .openGlRenderer = kLlvmpipe};
// softwareAdapter is true, while "GDI Generic" tells nothing about Direct3D, so the Direct3D side
// alone makes this software.
const AcceleratedDevice kBasicRenderDriver{.name = "Microsoft Basic Render Driver",
                                           .vendorId = 0x1414,
                                           .softwareAdapter = true,
                                           .openGlRenderer = "GDI Generic"};

// Across the rows: with the flag on, the choice is software even on a card, unless a renderer is
// requested. A requested name SDL has is taken as SDL spells it, even on kLlvmpipe, while an
// unknown one is passed over. An empty device name, a missing device or no accelerated driver all
// lead to software. The vendor id 0x1414 and the DXGI software flag each mark a device as software
// on their own.
INSTANTIATE_TEST_SUITE_P(
    Table, RendererChoiceTable,
    testing::Values(
        ChoiceCase{
            "LinuxGpu",
            {linux, "", kLinuxDrivers, Named("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)")},
            {"opengl", std::nullopt,
             "the opengl renderer draws on a graphics card: \"AMD Radeon RX 6600 (navi23, LLVM 15.0.6, "
             "DRM 3.49)\""}},
        ChoiceCase{
            "LinuxIntelGpu",
            {linux, "", kLinuxDrivers, Named("Mesa Intel(R) UHD Graphics 620 (KBL GT2)")},
            {"opengl", std::nullopt,
             "the opengl renderer draws on a graphics card: \"Mesa Intel(R) UHD Graphics 620 (KBL GT2)\""}},
        ChoiceCase{
            "GlesOnlyGpu",
            {linux, "", {"opengles2", "software"}, Named("Mali-G52")},
            {"opengles2", std::nullopt, "the opengles2 renderer draws on a graphics card: \"Mali-G52\""}},
        ChoiceCase{
            "KeyOnAGpu",
            {linux, "", kLinuxDrivers, Named("AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"), true},
            Software("a key is on: the card and its key are presented together only in software")},
        ChoiceCase{"KeyOnWindows",
                   {windows, "", kWindowsDrivers, Named("NVIDIA GeForce RTX 3060"), true},
                   Software("a key is on: the card and its key are presented together only in software")},
        ChoiceCase{"KeyWithARequestedRenderer",
                   {linux, "opengl", kLinuxDrivers, std::nullopt, true},
                   {"opengl", std::nullopt, "ZIZEZED_RENDERER names it"}},
        ChoiceCase{
            "Llvmpipe",
            {linux, "", kLinuxDrivers, Named(kLlvmpipe)},
            Software("the opengl renderer would draw on the CPU: \"llvmpipe (LLVM 15.0.6, 256 bits)\"")},
        ChoiceCase{"Softpipe",
                   {linux, "", kLinuxDrivers, Named("softpipe")},
                   Software("the opengl renderer would draw on the CPU: \"softpipe\"")},
        ChoiceCase{"Swrast",
                   {linux, "", kLinuxDrivers, Named("Software Rasterizer")},
                   Software("the opengl renderer would draw on the CPU: \"Software Rasterizer\"")},
        ChoiceCase{"SwrastByName",
                   {linux, "", kLinuxDrivers, Named("Mesa swrast")},
                   Software("the opengl renderer would draw on the CPU: \"Mesa swrast\"")},
        ChoiceCase{"AcceleratedCannotBeCreated",
                   {linux, "", kLinuxDrivers, std::nullopt},
                   Software("the opengl renderer cannot be made here")},
        ChoiceCase{"DeviceWithoutAName",
                   {linux, "", kLinuxDrivers, Named("")},
                   Software("the device behind the opengl renderer gives no name")},
        ChoiceCase{"DeviceWithAVeryLongName",
                   {linux, "", kLinuxDrivers, Named(kLongName)},
                   {"opengl", std::nullopt,
                    "the opengl renderer draws on a graphics card: \"" + kLongName.substr(0, kEchoedBytes) +
                        "\"... (300 bytes)"}},
        ChoiceCase{"NoAcceleratedDriver",
                   {linux, "", {"software"}, Named("AMD Radeon")},
                   Software("SDL has no accelerated renderer here")},
        ChoiceCase{
            "NoDriverAtAll", {linux, "", {}, std::nullopt}, Software("SDL has no accelerated renderer here")},
        // Windows: the Direct3D adapter's description and vendor, DXGI's flag and OpenGL beside.
        ChoiceCase{"WindowsGpu",
                   {windows, "", kWindowsDrivers, kRtx3060},
                   {"direct3d", std::nullopt,
                    "the direct3d renderer draws on a graphics card: \"NVIDIA GeForce RTX 3060\""}},
        // Wine names its Direct3D on llvmpipe after a made-up card; OpenGL passes the host's name.
        ChoiceCase{"WineOnLlvmpipe",
                   {windows, "", kWindowsDrivers, kWineOnLlvmpipe},
                   Software("the direct3d renderer would draw on the CPU: \"NVIDIA GeForce GTX 470\", beside "
                            "OpenGL on \"llvmpipe (LLVM 15.0.6, 256 bits)\"")},
        // What the device question answers once OpenGL has named a CPU rasteriser.
        ChoiceCase{
            "WindowsOpenGlOnLlvmpipeAlone",
            {windows, "", kWindowsDrivers, AcceleratedDevice{.name = kLlvmpipe, .openGlRenderer = kLlvmpipe}},
            Software("the direct3d renderer would draw on the CPU: \"llvmpipe (LLVM 15.0.6, 256 bits)\"")},
        ChoiceCase{
            "WindowsBasicRenderDriver",
            {windows, "", kWindowsDrivers, kBasicRenderDriver},
            Software("the direct3d renderer would draw on the CPU: \"Microsoft Basic Render Driver\"")},
        ChoiceCase{"WindowsMicrosoftVendorUnderAnotherName",
                   {windows, "", kWindowsDrivers,
                    AcceleratedDevice{.name = "Microsoft Hyper-V Video", .vendorId = 0x1414}},
                   Software("the direct3d renderer would draw on the CPU: \"Microsoft Hyper-V Video\", "
                            "Microsoft's software adapter (vendor 0x1414)")},
        ChoiceCase{"WindowsDxgiSoftwareFlag",
                   {windows, "", kWindowsDrivers,
                    AcceleratedDevice{
                        .name = "Remote Display Adapter", .vendorId = 0x0000, .softwareAdapter = true}},
                   Software("the direct3d renderer would draw on the CPU: \"Remote Display Adapter\", an "
                            "adapter DXGI marks as software")},
        // GDI Generic says only that OpenGL has no driver: Direct3D's own answer decides.
        ChoiceCase{"WindowsGpuWithGdiGenericOpenGl",
                   {windows, "", kWindowsDrivers,
                    AcceleratedDevice{
                        .name = "AMD Radeon RX 6600", .vendorId = 0x1002, .openGlRenderer = "GDI Generic"}},
                   {"direct3d", std::nullopt,
                    "the direct3d renderer draws on a graphics card: \"AMD Radeon RX 6600\""}},
        ChoiceCase{"WindowsDirect3dCannotBeMade",
                   {windows, "", kWindowsDrivers, std::nullopt},
                   Software("the direct3d renderer cannot be made here")},
        ChoiceCase{"WindowsRequestedOnWine",
                   {windows, "direct3d", kWindowsDrivers, kWineOnLlvmpipe},
                   {"direct3d", std::nullopt, "ZIZEZED_RENDERER names it"}},
        ChoiceCase{"WindowsRequestedOnAGpu",
                   {windows, "software", kWindowsDrivers, kRtx3060},
                   {"software", std::nullopt, "ZIZEZED_RENDERER names it"}},
        ChoiceCase{"WindowsWithoutDirect3d",
                   {windows, "", {"opengl", "software"}, Named("NVIDIA GeForce")},
                   Software("SDL has no accelerated renderer here")},
        ChoiceCase{"RequestedOnARealGpu",
                   {linux, "software", kLinuxDrivers, Named("AMD Radeon")},
                   {"software", std::nullopt, "ZIZEZED_RENDERER names it"}},
        ChoiceCase{"RequestedOnLlvmpipe",
                   {linux, "opengl", kLinuxDrivers, Named(kLlvmpipe)},
                   {"opengl", std::nullopt, "ZIZEZED_RENDERER names it"}},
        // Spelled as SDL spells it, since SDL compares the names without regard to case.
        ChoiceCase{"RequestedInCapitals",
                   {linux, "OpenGL", kLinuxDrivers, Named(kLlvmpipe)},
                   {"opengl", std::nullopt, "ZIZEZED_RENDERER names it"}},
        // A name SDL does not have is passed over: the choice is the program's own.
        ChoiceCase{
            "RequestedUnknownOnLlvmpipe",
            {linux, "vulkan", kLinuxDrivers, Named(kLlvmpipe)},
            Software("the opengl renderer would draw on the CPU: \"llvmpipe (LLVM 15.0.6, 256 bits)\"")},
        ChoiceCase{"RequestedUnknownOnARealGpu",
                   {linux, "metal", kLinuxDrivers, Named("Mali-G52")},
                   {"opengl", std::nullopt, "the opengl renderer draws on a graphics card: \"Mali-G52\""}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(RendererChoiceRequest, OnlyANameSdlDoesNotHaveIsSaidOnStandardError) {
  // No request gives no line, and "Software" matches SDL's software regardless of case, so it
  // gives none either.
  EXPECT_EQ(UnknownRendererLine({linux, "", kLinuxDrivers, std::nullopt}), std::nullopt);
  EXPECT_EQ(UnknownRendererLine({linux, "Software", kLinuxDrivers, std::nullopt}), std::nullopt);
  // The line lists the drivers SDL has in the report's order, and "none" when the list is empty.
  EXPECT_EQ(UnknownRendererLine({linux, "vulkan", kLinuxDrivers, std::nullopt}),
            "ZIZEZED_RENDERER=\"vulkan\" names no renderer there is (there are: opengl, opengles2, "
            "software); choosing as without it");
  EXPECT_EQ(UnknownRendererLine({linux, "vulkan", {}, std::nullopt}),
            "ZIZEZED_RENDERER=\"vulkan\" names no renderer there is (there are: none); choosing as "
            "without it");
}

TEST(RendererChoiceSoftwareRasteriser, NamesAreFoundInAnyCase) {
  // Matching ignores case, so the capitalised llvmpipe name still counts.
  EXPECT_TRUE(IsSoftwareRasteriser("LLVMPIPE (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRasteriser("GDI Generic"));
  EXPECT_TRUE(IsSoftwareRasteriser("Google SwiftShader"));
  EXPECT_FALSE(IsSoftwareRasteriser("Apple M1"));
  EXPECT_FALSE(IsSoftwareRasteriser("Intel(R) Iris(R) Xe Graphics"));
}

// "GDI Generic" counts for IsSoftwareRasteriser but not for OpenGlDrawsOnTheCpu, so on Windows it
// does not overturn a Direct3D answer of a real card, as WindowsGpuWithGdiGenericOpenGl shows.
TEST(RendererChoiceSoftwareRasteriser, GdiGenericSaysNothingOfDirect3d) {
  EXPECT_TRUE(OpenGlDrawsOnTheCpu("llvmpipe (LLVM 15.0.6, 256 bits)"));
  EXPECT_FALSE(OpenGlDrawsOnTheCpu("GDI Generic"));
  EXPECT_FALSE(OpenGlDrawsOnTheCpu("NVIDIA GeForce RTX 3060/PCIe/SSE2"));
}

}  // namespace
}  // namespace zz
