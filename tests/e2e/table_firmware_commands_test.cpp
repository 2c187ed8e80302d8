// quelinctl's table and firmware commands against quelin-sim on a pseudo-terminal: a table
// changed in its file, written into the instrument and read back; a firmware file written; and
// a firmware file refused without a port.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "cli/child_process.h"
#include "e2e/simulator_session.h"
#include "firmware/hex_text.h"

namespace quelin {
namespace {

namespace fs = std::filesystem;
using testing::ChildProcess;

// Limit for each quelinctl run; the firmware write includes the instrument's restart before the
// info command runs.
constexpr std::chrono::seconds kLimit{60};
// A saved table file must hold exactly this many values.
constexpr std::size_t kTableValues = 4096;
// Bytes in one firmware block; firmwareHex writes each block as 2048 / 32 = 64 data records.
constexpr std::size_t kFirmwareBlockBytes = 2048;

// The values of a table file: the numbers after its three header lines.
std::vector<int> tableValues(const std::string& text) {
  std::size_t at = 0;
  // Each pass moves past the next CR LF, so at ends on the first character after the third header
  // line.
  for (int line = 0; line < 3; ++line) {
    at = text.find("\r\n", at) + 2;
  }
  std::vector<int> values;
  std::istringstream numbers(text.substr(at));
  std::string word;
  // Words are split at whitespace, so "12," is one word; stoi stops at the comma and still yields
  // 12.
  while (numbers >> word) {
    values.push_back(std::stoi(word));
  }
  return values;
}

// A table file with the header of `saved` and `values`, in the table file's layout.
std::string tableFile(const std::string& saved, const std::vector<int>& values) {
  std::size_t at = 0;
  for (int line = 0; line < 3; ++line) {
    at = saved.find("\r\n", at) + 2;
  }
  std::string text = saved.substr(0, at);
  for (std::size_t k = 0; k < values.size(); ++k) {
    // Values are separated by ", " and the last ends in a single space; for values 1 and 2 this
    // gives "1, 2 ".
    text += std::to_string(values[k]) + (k + 1 == values.size() ? " " : ", ");
    // Breaks the line after every 32nd value (k = 31, 63, ...), so 4096 values fill 128 lines.
    if (k % 32 == 31) {
      text += "\r\n";
    }
  }
  return text;
}

// Intel HEX of whole blocks, in records of 32 bytes, CR LF line ends.
std::string firmwareHex(const std::vector<std::size_t>& blocks) {
  std::string text;
  // -1 never equals a real page, so the file always begins with an extended linear address record.
  std::int64_t page = -1;
  for (const std::size_t block : blocks) {
    for (std::size_t offset = 0; offset < kFirmwareBlockBytes; offset += 32) {
      const std::size_t address = block * kFirmwareBlockBytes + offset;
      // The page is the top 16 bits of the address. Block 40 starts at 40 * 2048 = 81920, which is
      // page 1, so a new address record precedes it. Blocks 4 to 10 (bytes 8192 to 22527) all stay
      // in page 0.
      if (static_cast<std::int64_t>(address >> 16) != page) {
        page = static_cast<std::int64_t>(address >> 16);
        text += linearAddressRecord(static_cast<std::uint16_t>(page));
      }
      // The record takes only the low 16 bits of the address; the seed passed is block + offset
      // cut to 8 bits, so block 4 at offset 256 gives 4.
      text += dataRecord(static_cast<std::uint16_t>(address & 0xFFFF),
                         countingBytes(32, static_cast<std::uint8_t>(block + offset)));
    }
  }
  return text + kEndOfFileRecord;
}

class TableFirmwareCommands : public testing::SimulatorSession {
 protected:
  TableFirmwareCommands() : SimulatorSession("quelin_e2e_tables", kLimit) {}
};

TEST_F(TableFirmwareCommands, AChangedTableIsWrittenAndReadBack) {
  std::string pty;
  const auto sim = startSimulator(pty);
  ASSERT_FALSE(pty.empty()) << sim->err;
  const Run save = quelinctl({"--port", pty, "table", "save", "5", file("saved.tb")});
  ASSERT_EQ(save.status, 0) << save.err;
  const std::string saved = fileBytes(file("saved.tb"));
  ASSERT_EQ(tableValues(saved).size(), kTableValues);

  std::vector<int> changed(kTableValues);
  for (std::size_t k = 0; k < changed.size(); ++k) {
    // (k * 37) % 8191 lies in 0..8190, and subtracting 4095 moves it into -4095..4095; for
    // example, k = 1 gives -4058.
    changed[k] = static_cast<int>((k * 37) % 8191) - 4095;
  }
  // Makes sure the test cannot pass by accident when the saved table already holds these values.
  ASSERT_NE(changed, tableValues(saved));
  std::ofstream(file("changed.tb"), std::ios::binary) << tableFile(saved, changed);

  // Without --yes, quelinctl only prints the question and exits 0; the table's contents are
  // checked after the --yes run.
  const Run asked = quelinctl({"--port", pty, "table", "load", "5", file("changed.tb")});
  EXPECT_EQ(asked.status, 0) << asked.err;
  EXPECT_EQ(asked.out, "changed.tb: OK to load into table 5?\n");
  const Run load = quelinctl({"--port", pty, "table", "load", "5", file("changed.tb"), "--yes"});
  ASSERT_EQ(load.status, 0) << load.err;
  EXPECT_EQ(load.out, "");

  const Run back = quelinctl({"--port", pty, "table", "save", "5", file("back.tb")});
  ASSERT_EQ(back.status, 0) << back.err;
  EXPECT_EQ(tableValues(fileBytes(file("back.tb"))), changed);
  // The table beside it kept its values.
  ASSERT_EQ(quelinctl({"--port", pty, "table", "save", "4", file("other.tb")}).status, 0);
  // Table 4 must differ from the new values, which shows the load wrote only into table 5.
  EXPECT_NE(tableValues(fileBytes(file("other.tb"))), changed);

  const Run show = quelinctl({"--port", pty, "table", "show", "5", "--png", file("preview.png")});
  ASSERT_EQ(show.status, 0) << show.err;
  // Checks only the eight-byte PNG signature, not the picture's size or content.
  EXPECT_EQ(fileBytes(file("preview.png")).substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
}

TEST_F(TableFirmwareCommands, ARefusedTableCommitEndsWithTheNotice) {
  std::string pty;
  // The save still has to succeed with this option set; only the load that follows fails.
  const auto sim = startSimulator(pty, {"--refuse-commit-every", "1"});
  ASSERT_FALSE(pty.empty()) << sim->err;
  ASSERT_EQ(quelinctl({"--port", pty, "table", "save", "2", file("saved.tb")}).status, 0);
  const Run load = quelinctl({"--port", pty, "table", "load", "2", file("saved.tb"), "--yes"});
  EXPECT_EQ(load.status, 1);
  EXPECT_EQ(load.err, "Command transfer error.\nProcess aborted.\n");  // the table's notice for a refused commit
}

TEST_F(TableFirmwareCommands, AFirmwareFileIsWritten) {
  std::string pty;
  // A short restart delay lets the instrument answer again soon enough for the info run at the
  // end.
  const auto sim = startSimulator(pty, {"--restart-ms", "50"});
  ASSERT_FALSE(pty.empty()) << sim->err;
  // Writes eight blocks: 4 to 10, plus 40 in the second address page.
  std::ofstream(file("update.hex"), std::ios::binary) << firmwareHex({4, 5, 6, 7, 8, 9, 10, 40});

  // check runs without --port, so it reads only the file and talks to no instrument.
  const Run check = quelinctl({"firmware", "check", file("update.hex")});
  ASSERT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out,
            "Next sections will be overwritten:\n   - code\n   - tables\nBlocks: 8\n"
            "Estimated time: 7.2 s at 38400 baud\n");

  const Run asked = quelinctl({"--port", pty, "firmware", "write", file("update.hex")});
  EXPECT_EQ(asked.status, 0) << asked.err;
  EXPECT_EQ(asked.out, "Next sections will be overwritten:\n   - code\n   - tables\n\nStart the process?  \n");

  const Run write = quelinctl({"--port", pty, "firmware", "write", file("update.hex"), "--yes"});
  EXPECT_EQ(write.status, 0) << write.err;
  EXPECT_EQ(write.out, "");
  // The instrument answers again after its restart.
  EXPECT_EQ(quelinctl({"--port", pty, "info"}).status, 0);
}

TEST_F(TableFirmwareCommands, ABadFirmwareFileIsRefusedWithTheWindowsMessage) {
  std::string text = firmwareHex({4});
  // find(":", 1) skips the colon at 0 and lands on the second record. Offset 9 then passes the
  // colon, the byte count, the address and the type (1 + 2 + 4 + 2 characters), which puts it on
  // the first data digit.
  text[text.find(":", 1) + 9] = 'G';  // no hexadecimal digit, in record 2 (the first data record)
  std::ofstream(file("bad.hex"), std::ios::binary) << text;
  for (const std::vector<std::string>& command :
       {std::vector<std::string>{"firmware", "check", file("bad.hex")},
        std::vector<std::string>{"--port", "/dev/null/none", "firmware", "write", file("bad.hex"), "--yes"}}) {
    const Run refused = quelinctl(command);
    // command[1] names the case: "check" for the first command, "firmware" for the second.
    EXPECT_EQ(refused.status, 1) << command[1];
    EXPECT_EQ(refused.err.rfind("INCORRECT DATA\r\n\r\nLine 2: ", 0), 0u) << refused.err;
    EXPECT_EQ(refused.out, "");
  }
}

}  // namespace
}  // namespace quelin
