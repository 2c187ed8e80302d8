#pragma once

#include <string>

#include "form/pages/table_drawing.h"
#include "link/session_state.h"
#include "tables/table_values.h"

namespace quelin {

class TForm1;

// What the table area keeps between the replies of its transfers.
struct TableArea {
  // The preview last read of the chosen table (entries 2i and 2i + 1: column i).
  TablePreview preview{};
  // The table file chosen last: the one a table read is saved into.
  std::string savePath;
};

// The table transfers (reading a table for a file, writing a file's table) take the file
// buttons, the tabs and the page control away and show ProgressBar1 at 0; they give them back
// as they end, unless a notice stays up, in which case "OK" does.
void takeTableTransferControls(TForm1& form);
void giveBackTableTransferControls(TForm1& form);
// ProgressBar1 after `done` of a table's 4096 values.
void showTableProgress(TForm1& form, std::int32_t done);

// The working table (tableBuffer) as plain values, and filled from them.
TableValues tableBufferValues(const SessionState& state);
void storeTableBufferValues(SessionState& state, const TableValues& values);

// The table number of every transfer: the chosen tab.
std::int32_t chosenTable(const TForm1& form);

}  // namespace quelin
