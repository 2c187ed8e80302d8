// An instrument that falls silent for good in the middle of a table or configuration transfer:
// the box shows, and the controls the transfer took come back at once, as at the transfer's
// normal end. Waiting for the re-handshake would leave the page control disabled while nothing
// answers, with no way to another page.
#include "table_area_fixture.h"

namespace quelin {
namespace {

using filetest::putFile;

constexpr const char* kBoxText = "Data transfer error. \nProcess aborted. ";

std::vector<Control*> tableControls(TForm1& f) {
  return {&f.Button18, &f.Button19, &f.TabControl1, &f.PageControl1};
}
std::vector<Control*> configurationControls(TForm1& f) {
  return {&f.Button11, &f.Button17, &f.TabControl1, &f.PageControl1};
}

class TransferSilence : public testing::TableAreaTest {
 public:
  // The transfers, started as the user starts them.
  void startTableRead() {
    h.ui.nextPath = (folder.path() / "cut.tb").string();
    form().Button19.userClick();
  }
  void startTableWrite() {
    load(tableFile("ramp.tb", [](std::size_t k) { return static_cast<int>(k % 64) * 128 - 4096; }));
    form().Button20.userClick();
  }
  void startConfigurationRead() {
    h.ui.nextPath = (folder.path() / "cut.cfg").string();
    form().Button17.userClick();
  }
  void startConfigurationWrite() {
    const auto path = folder.path() / "lead.cfg";
    putFile(path, "[Settings]\r\nStartupVoice=  0\r\n[Voice0]\r\nName= Lead\r\nParam1= 64\r\n");
    h.ui.nextPath = path.string();
    form().Button11.userClick();
  }

 protected:
  // The instrument stops answering once `cut` holds, and the silence limit passes.
  template <typename Cut>
  void silenceWhen(Cut cut) {
    ASSERT_TRUE(tickUntil(cut, 20)) << "the transfer never got there";
    h.port.answering = false;
    ASSERT_TRUE(tickUntil([&] { return !h.ui.messages.empty(); }, 40));
  }
};

TEST_F(TransferSilence, GivesBackTheControlsTheTransferTookAtOnce) {
  struct Case {
    const char* name;
    void (TransferSilence::*start)();
    Control& (*progress)(TForm1&);
    std::vector<Control*> (*controls)(TForm1&);
    std::int32_t cutInState;
  };
  const Case cases[] = {
      {"table read", &TransferSilence::startTableRead, [](TForm1& f) -> Control& { return f.ProgressBar1; },
       tableControls, tableReadChunk},
      {"table write", &TransferSilence::startTableWrite, [](TForm1& f) -> Control& { return f.ProgressBar1; },
       tableControls, tableCheckBlock},
      {"configuration read", &TransferSilence::startConfigurationRead,
       [](TForm1& f) -> Control& { return f.ProgressBar2; }, configurationControls, configReadChunk},
      {"configuration write", &TransferSilence::startConfigurationWrite,
       [](TForm1& f) -> Control& { return f.ProgressBar2; }, configurationControls, configCheckBlock},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h.port.answering = true;
    ASSERT_TRUE(untilPolling(80));
    h.ui.messages.clear();
    (this->*c.start)();
    for (Control* control : c.controls(form())) {
      ASSERT_FALSE(control->enabled()) << control->name() << " while the transfer runs";
    }
    ASSERT_NO_FATAL_FAILURE(silenceWhen([&] { return processState() == c.cutInState; }));

    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, kBoxText);
    EXPECT_EQ(form().Panel24.caption(), " Disconnected!");
    EXPECT_FALSE(c.progress(form()).visible());
    for (Control* control : c.controls(form())) {
      EXPECT_TRUE(control->enabled()) << control->name() << " at the box";
    }
    // Nothing answers: the page keeps asking, the controls stay usable.
    ticks(50);
    for (Control* control : c.controls(form())) {
      EXPECT_TRUE(control->enabled()) << control->name() << " while nothing answers";
    }
    EXPECT_EQ(h.ui.messages.size(), 1u);
  }
}

// A notice shown before the silence keeps the controls taken until "OK", as it does at the
// normal end of a transfer.
TEST_F(TransferSilence, ANoticeShowingKeepsTheControlsUntilOk) {
  instrument().blockWrites.faults.failCommitEvery = 1;
  startTableWrite();
  ASSERT_NO_FATAL_FAILURE(silenceWhen([&] { return form().Panel23.visible(); }));
  EXPECT_EQ(form().Label55.caption(), "Data has been");
  EXPECT_FALSE(form().ProgressBar1.visible());
  for (Control* control : tableControls(form())) {
    EXPECT_FALSE(control->enabled()) << control->name() << " under the notice";
  }
  form().Button23.userClick();
  for (Control* control : tableControls(form())) {
    EXPECT_TRUE(control->enabled()) << control->name() << " after OK";
  }
}

}  // namespace
}  // namespace quelin
