#include "display/video/renderer_choice.h"

#include <gtest/gtest.h>

namespace zz {
namespace {

const std::vector<std::string> kLinuxDrivers = {"opengl", "opengles2", "software"};
const std::vector<std::string> kWindowsDrivers = {"direct3d", "direct3d11", "direct3d12",
                                                  "opengl",   "opengles2",  "software"};
const RendererChoice kSoftware{"software", false};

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

INSTANTIATE_TEST_SUITE_P(
    Table, RendererChoiceTable,
    testing::Values(
        ChoiceCase{"LinuxGpu",
                   {linux, "", kLinuxDrivers, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"},
                   {"opengl", std::nullopt}},
        ChoiceCase{"LinuxIntelGpu",
                   {linux, "", kLinuxDrivers, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"},
                   {"opengl", std::nullopt}},
        ChoiceCase{
            "GlesOnlyGpu", {linux, "", {"opengles2", "software"}, "Mali-G52"}, {"opengles2", std::nullopt}},
        ChoiceCase{"Llvmpipe", {linux, "", kLinuxDrivers, "llvmpipe (LLVM 15.0.6, 256 bits)"}, kSoftware},
        ChoiceCase{"Softpipe", {linux, "", kLinuxDrivers, "softpipe"}, kSoftware},
        ChoiceCase{"Swrast", {linux, "", kLinuxDrivers, "Software Rasterizer"}, kSoftware},
        ChoiceCase{"SwrastByName", {linux, "", kLinuxDrivers, "Mesa swrast"}, kSoftware},
        ChoiceCase{"AcceleratedCannotBeCreated", {linux, "", kLinuxDrivers, std::nullopt}, kSoftware},
        ChoiceCase{"DeviceWithoutAName", {linux, "", kLinuxDrivers, ""}, kSoftware},
        ChoiceCase{"NoAcceleratedDriver", {linux, "", {"software"}, "AMD Radeon"}, kSoftware},
        ChoiceCase{"NoDriverAtAll", {linux, "", {}, std::nullopt}, kSoftware},
        ChoiceCase{"WindowsGpu",
                   {windows, "", kWindowsDrivers, "NVIDIA GeForce RTX 3060"},
                   {"direct3d", std::nullopt}},
        ChoiceCase{"WindowsBasicRenderDriver",
                   {windows, "", kWindowsDrivers, "Microsoft Basic Render Driver"},
                   kSoftware},
        ChoiceCase{
            "WindowsWithoutDirect3d", {windows, "", {"opengl", "software"}, "NVIDIA GeForce"}, kSoftware},
        ChoiceCase{"RequestedOnARealGpu",
                   {linux, "software", kLinuxDrivers, "AMD Radeon"},
                   {"software", std::nullopt}},
        ChoiceCase{"RequestedOnLlvmpipe",
                   {linux, "opengl", kLinuxDrivers, "llvmpipe (LLVM 15.0.6, 256 bits)"},
                   {"opengl", std::nullopt}}),
    [](const testing::TestParamInfo<ChoiceCase>& info) { return std::string(info.param.name); });

TEST(SoftwareRasteriser, NamesAreFoundInAnyCase) {
  EXPECT_TRUE(IsSoftwareRasteriser("LLVMPIPE (LLVM 15.0.6, 256 bits)"));
  EXPECT_TRUE(IsSoftwareRasteriser("GDI Generic"));
  EXPECT_TRUE(IsSoftwareRasteriser("Google SwiftShader"));
  EXPECT_FALSE(IsSoftwareRasteriser("Apple M1"));
  EXPECT_FALSE(IsSoftwareRasteriser("Intel(R) Iris(R) Xe Graphics"));
}

}  // namespace
}  // namespace zz
