#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "firmware/hex_text.h"
#include "form/pages/firmware_write.h"
#include "form/pages/pages.h"
#include "protocol/commands.h"
#include "support/form_harness.h"
#include "voices/file_test_helpers.h"

namespace quelin::testing {

// Bytes of the instrument's program memory as a firmware file gives them.
struct FirmwarePlacement {
  std::uint32_t address = 0;
  std::vector<std::uint8_t> bytes;
};

// The Intel HEX text of the placements, in records of 32 bytes with an extended linear address
// record wherever the upper 16 bits of the address change, CR LF line ends.
inline std::string firmwareHex(const std::vector<FirmwarePlacement>& placements) {
  constexpr std::size_t kRecordBytes = 32;
  std::string text;
  std::int64_t page = -1;
  for (const FirmwarePlacement& placement : placements) {
    for (std::size_t offset = 0; offset < placement.bytes.size(); offset += kRecordBytes) {
      const std::uint32_t address = placement.address + static_cast<std::uint32_t>(offset);
      if (address >> 16 != page) {
        page = address >> 16;
        text += linearAddressRecord(static_cast<std::uint16_t>(page));
      }
      const auto first = placement.bytes.begin() + static_cast<std::ptrdiff_t>(offset);
      const auto last = first + static_cast<std::ptrdiff_t>(std::min(kRecordBytes, placement.bytes.size() - offset));
      text += dataRecord(static_cast<std::uint16_t>(address & 0xFFFF), {first, last});
    }
  }
  return text + kEndOfFileRecord;
}

// A whole block of bytes that differ from block to block.
inline FirmwarePlacement filledBlock(std::size_t block) {
  std::mt19937 random(static_cast<unsigned>(block));
  FirmwarePlacement placement{static_cast<std::uint32_t>(block * kFirmwareBlockSize),
                              std::vector<std::uint8_t>(kFirmwareBlockSize)};
  for (std::uint8_t& byte : placement.bytes) {
    byte = static_cast<std::uint8_t>(random());
  }
  return placement;
}

inline std::vector<FirmwarePlacement> filledBlocks(const std::vector<std::size_t>& blocks) {
  std::vector<FirmwarePlacement> placements;
  for (const std::size_t block : blocks) {
    placements.push_back(filledBlock(block));
  }
  return placements;
}

// The image the placements make: every byte they do not give is 0.
inline std::vector<std::uint8_t> imageOf(const std::vector<FirmwarePlacement>& placements) {
  std::vector<std::uint8_t> image(kFirmwareImageSize, 0);
  for (const FirmwarePlacement& placement : placements) {
    std::copy(placement.bytes.begin(), placement.bytes.end(), image.begin() + placement.address);
  }
  return image;
}

// The window on the emulated instrument, on the General Info page with the identity cycle
// running, and a folder for the firmware files.
class FirmwareTest : public ::testing::Test {
 protected:
  void SetUp() override {
    freshInstrument({});
    h.connect();
    ASSERT_TRUE(untilConnected());
  }

  // The instrument as it starts, with the given faults counted from now. A restart keeps it
  // silent well past the page's silence limit, as it starts its program again.
  void freshInstrument(const sim::BlockFaults& faults) {
    instrument() = sim::InstrumentState{};
    instrument().restartSilence = std::chrono::milliseconds(500);
    instrument().blockWrites.faults = faults;
  }

  TForm1& form() { return *h.form; }
  sim::InstrumentState& instrument() { return h.instrument.state(); }
  std::int32_t processState() const { return h.state.processState.load(); }

  void tick() { h.tick(); }
  void ticks(int count) { h.ticks(count); }
  template <typename Predicate>
  [[nodiscard]] bool tickUntil(Predicate predicate, int limit = 200) {
    return h.tickUntil(predicate, limit);
  }
  // The identity cycle has shown the instrument's live values.
  [[nodiscard]] bool untilConnected(int limit = 200) {
    return tickUntil([&] { return form().Panel16.caption() != "- - -"; }, limit);
  }
  // The page has found the instrument silent (after a restart) and then connected again.
  [[nodiscard]] bool untilReconnected(int limit = 200) {
    return tickUntil([&] { return form().Panel16.caption() == "- - -"; }, limit) && untilConnected(limit);
  }

  std::filesystem::path putFirmwareFile(const std::string& text, const std::string& name = "update.hex") {
    const std::filesystem::path path = folder.path() / name;
    filetest::putFile(path, text);
    return path;
  }
  // "Load firmware" on the given file; the confirmation is answered with `answer`.
  void loadFirmware(const std::filesystem::path& path, MessageResult answer = MessageResult::Ok) {
    h.ui.nextPath = path.string();
    h.ui.answers = {answer};
    h.ui.messages.clear();
    form().Button14.userClick();
  }

  bool writing() const { return h.form->ProgressBar4.visible(); }
  // What "Load firmware" and the write take away, taken or given back.
  void expectControlsTaken(bool taken) {
    for (Control* control : {&form().Button14, &form().Button16, &form().PageControl1}) {
      EXPECT_EQ(control->enabled(), !taken) << control->name();
    }
  }

  std::vector<Frame> sentFrom(std::size_t first) const { return h.sentFrom(first); }
  std::vector<Frame> commandsFrom(std::size_t first, std::int32_t code) const { return h.commandsFrom(first, code); }
  std::size_t mark() const { return h.mark(); }

  std::vector<std::uint16_t> writtenBlocks() const { return h.instrument.state().flash.writeOrder(); }

  // The instrument's FLASH holds the image in every block the file gave, and nothing was
  // written anywhere else.
  void expectFlashHolds(const std::vector<FirmwarePlacement>& placements, const std::vector<std::size_t>& blocks) {
    const std::vector<std::uint8_t> image = imageOf(placements);
    const sim::FirmwareFlash& flash = instrument().flash;
    for (std::size_t block = 0; block < kFirmwareBlocks; ++block) {
      const auto written = flash.blockBytes(block);
      if (std::find(blocks.begin(), blocks.end(), block) != blocks.end()) {
        const auto expected = image.begin() + static_cast<std::ptrdiff_t>(block * kFirmwareBlockSize);
        EXPECT_TRUE(std::equal(written.begin(), written.end(), expected)) << "block " << block;
      } else {
        EXPECT_TRUE(std::all_of(written.begin(), written.end(), [](std::uint8_t b) { return b == 0xFF; }))
            << "block " << block << " was written";
      }
    }
  }

  FormHarness h;
  filetest::TemporaryFolder folder;
};

}  // namespace quelin::testing
