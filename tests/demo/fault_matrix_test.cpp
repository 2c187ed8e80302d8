// Every process of the window under every line or instrument fault, through the real receive
// path: the window on the emulated instrument's byte line (FaultLine), the program's serial
// reader thread and frame assembler between them. Each cell is one test; its name reads
// "process_fault". A cell arms its fault as the process starts (the Voice Manager's read: once
// the page's own silence on entry is over), runs the window until the process has ended or the
// fault has had its effect, heals the line and lets the page talk again, then checks where
// everything ended: the notice or message shown, the controls (also before the line healed),
// the conversation, what reached the instrument or the file.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "demo/fault_line.h"
#include "form/firmware_fixture.h"
#include "form/pages/pages.h"
#include "form/pages/table_drawing.h"
#include "form/pages/voice_manager_states.h"
#include "form/pages/voice_page.h"
#include "form/tform1.h"
#include "link/demo_port_name.h"
#include "link/port_manager.h"
#include "protocol/commands.h"
#include "protocol/frame_class.h"
#include "session/block_commit.h"
#include "support/fakes.h"
#include "support/wait_for.h"
#include "tables/table_file_text.h"
#include "voices/configuration_file.h"
#include "voices/file_test_helpers.h"

namespace quelin::testing {
namespace {

constexpr auto kTick = std::chrono::milliseconds(10);
constexpr const char* kSilenceBoxText = "Data transfer error. \nProcess aborted. ";
// What the reads' files hold before the read: a read that does not end well leaves it as it is.
constexpr const char* kEarlierFile = "what an earlier save wrote\r\n";
constexpr int kWrittenTable = 11;
const std::vector<std::size_t> kFirmwareBlocks = {10, 11};

// The machine as the port layer sees it: only the demo entry, which opens the fault line.
class FaultLinePorts : public PortTransports {
 public:
  FaultLinePorts(sim::Instrument& instrument, FaultLine*& opened, int& opens)
      : instrument_(instrument), opened_(opened), opens_(opens) {}
  bool hasDemo() const override { return true; }
  std::unique_ptr<ByteLine> openDemo() override {
    auto line = std::make_unique<OwnedLine>(instrument_, opened_);
    opened_ = line.get();
    ++opens_;
    return line;
  }

 private:
  // A line the port layer owns: once it releases the line (its device gone), the test's pointer
  // to it is cleared rather than left dangling until the port is opened again.
  class OwnedLine : public FaultLine {
   public:
    OwnedLine(sim::Instrument& instrument, FaultLine*& opened) : FaultLine(instrument), opened_(opened) {}
    ~OwnedLine() override {
      if (opened_ == this) {
        opened_ = nullptr;
      }
    }

   private:
    FaultLine*& opened_;
  };

  sim::Instrument& instrument_;
  FaultLine*& opened_;
  int& opens_;
};

std::int16_t patternValue(std::size_t k) {
  return static_cast<std::int16_t>(static_cast<int>((7 * k) % 8191) - 4096);
}

// The window started as the program starts, on the fault line.
class FaultWindow {
 public:
  FaultWindow() {
    instrument.state().restartSilence = std::chrono::milliseconds(100);
    clock.local = filetest::fixedTime();
    form.setStartupPortOverride(std::string(kDemoPortName));
    form.startUp();
  }
  ~FaultWindow() { form.FormCloseQuery(); }

  // One timer period: time passes, what is due arrives, the timer ticks.
  void step() {
    clock.counter += std::chrono::nanoseconds(kTick).count();
    clock.ms += static_cast<std::uint32_t>(kTick.count());
    if (line != nullptr) {
      line->step(kTick);
    }
    form.tick();
    sawDisconnected = sawDisconnected || form.Panel24.caption() == " Disconnected!";
    if (form.Panel23.visible()) {
      noticeSeen = {form.Label55.caption(), form.Label56.caption()};
    }
  }
  template <typename Predicate>
  bool stepUntil(Predicate done, int limit) {
    for (int i = 0; i < limit && !done(); ++i) {
      step();
    }
    return done();
  }

  std::int32_t processState() const { return state.processState.load(); }
  bool connected() const { return form.Panel24.caption() == " Connected"; }
  bool voicesPolling() const {
    return state.activePage.load() == page::kVoiceManager && processState() >= voicesPollSummary &&
           processState() <= voicesPollLevels;
  }
  // The identity ring has gone round with every value shown.
  bool infoFilled() const { return form.Panel16.caption() != "- - -" && form.Panel18.caption() != "- - -"; }
  bool conversing() const {
    return connected() && (state.activePage.load() == page::kVoiceManager ? voicesPolling() : infoFilled());
  }

