/*
 * Checks how the renderer is chosen: mode names are parsed and printed, OpenGL renderer strings
 * are sorted into CPU rasterisers and real drivers, and a device directory is probed for signs of
 * a GPU. The probing tests run on a made-up directory under the system's temporary folder, filled
 * with empty files, so the machine's own devices do not matter. The LIBGL_ALWAYS_SOFTWARE variable
 * is shared by the whole process, so the fixture clears it before a test and restores it
 * afterwards.
 */
#include "platform/sdl/RendererChoice.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace quorvel {
namespace {

TEST(RendererChoiceTest, ModesParseByTheirNamesOnly) {
  const std::pair<const char*, RendererMode> good[] = {
      {"auto", RendererMode::Auto}, {"gpu", RendererMode::Gpu}, {"software", RendererMode::Software}};
  for (const auto& [text, mode] : good) {
    RendererMode out = RendererMode::Auto;
    EXPECT_TRUE(RendererChoice::Parse(text, out)) << text;
    EXPECT_EQ(out, mode) << text;
    EXPECT_STREQ(RendererChoice::Name(mode), text);
  }
  // Matching is exact: case, a shortened name and a trailing space all count. A refusal must leave
  // out alone, hence the Gpu set beforehand.
  for (const char* bad : {"", "GPU", "opengl", "soft", "auto "}) {
    RendererMode out = RendererMode::Gpu;
    EXPECT_FALSE(RendererChoice::Parse(bad, out)) << bad;
    EXPECT_EQ(out, RendererMode::Gpu) << bad;
  }
}

TEST(RendererChoiceTest, CpuRasterisersAreToldFromRealDrivers) {
  const std::pair<const char*, bool> cases[] = {
      {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
      {"Gallium 0.4 on llvmpipe (LLVM 3.4, 128 bits)", true},
      {"Gallium 0.4 on softpipe", true},
      {"Software Rasterizer", true},
      {"Mesa X11 swrast", true},
      {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
      {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.7, DRM 3.49)", false},
      {"NVIDIA GeForce GTX 1080/PCIe/SSE2", false},
      {"", false},
  };
  for (const auto& [name, software] : cases) EXPECT_EQ(RendererChoice::IsSoftwareGl(name), software) << name;
}

class GpuDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The running test's name keeps the directories of different tests apart, and removing first
    // clears what an aborted run left behind.
    dev_ = std::filesystem::temp_directory_path() /
           ("quorvel-dev-" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    std::filesystem::remove_all(dev_);
    std::filesystem::create_directories(dev_);
    if (const char* v = getenv("LIBGL_ALWAYS_SOFTWARE")) saved_ = v;
    unsetenv("LIBGL_ALWAYS_SOFTWARE");
  }
  void TearDown() override {
    if (saved_.empty()) unsetenv("LIBGL_ALWAYS_SOFTWARE");
    else setenv("LIBGL_ALWAYS_SOFTWARE", saved_.c_str(), 1);
    std::filesystem::remove_all(dev_);
  }
  void Touch(const std::filesystem::path& rel) {
    std::filesystem::create_directories((dev_ / rel).parent_path());
    std::ofstream(dev_ / rel) << "";
  }
  std::filesystem::path dev_;
  std::string saved_;
};

TEST_F(GpuDeviceTest, OnlyADrmNodeOrTheNvidiaDeviceMeansAGpuMayDraw) {
  EXPECT_FALSE(RendererChoice::GpuMayExist(dev_));
  // A dri directory holding only a subdirectory is not enough; a card or render node must be in
  // it.
  std::filesystem::create_directories(dev_ / "dri" / "by-path");
  EXPECT_FALSE(RendererChoice::GpuMayExist(dev_));
  Touch("dri/renderD128");
  EXPECT_TRUE(RendererChoice::GpuMayExist(dev_));
  // dri is emptied between steps so that each node has to give the answer by itself.
  std::filesystem::remove_all(dev_ / "dri");
  Touch("dri/card0");
  EXPECT_TRUE(RendererChoice::GpuMayExist(dev_));
  std::filesystem::remove_all(dev_ / "dri");
  Touch("nvidiactl");
  EXPECT_TRUE(RendererChoice::GpuMayExist(dev_));
  EXPECT_FALSE(RendererChoice::GpuMayExist(dev_ / "missing"));
}

TEST_F(GpuDeviceTest, MesaToldToDrawInSoftwareRulesTheGpuOut) {
  // With a render node present, only the variable can turn the answer to false.
  Touch("dri/renderD128");
  const std::pair<const char*, bool> cases[] = {{"1", false}, {"true", false}, {"0", true}, {"false", true}, {"", true}};
  for (const auto& [value, gpu] : cases) {
    setenv("LIBGL_ALWAYS_SOFTWARE", value, 1);
    EXPECT_EQ(RendererChoice::GpuMayExist(dev_), gpu) << "LIBGL_ALWAYS_SOFTWARE=" << value;
  }
}

}  // namespace
}  // namespace quorvel
