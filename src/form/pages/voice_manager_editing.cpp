#include <algorithm>
#include <limits>

#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/pages/voice_status.h"
#include "form/tform1.h"
#include "link/frame_sender.h"
#include "model/number_text.h"
#include "protocol/commands.h"

namespace quelin {

// Editing one parameter of the current voice: the chosen row's range goes onto the vertical
// slider (minimum at the top, so position p stands for Min + Max - p), and every change is
// written into the instrument at once. The name row opens the name editor instead.

namespace {

constexpr int kEnterKey = 13;
constexpr int kEscapeKey = 27;
// The list's rows are 13 pixels high; an editor lies over its row 18 pixels below the top of
// the group box the list sits in (the list's own top and frame).
constexpr int kListRowHeight = 13;
constexpr int kEditorOffset = 18;
// Ranges this narrow get a tick at every value; wider ones a tick at every quarter.
constexpr std::int64_t kFineRange = 33;
// No slider position has this value: the next slider event acts whatever its position.
constexpr std::int32_t kNoSliderPosition = std::numeric_limits<std::int32_t>::min();

std::int32_t sliderValue(const Control& slider, int position) {
  return slider.min() + slider.max() - position;
}

int tickFrequencyFor(std::int32_t min, std::int32_t max) {
  const std::int64_t span = static_cast<std::int64_t>(max) - min;
  return span < kFineRange ? 1 : static_cast<int>(span / 4);
}

// The "0" beside the slider, where zero lies when the range holds negative values.
void placeZeroMark(TForm1& form, std::int32_t min, std::int32_t max) {
  if (min >= 0 || max <= min) {
    form.Label46.hide();
    return;
  }
  const std::int64_t minTop = form.Label50.bounds().top;
  const std::int64_t span = minTop - form.Label49.bounds().top;
  form.Label46.setTop(static_cast<int>(minTop + span * min / (static_cast<std::int64_t>(max) - min) - 1));
  form.Label46.show();
}

// The value panel for a parameter row: its name, range, slider and value.
void showParameterEditor(TForm1& form, int row, const RowParts& parts) {
  const VoicePage& page = form.voicePage();
  std::string name = parts.name;
  while (!name.empty() && static_cast<unsigned char>(name.back()) <= ' ') {
    name.pop_back();
  }
  form.Panel21.show();
  form.Label29.setCaption(name);

  const std::int32_t min = VoicePage::entry(page.rowMin, row);
  const std::int32_t max = VoicePage::entry(page.rowMax, row);
  form.Label49.setCaption(std::to_string(max));
  form.Label50.setCaption(std::to_string(min));
  form.TrackBar1.setTickFrequency(0);
  form.TrackBar1.setRange(min, max);
  form.TrackBar1.setTickFrequency(tickFrequencyFor(min, max));
  placeZeroMark(form, min, max);

  const std::int32_t value = leadingInteger(parts.value);
  form.TrackBar1.setPosition(min + max - value);
  form.TrackBar1.setTag(form.TrackBar1.position());
  form.Panel28.setCaption(std::to_string(value));
  form.Edit32.setText(std::to_string(value));

  const int editorTop = row * kListRowHeight + kEditorOffset;
  form.Edit32.setTop(editorTop);
  form.Edit33.setTop(editorTop);
}

std::string rowText(const TForm1& form, int row) {
  const auto& rows = form.ListBox1.items();
  return row >= 0 && static_cast<std::size_t>(row) < rows.size() ? rows[static_cast<std::size_t>(row)] : std::string();
}

}  // namespace

void TForm1::ListBox1Click(Control&) {
  if (ListBox1.items().size() < 2) {
    return;
  }
  const int chosen = ListBox1.itemIndex();
  Edit23.setText("Tag=" + std::to_string(chosen));
  const int row = std::max(chosen, 0);
  setSelectedRow(*this, row);
  Edit26.setText("Tag=" + std::to_string(row));

  const std::optional<RowParts> parts = splitRow(rowText(*this, row));
  if (parts && row != 0) {
    showParameterEditor(*this, row, *parts);
  } else {
    hideValueEditors(*this);
  }
}

// A parameter row opens the value editor over the row; the name row opens the name editor.
void TForm1::ListBox1DblClick(Control&) {
  const int row = selectedRow(*this);
  if (row != 0) {
    if (!rowText(*this, row).empty()) {
      Edit32.show();
      setFocus(&Edit32);
      Edit33.setText("");
      Edit33.show();
    }
    return;
  }
  Edit27.setText(rowText(*this, 0));
  Edit27.show();
  setFocus(&Edit27);
}

void TForm1::TrackBar1Change(Control&) {
  const int position = TrackBar1.position();
  if (position == lastSliderPosition(*this)) {
    return;
  }
  TrackBar1.setTag(position);
  const std::int32_t value = sliderValue(TrackBar1, position);
  Edit32.setText(std::to_string(value));
  Panel28.setCaption(std::to_string(value));
  const int row = selectedRow(*this);
  if (row == 0) {
    return;
  }
  BitBtn4.setEnabled(true);
  const std::int32_t address = VoicePage::entry(voicePage().rowAddress, row);
  sendCommand(state_, cmd::cmdWriteVoiceWord(address, value));
  // A new algorithm number changes the descriptor table: the whole voice is read again.
  if (address == kFirstParameterAddress) {
    state_.processState.store(voicesReload);
  }
}

void TForm1::Edit32KeyDown(Control& sender, int key) {
  const std::int32_t current = sliderValue(TrackBar1, TrackBar1.position());
  if (key == kEnterKey) {
    Edit32Exit(sender);
    BitBtn4.setEnabled(true);
  } else if (key == kEscapeKey) {
    Edit32.setText(std::to_string(current));
    Panel28.setCaption(std::to_string(current));
    Edit32.hide();
    Edit33.hide();
  }
}

// A typed value, held to the slider's range; a value that had to be held is sent even when the
// slider already stands there.
void TForm1::Edit32Exit(Control&) {
  std::int32_t value = leadingInteger(Edit32.text());
  const bool clamped = value > TrackBar1.max() || value < TrackBar1.min();
  value = std::clamp(value, TrackBar1.min(), std::max(TrackBar1.min(), TrackBar1.max()));
  Panel28.setCaption(std::to_string(value));
  Edit32.setText(std::to_string(value));
  TrackBar1.setPosition(sliderValue(TrackBar1, value));
  if (clamped) {
    TrackBar1.setTag(kNoSliderPosition);
  }
  TrackBar1Change(TrackBar1);
  Edit32.hide();
  Edit33.hide();
}

void TForm1::Edit27KeyDown(Control& sender, int key) {
  if (key == kEnterKey) {
    Edit27Exit(sender);
  } else if (key == kEscapeKey) {
    Edit27.hide();
  }
}

// The end of a name edit: the name goes to the instrument at the next reply.
void TForm1::Edit27Exit(Control&) {
  if (!Edit27.visible()) {
    return;
  }
  Edit27.hide();
  setSelectedRow(*this, 0);
  BitBtn4.setEnabled(true);
  sendCommandAndSetState(state_, cmd::cmdPing(), voiceWriteName);
}

}  // namespace quelin