  // The page with its table area; entering it starts the page's conversation over.
  void openVoiceManager() {
    if (!form.TabControl1.visible()) {
      form.BitBtn3.userClick();
    }
    form.PageControl1.userSelectItem(page::kGeneralInfo);
    form.PageControl1.userSelectItem(page::kVoiceManager);
  }

  sim::InstrumentState& device() { return instrument.state(); }

  SessionState state;
  ManualClock clock;
  MemorySettings settings;
  RecordingUi ui;
  InlineRunner runner;
  sim::Instrument instrument;
  FaultLine* line = nullptr;
  // Lines opened: a line that went away is released and its port opened again by its name.
  int linesOpened = 0;
  PortManager ports{std::make_unique<FaultLinePorts>(instrument, line, linesOpened), clock};
  TForm1 form{state, Platform{clock, settings, ui, runner}, ports};
  filetest::TemporaryFolder folder;
  bool sawDisconnected = false;
  std::optional<std::pair<std::string, std::string>> noticeSeen;
};

// ---------------------------------------------------------------------------------------------
// The processes.

enum class Kind { Conversation, Read, BlockWrite };

struct Process {
  std::string name;
  Kind kind;
  int page;
  // About how many frames the instrument sends back while it runs: a seeded fault strikes at
  // one of them.
  std::uint32_t replies;
  // What the user does before the process: choose a table, and so on. Runs before the fault.
  std::function<void(FaultWindow&)> prepare;
  std::function<void(FaultWindow&)> start;
  // Over: ended well, ended in a notice, or cut off by silence.
  std::function<bool(FaultWindow&)> over;
  // What the process leaves when it ended well.
  std::function<void(FaultWindow&)> expectDone;
  // The controls the process takes while it runs; empty for the conversations.
  std::function<std::vector<Control*>(FaultWindow&)> controls;
  std::function<Control*(FaultWindow&)> progress;
};

std::filesystem::path pathIn(FaultWindow& w, const char* name) {
  return w.folder.path() / name;
}

// The file a read saves into: it holds an earlier save before the read.
const char* savedFile(const std::string& process) {
  return process == "TableRead" ? "saved.tb" : process == "ConfigurationRead" ? "saved.cfg" : nullptr;
}
void startRead(FaultWindow& w, const char* file, Control& button) {
  filetest::putFile(pathIn(w, file), kEarlierFile);
  w.ui.nextPath = pathIn(w, file).string();
  button.userClick();
}

std::vector<Control*> tableControls(FaultWindow& w) {
  return {&w.form.Button18, &w.form.Button19, &w.form.TabControl1, &w.form.PageControl1};
}
std::vector<Control*> configurationControls(FaultWindow& w) {
  return {&w.form.Button11, &w.form.Button17, &w.form.TabControl1, &w.form.PageControl1};
}
std::vector<Control*> firmwareControls(FaultWindow& w) {
  return {&w.form.Button14, &w.form.Button16, &w.form.PageControl1};
}

TableValues instrumentTable(FaultWindow& w, int table) {
  TableValues values{};
  const auto stored = w.device().tables.table(static_cast<std::size_t>(table));
  std::copy(stored.begin(), stored.end(), values.begin());
  return values;
}

// The picture of the preview the instrument sends: each column's highest and lowest value.
std::vector<std::uint32_t> previewPictureOf(const TableValues& values) {
  TablePreview preview{};
  for (std::size_t column = 0; column < 128; ++column) {
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(32 * column);
    const auto [lowest, highest] = std::minmax_element(first, first + 32);
    preview[2 * column] = *highest;
    preview[2 * column + 1] = *lowest;
  }
  Canvas canvas(kTablePictureSize, kTablePictureSize);
  drawTablePreview(canvas, preview);
  return canvas.pixels();
}

bool processIdle(FaultWindow& w) {
  return !w.form.ProgressBar1.visible() && !w.form.ProgressBar2.visible() && !w.form.ProgressBar4.visible();
}

const std::vector<Process>& processes() {
  static const std::vector<Process> all = {
      {"GeneralInfoCycle",
       Kind::Conversation,
       page::kGeneralInfo,
       11,
       {},
       [](FaultWindow& w) { w.form.Panel16.setCaption("- - -"); },
       [](FaultWindow& w) { return w.infoFilled() || w.sawDisconnected; },
       [](FaultWindow& w) {
         EXPECT_EQ(w.form.Panel11.caption(), "QUELIN TM-1");
         EXPECT_EQ(w.form.Panel18.caption(), "1.5 (rev.3)");
       },
       {},
       {}},
      {"VoiceManagerReadAndPoll",
       Kind::Conversation,
       page::kVoiceManager,
       17,
       {},
       [](FaultWindow& w) { w.openVoiceManager(); },
       [](FaultWindow& w) { return w.voicesPolling() || w.sawDisconnected; },
       [](FaultWindow& w) {
         ASSERT_GT(w.form.ListBox1.items().size(), 1u);
         EXPECT_EQ(w.form.ListBox1.items()[0], std::string(w.device().editedVoice.name()));
         EXPECT_TRUE(w.form.TabSheet5.enabled());
       },
       {},
       {}},
      {"VoiceNameWrite",
       Kind::Conversation,
       page::kVoiceManager,
       16,
       {},
       [](FaultWindow& w) {
         w.form.Edit27.show();
         w.form.Edit27.userSetText("Aurora");
         w.form.Edit27.userExit();
       },
       [](FaultWindow& w) { return w.voicesPolling() || w.sawDisconnected; },
       [](FaultWindow& w) {
         EXPECT_EQ(w.device().editedVoice.name(), "Aurora");
         ASSERT_FALSE(w.form.ListBox1.items().empty());
         EXPECT_EQ(w.form.ListBox1.items()[0], "Aurora");
       },
       {},
       {}},
      {"VoiceWriteFromFile",
       Kind::Conversation,
       page::kVoiceManager,
       16,
       {},
       [](FaultWindow& w) {
         const auto path = pathIn(w, "lead.vx");
         filetest::putFile(path, "[CurrentVoice]\r\nName= Lead\r\nParam1= 77\r\n");
         w.ui.nextPath = path.string();
         w.form.Button8.userClick();
       },
       [](FaultWindow& w) { return w.voicesPolling() || w.sawDisconnected; },
       [](FaultWindow& w) {
         EXPECT_EQ(w.device().editedVoice.name(), "Lead");
         EXPECT_EQ(w.device().editedVoice.parameter(1), 77);
         EXPECT_EQ(w.form.ListBox1.items()[0], "Lead");
       },
       {},
       {}},
      {"ConfigurationRead",
       Kind::Read,
       page::kVoiceManager,
       261,
       {},
       [](FaultWindow& w) { startRead(w, "saved.cfg", w.form.Button17); },
       [](FaultWindow& w) { return processIdle(w); },
       [](FaultWindow& w) {
         const auto image = ConfigurationImage::fromTableWords(w.device().voiceMemory.values());
         EXPECT_EQ(filetest::fileBytes(pathIn(w, "saved.cfg")),
                   writeConfigurationFile(image, currentVoice(w.form), currentAttack(w.form), filetest::fixedTime()));
       },
       configurationControls,
       [](FaultWindow& w) { return &w.form.ProgressBar2; }},
      {"ConfigurationWrite",
       Kind::BlockWrite,
       page::kVoiceManager,
       3,
       {},
       [](FaultWindow& w) {
         const auto path = pathIn(w, "lead.cfg");
         filetest::putFile(path, "[Settings]\r\nStartupVoice=  0\r\n[Voice0]\r\nName= Lead\r\nParam1= 64\r\n");
         w.ui.nextPath = path.string();
         w.form.Button11.userClick();
       },
       [](FaultWindow& w) { return processIdle(w) || w.form.Panel23.visible(); },
       [](FaultWindow& w) {
         EXPECT_EQ(w.device().voiceMemory.slots[0].name(), "Lead");
         EXPECT_EQ(w.device().voiceMemory.slots[0].parameter(1), 64);
       },
       configurationControls,
       [](FaultWindow& w) { return &w.form.ProgressBar2; }},
      {"TablePreview",
       Kind::Read,
       page::kVoiceManager,
       66,
       {},
       [](FaultWindow& w) { w.form.TabControl1.userSelectItem(3); },
       [](FaultWindow& w) { return w.voicesPolling() || w.sawDisconnected; },
       [](FaultWindow& w) { EXPECT_EQ(w.form.Image4.canvas()->pixels(), previewPictureOf(instrumentTable(w, 3))); },
       {},
       {}},
      {"TableRead", Kind::Read, page::kVoiceManager, 1041,
       [](FaultWindow& w) {
         w.form.TabControl1.userSelectItem(4);
         w.stepUntil([&] { return w.voicesPolling(); }, 100);
       },
       [](FaultWindow& w) { startRead(w, "saved.tb", w.form.Button19); }, [](FaultWindow& w) { return processIdle(w); },
       [](FaultWindow& w) {
         EXPECT_EQ(filetest::fileBytes(pathIn(w, "saved.tb")),
                   tableFileText(instrumentTable(w, 4), filetest::fixedTime()));
       },
       tableControls, [](FaultWindow& w) { return &w.form.ProgressBar1; }},
      {"TableWrite", Kind::BlockWrite, page::kVoiceManager, 9,
       [](FaultWindow& w) {
         w.form.TabControl1.userSelectItem(kWrittenTable);
         w.stepUntil([&] { return w.voicesPolling(); }, 100);
       },
       [](FaultWindow& w) {
         TableValues values{};
         for (std::size_t k = 0; k < values.size(); ++k) {
           values[k] = patternValue(k);
         }
         const auto path = pathIn(w, "pattern.tb");
         filetest::putFile(path, tableFileText(values, filetest::fixedTime()));
         w.ui.nextPath = path.string();
         w.form.Button18.userClick();
         w.form.Button20.userClick();
       },
       [](FaultWindow& w) { return processIdle(w) || w.form.Panel23.visible(); },
       [](FaultWindow& w) {
         const TableValues stored = instrumentTable(w, kWrittenTable);
         for (std::size_t k = 0; k < stored.size(); ++k) {
           ASSERT_EQ(stored[k], patternValue(k)) << "value " << k;
         }
         EXPECT_EQ(w.form.Image4.canvas()->pixels(), previewPictureOf(stored));
       },
       tableControls, [](FaultWindow& w) { return &w.form.ProgressBar1; }},
      {"FirmwareWrite",
       Kind::BlockWrite,
       page::kGeneralInfo,
       5,
       {},
       [](FaultWindow& w) {
         const auto path = pathIn(w, "update.hex");
         filetest::putFile(path, firmwareHex(filledBlocks(kFirmwareBlocks)));
         w.ui.nextPath = path.string();
         w.ui.answers = {MessageResult::Ok};
         w.form.Button14.userClick();
         w.ui.messages.clear();  // the question asked before the write
       },
       [](FaultWindow& w) { return processIdle(w) || w.form.Panel23.visible(); },
       [](FaultWindow& w) {
         const auto image = imageOf(filledBlocks(kFirmwareBlocks));
         for (const std::size_t block : kFirmwareBlocks) {
           const auto written = w.device().flash.blockBytes(block);
           EXPECT_TRUE(std::equal(written.begin(), written.end(),
                                  image.begin() + static_cast<std::ptrdiff_t>(block * kFirmwareBlockSize)))
               << "block " << block;
         }
         EXPECT_EQ(w.form.Label60.caption(), "");
       },
       firmwareControls,
       [](FaultWindow& w) { return &w.form.ProgressBar4; }},
  };
  return all;
}

// The preview drawn when the table-sample frame `lost` of it did not arrive: the values after
// it move up by four, and the last four are what the buffer held from before. The preview
// checks no count: the picture stays so until the next preview.
std::vector<std::uint32_t> previewPictureWithout(const TableValues& values, std::size_t lost,
                                                 const TableValues& bufferBefore) {
  TablePreview sent{};
  for (std::size_t column = 0; column < 128; ++column) {
    const auto first = values.begin() + static_cast<std::ptrdiff_t>(32 * column);
    const auto [lowest, highest] = std::minmax_element(first, first + 32);
    sent[2 * column] = *highest;
    sent[2 * column + 1] = *lowest;
  }
  std::vector<std::int16_t> arrived(sent.begin(), sent.end());
  arrived.erase(arrived.begin() + static_cast<std::ptrdiff_t>(4 * lost),
                arrived.begin() + static_cast<std::ptrdiff_t>(4 * lost + 4));
  TablePreview drawn{};
  std::copy(arrived.begin(), arrived.end(), drawn.begin());
  std::copy(bufferBefore.begin() + 252, bufferBefore.begin() + 256, drawn.begin() + 252);
  Canvas canvas(kTablePictureSize, kTablePictureSize);
  drawTablePreview(canvas, drawn);
  return canvas.pixels();
}

// How many table-sample frames the instrument sent before reply `at`.
std::size_t tableSamplesBefore(FaultWindow& w, std::uint32_t at) {
  const auto& replies = w.line->repliesSent();
  return static_cast<std::size_t>(std::count_if(replies.begin(), replies.begin() + at, [](const Frame& frame) {
    return classifyIdByte(frame.id) == FrameClass::TableSamples;
  }));
}

// When a process's fault is armed: as it starts (empty), or once this holds after the start.
// Entering the Voice Manager page forces a silence of its own, shown until the page's first
// answer; the fault strikes the read that follows it.
std::function<bool(FaultWindow&)> armWhen(const Process& p) {
  if (p.name == "VoiceManagerReadAndPoll") {
    return [](FaultWindow& w) { return w.sawDisconnected && w.connected(); };
  }
  return {};
}

const Process& process(const std::string& name) {
  const auto& all = processes();
  return *std::find_if(all.begin(), all.end(), [&](const Process& p) { return p.name == name; });
}

// ---------------------------------------------------------------------------------------------
// The faults and the ends.

enum class Fault { Silence, CorruptBytes, DropReply, Garbage, BadBlock, RefusedCommit, FailedCommit, Unplug };

std::string faultName(Fault fault) {
  switch (fault) {
    case Fault::Silence:
      return "Silence";
    case Fault::CorruptBytes:
      return "CorruptBytes";
    case Fault::DropReply:
      return "DropReply";
    case Fault::Garbage:
      return "Garbage";
    case Fault::BadBlock:
      return "BadBlock";
    case Fault::RefusedCommit:
      return "RefusedCommit";
    case Fault::FailedCommit:
      return "FailedCommit";
    case Fault::Unplug:
      return "EmulatorGone";
  }
  return "?";
}

// Where a process ends under a fault, as the program's rules have it.
enum class End {
  Done,           // as without the fault
  DataLost,       // the preview ends as without the fault, drawing what arrived: it checks no count
  Reconnected,    // " Disconnected!", then the page talks again and the process is done over
  SilenceBox,     // " Disconnected!", the message box, progress hidden; the re-handshake gives back
  Notice,         // the transfer notice; the controls come back with "OK"
  NoticeClosed,   // the configuration's notice, which the re-handshake after the write closes
  SilenceNotice,  // firmware: silence ends the write with the notice, then the re-handshake
  Gone,           // the line went away: the transfer's silence end, then the port reopened by its name
  BrokenRead,     // a read that lost a data frame: the box, the page read over, no file
};

struct Cell {
  std::string process;
  Fault fault;
  End end;
  std::uint64_t seed = 1;
  session::NoticeText notice{};
  // The reply a silence, drop or unplug strikes at, when the cell chooses it; else the seed does.
  std::optional<std::uint32_t> atReply{};
};

void PrintTo(const Cell& cell, std::ostream* out) {
  *out << cell.process << " under " << faultName(cell.fault);
}

std::string cellName(const ::testing::TestParamInfo<Cell>& info) {
  return info.param.process + "_" + faultName(info.param.fault);
}

class FaultMatrix : public ::testing::TestWithParam<Cell> {
 protected:
  // Returns the reply a silence, drop or unplug strikes at.
  std::uint32_t armFault(const Cell& cell, const Process& p) {
    sim::SeededRandom random(cell.seed);
    const auto at = cell.atReply.value_or(static_cast<std::uint32_t>(random.next() % p.replies));
    auto& block = w.device().blockWrites;
    block = sim::BlockWriteRecord{};
    switch (cell.fault) {
      case Fault::Silence:
        w.line->arm({LineFault::Silence, at, 40, 0, cell.seed});
        break;
      case Fault::CorruptBytes:
        w.line->arm({LineFault::CorruptBytes, 0, 0, 0.01, cell.seed});
        break;
      case Fault::DropReply:
        w.line->arm({LineFault::DropReply, at, 0, 0, cell.seed});
        break;
      case Fault::Garbage:
        w.line->arm({LineFault::Garbage, 0, 0, 0, cell.seed});
        break;
      case Fault::Unplug:
        w.line->arm({LineFault::Unplug, at, 0, 0, cell.seed});
        break;
      case Fault::BadBlock:
        block.faults.badBlockEvery = 1;
        break;
      case Fault::RefusedCommit:
        block.faults.refuseCommitEvery = 1;
        break;
      case Fault::FailedCommit:
        block.faults.failCommitEvery = 1;
        break;
    }
    return at;
  }

