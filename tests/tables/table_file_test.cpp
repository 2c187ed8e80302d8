/*
 * Tests saving a table to a file and loading it back inside a per-test scratch folder. It checks
 * the saved header, the round trip of a full ramp and the replacement of a longer old file. It
 * also checks the error strings for a missing folder, file or data, and that a short file leaves
 * the rest of the caller's table as it was.
 */
#include "tables/table_file.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "support/scratch_folder.h"
#include "tables/table_file_text.h"

namespace quelin {
namespace {

class TableFileTest : public testing::ScratchFolder {
 protected:
  // A fixed creation time for the header. A zero-initialised tm has day 0, so the day is set to 1;
  // tm_mon 0 prints as month 1, and tm_year counts from 1900.
  static std::tm someTime() {
    std::tm created{};
    created.tm_mday = 1;
    created.tm_year = 125;
    return created;
  }
};

TEST_F(TableFileTest, SavedFileLoadsBack) {
  TableValues values{};
  for (std::size_t k = 0; k < kTableSize; ++k) {
    // The ramp runs k - 2048 from -2048 to 2047, so negative, zero and positive values are all
    // saved, each one different.
    values[k] = static_cast<std::int16_t>(k) - 2048;
  }
  const std::filesystem::path file = dir / "ramp.tb";
  ASSERT_EQ(saveTableFile(file, values, someTime()), "");
  EXPECT_TRUE(fileBytes(file).starts_with("; QuelinCenter - Table file\r\n; Created: 1.1.2025 00:00\r\n"));
  const TableFileLoad load = loadTableFile(file, TableValues{});
  EXPECT_EQ(load.error, "");
  EXPECT_EQ(load.table.values, values);
  EXPECT_FALSE(load.table.extraSymbols);
}

TEST_F(TableFileTest, SaveReplacesAnOlderFileWhole) {
  const std::filesystem::path file = dir / "t.tb";
  // The old file is 100000 bytes, far longer than the table text, so a leftover tail would break
  // the equality below.
  putFile(file, std::string(100000, 'x'));
  ASSERT_EQ(saveTableFile(file, TableValues{}, someTime()), "");
  EXPECT_EQ(fileBytes(file), tableFileText(TableValues{}, someTime()));
}

TEST_F(TableFileTest, SaveIntoAMissingFolderIsNotSaved) {
  EXPECT_EQ(saveTableFile(dir / "missing" / "t.tb", TableValues{}, someTime()), "File not saved");
}

TEST_F(TableFileTest, LoadErrors) {
  // Nine bytes give "No data in file" while ten bytes parse, so the cut-off lies between these
  // lengths. The ten-byte file stores five numbers, with 56 last.
  putFile(dir / "short.tb", "1,2,3,4,5");  // nine bytes
  putFile(dir / "ten.tb", "1,2,3,4,56");
  EXPECT_EQ(loadTableFile(dir / "missing.tb", TableValues{}).error, "Can't read file");
  EXPECT_EQ(loadTableFile(dir, TableValues{}).error, "Can't read file") << "a folder";
  EXPECT_EQ(loadTableFile(dir / "short.tb", TableValues{}).error, "No data in file");
  const TableFileLoad ten = loadTableFile(dir / "ten.tb", TableValues{});
  EXPECT_EQ(ten.error, "");
  EXPECT_EQ(ten.table.numbersStored, 5u);
  EXPECT_EQ(ten.table.values[4], 56);
}

TEST_F(TableFileTest, ShortFileKeepsTheRestOfTheWorkingTable) {
  TableValues before{};
  before.fill(-5);
  putFile(dir / "few.tb", "; a few\r\n1, 2, x3\r\n");
  const TableFileLoad load = loadTableFile(dir / "few.tb", before);
  EXPECT_EQ(load.error, "");
  EXPECT_TRUE(load.table.extraSymbols);
  EXPECT_EQ(load.table.values[0], 1);
  EXPECT_EQ(load.table.values[2], 3);
  EXPECT_EQ(load.table.values[3], -5);
  EXPECT_EQ(load.table.values[4095], -5);
}

}  // namespace
}  // namespace quelin
