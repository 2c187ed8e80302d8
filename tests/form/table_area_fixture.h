#pragma once

#include <algorithm>
#include <filesystem>
#include <string>

#include "form/pages/table_area.h"
#include "form/pages/table_drawing.h"
#include "tables/table_file_text.h"
#include "voice_manager_fixture.h"
#include "voices/file_test_helpers.h"

namespace quelin::testing {

// The Voice Manager page on the emulated instrument, polling, with the table area shown.
class TableAreaTest : public VoiceManagerTest {
 protected:
  void SetUp() override {
    VoiceManagerTest::SetUp();
    h.clock.local = filetest::fixedTime();
    form().BitBtn3.userClick();
    openPage();
  }

  // The controls a table transfer takes away while it runs.
  void expectControlsTaken(bool taken, const std::string& context = {}) {
    EXPECT_EQ(form().ProgressBar1.visible(), taken) << context;
    for (Control* control : {&form().Button18, &form().Button19, &form().TabControl1, &form().PageControl1}) {
      EXPECT_EQ(control->enabled(), !taken) << control->name() << " " << context;
    }
  }

  // Chooses a table tab as the user does, and waits for its preview.
  void chooseTable(int table) {
    form().TabControl1.userSelectItem(table);
    ASSERT_TRUE(untilPolling(20));
  }

  // The instrument's table as the program's values.
  TableValues instrumentTable(int table) {
    TableValues values{};
    const auto stored = instrument().tables.table(static_cast<std::size_t>(table));
    std::copy(stored.begin(), stored.end(), values.begin());
    return values;
  }

  // The preview the instrument sends of a table: the highest and the lowest value of each column.
  TablePreview outlineOf(const TableValues& values) {
    TablePreview preview{};
    for (std::size_t column = 0; column < 128; ++column) {
      const auto first = values.begin() + static_cast<std::ptrdiff_t>(32 * column);
      const auto [lowest, highest] = std::minmax_element(first, first + 32);
      preview[2 * column] = *highest;
      preview[2 * column + 1] = *lowest;
    }
    return preview;
  }
  std::vector<std::uint32_t> previewPicture(const TableValues& values) {
    Canvas canvas(kTablePictureSize, kTablePictureSize);
    drawTablePreview(canvas, outlineOf(values));
    return canvas.pixels();
  }
  const std::vector<std::uint32_t>& shownPicture() { return form().Image4.canvas()->pixels(); }

  // A table file whose values are given by `valueAt(k)`, as the program writes it.
  template <typename ValueAt>
  std::filesystem::path tableFile(const std::string& name, ValueAt valueAt) {
    TableValues values{};
    for (std::size_t k = 0; k < values.size(); ++k) {
      values[k] = static_cast<std::int16_t>(valueAt(k));
    }
    const auto path = folder.path() / name;
    filetest::putFile(path, tableFileText(values, filetest::fixedTime()));
    return path;
  }

  // "Load from file..." with `path` chosen in the dialog.
  void load(const std::filesystem::path& path) {
    h.ui.nextPath = path.string();
    form().Button18.userClick();
  }

  filetest::TemporaryFolder folder;
};

}  // namespace quelin::testing