  // The controls of the process still taken.
  std::vector<std::string> controlsTaken(const Process& p) {
    std::vector<std::string> taken;
    if (p.controls) {
      for (Control* control : p.controls(w)) {
        if (!control->enabled()) {
          taken.push_back(control->name());
        }
      }
    }
    return taken;
  }

  void expectControls(const Process& p, bool taken, const std::string& when) {
    if (!p.controls) {
      return;
    }
    for (Control* control : p.controls(w)) {
      EXPECT_EQ(control->enabled(), !taken) << control->name() << " " << when;
    }
  }

  FaultWindow w;
};

TEST_P(FaultMatrix, EndsWhereTheRulesSay) {
  const Cell& cell = GetParam();
  const Process& p = process(cell.process);

  // Connected, on the process's page, talking.
  ASSERT_NE(w.line, nullptr);
  if (p.page == page::kVoiceManager) {
    w.openVoiceManager();
  }
  ASSERT_TRUE(w.stepUntil([&] { return w.conversing(); }, 400)) << "no conversation before the fault";
  w.sawDisconnected = false;
  w.ui.messages.clear();

  if (p.prepare) {
    p.prepare(w);
  }
  const TableValues bufferBefore = tableBufferValues(w.state);
  std::uint32_t at = 0;
  if (const auto armed = armWhen(p)) {
    p.start(w);
    ASSERT_TRUE(w.stepUntil([&] { return armed(w); }, 100)) << "the process never got to the fault";
    w.sawDisconnected = false;
    at = armFault(cell, p);
  } else {
    at = armFault(cell, p);
    p.start(w);
  }
  const bool over = w.stepUntil([&] { return p.over(w); }, 3000);
  // Silence and a lost line show only once the program counted them.
  const bool lineFault = cell.end != End::Done && cell.end != End::Notice && cell.end != End::BrokenRead;
  w.stepUntil([&] { return w.sawDisconnected; }, lineFault ? 60 : 0);
  // What the process gave back before the line is healed: a transfer cut off gives back its
  // controls at once, not with an answer that may never come.
  const std::vector<std::string> takenBeforeHeal = controlsTaken(p);
  if (w.line != nullptr) {  // a line that went away may be released already
    w.line->heal();
  }
  if (cell.end == End::Gone) {
    // The reader ends on its own thread once it has seen the line hang up; then the port comes
    // back by its name on a new line. A notice left showing waits for its OK.
    ASSERT_TRUE(waitFor([&] { return w.linesOpened == 2 || w.state.link.portKind.load() == PortKind::None; }))
        << "the reader ended";
    ASSERT_TRUE(w.stepUntil([&] { return w.linesOpened == 2 && w.connected(); }, 1000)) << "the port is not reopened";
    if (w.form.Panel23.visible()) {
      w.noticeSeen = {w.form.Label55.caption(), w.form.Label56.caption()};
    }
  } else {
    ASSERT_TRUE(w.stepUntil([&] { return w.conversing() && p.over(w); }, 1000)) << "the page does not talk again";
    w.stepUntil([&] { return false; }, 30);  // the poll keeps going
  }
  EXPECT_FALSE(w.line->stalled()) << "the reader stopped taking bytes";
  SCOPED_TRACE("ended: over " + std::to_string(over) + ", disconnected " + std::to_string(w.sawDisconnected) +
               ", messages " + std::to_string(w.ui.messages.size()) + ", notice " +
               (w.form.Panel23.visible() ? w.form.Label55.caption() + " / " + w.form.Label56.caption() : "none") +
               ", state " + std::to_string(w.processState()) + ", replies " +
               std::to_string(w.line->repliesSinceArmed()) + ", struck at " + std::to_string(at));

  // A read that did not end well leaves the earlier file as it was.
  const char* saved = savedFile(p.name);
  if (saved != nullptr && cell.end != End::Done) {
    EXPECT_EQ(filetest::fileBytes(pathIn(w, saved)), kEarlierFile) << "the read's file";
  }

  switch (cell.end) {
    case End::Done:
    case End::DataLost:
      EXPECT_TRUE(over);
      // A firmware write ends by restarting the instrument, which the page sees as silence.
      EXPECT_EQ(w.sawDisconnected, p.name == "FirmwareWrite");
      EXPECT_TRUE(w.ui.messages.empty());
      EXPECT_FALSE(w.form.Panel23.visible());
      expectControls(p, false, "after the process");
      if (cell.end == End::Done) {
        p.expectDone(w);
      } else {
        ASSERT_EQ(classifyIdByte(w.line->repliesSent().at(at).id), FrameClass::TableSamples) << "the reply lost";
        EXPECT_EQ(w.form.Image4.canvas()->pixels(),
                  previewPictureWithout(instrumentTable(w, 3), tableSamplesBefore(w, at), bufferBefore));
        EXPECT_NE(w.form.Image4.canvas()->pixels(), previewPictureOf(instrumentTable(w, 3)));
      }
      break;
    case End::BrokenRead:
      EXPECT_TRUE(over);
      EXPECT_EQ(classifyIdByte(w.line->repliesSent().at(at).id), FrameClass::TableSamples) << "the reply lost";
      EXPECT_FALSE(w.sawDisconnected) << "the line stays up";
      ASSERT_EQ(w.ui.messages.size(), 1u);
      EXPECT_EQ(w.ui.messages[0].text, kSilenceBoxText);
      EXPECT_FALSE(p.progress(w)->visible());
      EXPECT_TRUE(takenBeforeHeal.empty()) << "controls given back with the box";
      expectControls(p, false, "after the page read over");
      // The page read the voice over.
      ASSERT_FALSE(w.form.ListBox1.items().empty());
      EXPECT_EQ(w.form.ListBox1.items()[0], std::string(w.device().editedVoice.name()));
      break;
    case End::NoticeClosed:
      EXPECT_FALSE(w.sawDisconnected);
      EXPECT_TRUE(w.ui.messages.empty());
      ASSERT_TRUE(w.noticeSeen.has_value());
      EXPECT_EQ(w.noticeSeen->first, cell.notice.first);
      EXPECT_EQ(w.noticeSeen->second, cell.notice.second);
      EXPECT_FALSE(w.form.Panel23.visible());
      EXPECT_FALSE(p.progress(w)->visible());
      expectControls(p, false, "after the re-handshake");
      break;
    case End::Reconnected:
      EXPECT_TRUE(w.sawDisconnected);
      EXPECT_TRUE(w.ui.messages.empty());
      expectControls(p, false, "after the reconnection");
      p.expectDone(w);
      break;
    case End::SilenceBox:
      EXPECT_TRUE(w.sawDisconnected);
      ASSERT_EQ(w.ui.messages.size(), 1u);
      EXPECT_EQ(w.ui.messages[0].text, kSilenceBoxText);
      EXPECT_EQ(w.ui.messages[0].icon, MessageIcon::Error);
      EXPECT_FALSE(p.progress(w)->visible());
      EXPECT_FALSE(w.form.Panel23.visible());
      EXPECT_TRUE(takenBeforeHeal.empty()) << "controls given back with the box";
      expectControls(p, false, "after the re-handshake");
      break;
    case End::Notice:
    case End::SilenceNotice:
      EXPECT_EQ(w.sawDisconnected, cell.end == End::SilenceNotice || p.page == page::kGeneralInfo);
      EXPECT_TRUE(w.ui.messages.empty());
      ASSERT_TRUE(w.form.Panel23.visible());
      EXPECT_EQ(w.form.Label55.caption(), cell.notice.first);
      EXPECT_EQ(w.form.Label56.caption(), cell.notice.second);
      expectControls(p, true, "while the notice shows");
      w.form.Button23.userClick();
      EXPECT_FALSE(w.form.Panel23.visible());
      EXPECT_FALSE(p.progress(w)->visible());
      expectControls(p, false, "after OK");
      break;
    case End::Gone:
      // The line hung up, the reader ended, the port was released and opened again by its name.
      EXPECT_TRUE(w.sawDisconnected);
      EXPECT_EQ(w.linesOpened, 2);
      if (p.progress && p.page == page::kVoiceManager) {
        ASSERT_EQ(w.ui.messages.size(), 1u);
        EXPECT_EQ(w.ui.messages[0].text, kSilenceBoxText);
        EXPECT_FALSE(p.progress(w)->visible());
        EXPECT_TRUE(takenBeforeHeal.empty()) << "controls given back with the box";
        expectControls(p, false, "with the line gone");
      } else if (p.name == "FirmwareWrite") {
        ASSERT_TRUE(w.noticeSeen.has_value());
        EXPECT_EQ(w.noticeSeen->first, cell.notice.first);
        w.form.Button23.userClick();
        expectControls(p, false, "after OK");
      } else {
        EXPECT_TRUE(w.ui.messages.empty());
      }
      break;
  }
}

// The replies the drops strike at, where a seeded one would strike an answer nobody waits for
// (the answers to the voice words a tick sends, which the tick discards).
// The answer to the ping after the eight name words: the re-read waits for it. The answer to the
// last name word, which came while the ping went out, stands in for it, and the write completes.
constexpr std::uint32_t kAnswerAfterNameWords = 9;
// The answer to the ping after the name and one parameter word.
constexpr std::uint32_t kAnswerAfterVoiceWords = 10;
// The tenth table-sample frame of the preview (reply 0 is the answer to the ping).
constexpr std::uint32_t kTenthPreviewFrame = 10;
// The instrument's checksum of the first firmware block (reply 0 is the loader's answer to a
// ping, which the next ping asks again).
constexpr std::uint32_t kFirstBlockChecksum = 1;

// clang-format off
const Cell kCells[] = {
    {"GeneralInfoCycle", Fault::Silence, End::Reconnected},
    {"GeneralInfoCycle", Fault::CorruptBytes, End::Reconnected},
    {"GeneralInfoCycle", Fault::DropReply, End::Reconnected},
    {"GeneralInfoCycle", Fault::Garbage, End::Done},
    {"GeneralInfoCycle", Fault::Unplug, End::Gone},
    {"VoiceManagerReadAndPoll", Fault::Silence, End::Reconnected},
    {"VoiceManagerReadAndPoll", Fault::CorruptBytes, End::Reconnected},
    {"VoiceManagerReadAndPoll", Fault::DropReply, End::Reconnected},
    {"VoiceManagerReadAndPoll", Fault::Garbage, End::Done},
    {"VoiceManagerReadAndPoll", Fault::Unplug, End::Gone},
    {"VoiceNameWrite", Fault::Silence, End::Reconnected},
    {"VoiceNameWrite", Fault::CorruptBytes, End::Reconnected},
    {"VoiceNameWrite", Fault::DropReply, End::Done, 1, {}, kAnswerAfterNameWords},
    {"VoiceNameWrite", Fault::Garbage, End::Done},
    {"VoiceNameWrite", Fault::Unplug, End::Gone},
    {"VoiceWriteFromFile", Fault::Silence, End::Reconnected},
    {"VoiceWriteFromFile", Fault::CorruptBytes, End::Reconnected},
    {"VoiceWriteFromFile", Fault::DropReply, End::Done, 1, {}, kAnswerAfterVoiceWords},
    {"VoiceWriteFromFile", Fault::Garbage, End::Done},
    {"VoiceWriteFromFile", Fault::Unplug, End::Gone},
    {"ConfigurationRead", Fault::Silence, End::SilenceBox},
    {"ConfigurationRead", Fault::CorruptBytes, End::SilenceBox},
    {"ConfigurationRead", Fault::DropReply, End::BrokenRead},
    {"ConfigurationRead", Fault::Garbage, End::Done},
    {"ConfigurationRead", Fault::Unplug, End::Gone},
    {"ConfigurationWrite", Fault::Silence, End::SilenceBox},
    {"ConfigurationWrite", Fault::CorruptBytes, End::Done},
    {"ConfigurationWrite", Fault::DropReply, End::SilenceBox},
    {"ConfigurationWrite", Fault::Garbage, End::Done},
    {"ConfigurationWrite", Fault::BadBlock, End::NoticeClosed, 1, {"Data transfer error.", "Process aborted."}},
    {"ConfigurationWrite", Fault::RefusedCommit, End::NoticeClosed, 1, {"Data transfer error.", "Process aborted."}},
    {"ConfigurationWrite", Fault::FailedCommit, End::NoticeClosed, 1, {"Data is written", "with errors."}},
    {"ConfigurationWrite", Fault::Unplug, End::Gone},
    {"TablePreview", Fault::Silence, End::Reconnected},
    {"TablePreview", Fault::CorruptBytes, End::Reconnected},
    {"TablePreview", Fault::DropReply, End::DataLost, 1, {}, kTenthPreviewFrame},
    {"TablePreview", Fault::Garbage, End::Done},
    {"TablePreview", Fault::Unplug, End::Gone},
    {"TableRead", Fault::Silence, End::SilenceBox},
    {"TableRead", Fault::CorruptBytes, End::SilenceBox},
    {"TableRead", Fault::DropReply, End::BrokenRead},
    {"TableRead", Fault::Garbage, End::Done},
    {"TableRead", Fault::Unplug, End::Gone},
    {"TableWrite", Fault::Silence, End::SilenceBox},
    {"TableWrite", Fault::CorruptBytes, End::SilenceBox},
    {"TableWrite", Fault::DropReply, End::SilenceBox},
    {"TableWrite", Fault::Garbage, End::Done},
    {"TableWrite", Fault::BadBlock, End::Notice, 1, {"Data transfer error.", "Process aborted."}},
    {"TableWrite", Fault::RefusedCommit, End::Notice, 1, {"Command transfer error.", "Process aborted."}},
    {"TableWrite", Fault::FailedCommit, End::Notice, 1, {"Data has been", "written with errors."}},
    {"TableWrite", Fault::Unplug, End::Gone},
    {"FirmwareWrite", Fault::Silence, End::SilenceNotice, 1, {"Data transfer error.", "Process aborted."}},
    {"FirmwareWrite", Fault::CorruptBytes, End::Done},
    {"FirmwareWrite", Fault::DropReply, End::SilenceNotice, 1, {"Data transfer error.", "Process aborted."}, kFirstBlockChecksum},
    {"FirmwareWrite", Fault::Garbage, End::Done},
    {"FirmwareWrite", Fault::BadBlock, End::Notice, 1, {"Data transfer error.", "Process aborted."}},
    {"FirmwareWrite", Fault::RefusedCommit, End::Notice, 1, {"Command transfer error*.", "Process aborted."}},
    {"FirmwareWrite", Fault::FailedCommit, End::Notice, 1, {"FLASH error.", "Process aborted."}},
    {"FirmwareWrite", Fault::Unplug, End::Gone, 1, {"Data transfer error.", "Process aborted."}},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(Cells, FaultMatrix, ::testing::ValuesIn(kCells), cellName);

}  // namespace
}  // namespace quelin::testing
