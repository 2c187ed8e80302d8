// A table or configuration read for a file whose data does not arrive whole: a data frame lost
// on the line, or values nobody asked for. The read asks for each chunk by how many values have
// arrived, so going on would read from the wrong place and save a file the instrument never
// held. It ends as silence ends it instead: the box, no file, the controls given back, and the
// page reads over while the line itself stays up.
#include <functional>

#include "protocol/frame_class.h"
#include "table_area_fixture.h"

namespace quelin {
namespace {

using filetest::fileBytes;
using filetest::putFile;

constexpr const char* kBoxText = "Data transfer error. \nProcess aborted. ";
constexpr const char* kEarlierFile = "what the earlier save wrote\r\n";
constexpr int kTable = 6;

bool isTableSamples(const FrameBytes& bytes) {
  const auto frame = decodeFrame(bytes);
  return frame && classifyIdByte(frame->id) == FrameClass::TableSamples;
}

// What happens to the replies in flight.
void dropTenthSamples(std::vector<FrameBytes>& inFlight) {
  int seen = 0;
  std::erase_if(inFlight, [&](const FrameBytes& bytes) { return isTableSamples(bytes) && ++seen == 10; });
}
void repeatTenthSamples(std::vector<FrameBytes>& inFlight) {
  const auto samples = std::find_if(inFlight.begin(), inFlight.end(), isTableSamples) + 9;
  inFlight.insert(samples, *samples);
}
// Four more values after the replies (a chunk end or the status answer).
void addSamplesAfter(std::vector<FrameBytes>& inFlight) {
  const FrameBytes samples = *std::find_if(inFlight.begin(), inFlight.end(), isTableSamples);
  inFlight.push_back(samples);
}

struct Read {
  const char* name;
  Control& (*button)(TForm1&);
  Control& (*progress)(TForm1&);
  std::vector<Control*> (*controls)(TForm1&);
  std::int32_t source;
  int chunks;
  std::int32_t doneState;
};

const Read kTableRead{"table read",
                      [](TForm1& f) -> Control& { return f.Button19; },
                      [](TForm1& f) -> Control& { return f.ProgressBar1; },
                      [](TForm1& f) -> std::vector<Control*> {
                        return {&f.Button18, &f.Button19, &f.TabControl1, &f.PageControl1};
                      },
                      kTable,
                      16,
                      tableReadDone};
const Read kConfigurationRead{"configuration read",
                              [](TForm1& f) -> Control& { return f.Button17; },
                              [](TForm1& f) -> Control& { return f.ProgressBar2; },
                              [](TForm1& f) -> std::vector<Control*> {
                                return {&f.Button11, &f.Button17, &f.TabControl1, &f.PageControl1};
                              },
                              cmd::kStoredConfiguration,
                              4,
                              configReadDone};

struct Case {
  const char* what;
  const Read& read;
  // The tampering strikes the replies to the request of this chunk; -1: the answer to the
  // status request after the last chunk.
  int chunk;
  std::function<void(std::vector<FrameBytes>&)> tamper;
};

class BrokenStoredRead : public testing::TableAreaTest {
 protected:
  std::size_t chunkRequests(const Read& read, std::size_t from) {
    std::size_t count = 0;
    for (const Frame& frame : commandsFrom(from, cmd::kSetMode)) {
      count += frame.data3() == read.source && frame.data4() != cmd::kPreviewChunk ? 1 : 0;
    }
    return count;
  }
};

TEST_F(BrokenStoredRead, EndsWithTheBoxAndWritesNoFile) {
  const Case cases[] = {
      {"a data frame lost in the first chunk", kTableRead, 0, dropTenthSamples},
      {"a data frame lost in a middle chunk", kTableRead, 7, dropTenthSamples},
      {"a data frame lost in the last chunk", kTableRead, 15, dropTenthSamples},
      {"a data frame twice", kTableRead, 3, repeatTenthSamples},
      {"values after a chunk end", kTableRead, 2, addSamplesAfter},
      {"a data frame lost in the first chunk", kConfigurationRead, 0, dropTenthSamples},
      {"a data frame lost in the last chunk", kConfigurationRead, 3, dropTenthSamples},
      {"a data frame twice", kConfigurationRead, 1, repeatTenthSamples},
      {"values after the last chunk end", kConfigurationRead, 3, addSamplesAfter},
      {"values with the status answer", kConfigurationRead, -1, addSamplesAfter},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.read.name) + ": " + c.what);
    ASSERT_NO_FATAL_FAILURE(chooseTable(kTable));
    h.ui.messages.clear();
    const auto path = folder.path() / "earlier.file";
    putFile(path, kEarlierFile);
    h.ui.nextPath = path.string();
    const std::size_t start = mark();
    c.read.button(form()).userClick();

    const std::size_t requestsBefore = c.chunk < 0 ? std::size_t(c.read.chunks) : std::size_t(c.chunk) + 1;
    ASSERT_TRUE(tickUntil([&] { return chunkRequests(c.read, start) == requestsBefore; }, 40));
    if (c.chunk < 0) {
      ASSERT_TRUE(untilState(c.read.doneState, 5));
    }
    c.tamper(h.port.inFlight);
    ASSERT_TRUE(tickUntil([&] { return !h.ui.messages.empty(); }, 3));

    ASSERT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(h.ui.messages[0].text, kBoxText);
    EXPECT_EQ(h.ui.messages[0].icon, MessageIcon::Error);
    EXPECT_FALSE(c.read.progress(form()).visible());
    for (Control* control : c.read.controls(form())) {
      EXPECT_TRUE(control->enabled()) << control->name();
    }
    EXPECT_EQ(fileBytes(path), kEarlierFile);
    EXPECT_NE(form().Panel24.caption(), " Disconnected!") << "the line is up";

    const std::size_t broken = mark();
    ASSERT_TRUE(untilPolling(60)) << "the page reads over";
    EXPECT_EQ(chunkRequests(c.read, broken), 0u) << "the read went on";
    EXPECT_EQ(h.ui.messages.size(), 1u);
    EXPECT_EQ(fileBytes(path), kEarlierFile);
    EXPECT_EQ(form().Panel24.caption(), " Connected");
  }
}

// The same read with nothing lost saves the instrument's data: the check costs a good read nothing.
TEST_F(BrokenStoredRead, AWholeReadStillSavesOverTheEarlierFile) {
  ASSERT_NO_FATAL_FAILURE(chooseTable(kTable));
  const auto path = folder.path() / "earlier.tb";
  putFile(path, kEarlierFile);
  h.ui.nextPath = path.string();
  form().Button19.userClick();
  ASSERT_TRUE(tickUntil([&] { return !form().ProgressBar1.visible(); }, 40));
  EXPECT_TRUE(h.ui.messages.empty());
  EXPECT_EQ(fileBytes(path), tableFileText(instrumentTable(kTable), filetest::fixedTime()));
}

}  // namespace
}  // namespace quelin
