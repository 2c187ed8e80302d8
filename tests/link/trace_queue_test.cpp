/*
 * Exercises the trace path from queue to text. TraceQueue holds a fixed number of records, refuses
 * pushes when it is full and counts the ones lost; TraceWriter drains it into lines. takeSettled
 * writes only the records stamped before the given time, in time order, and keeps later ones for
 * another call, while takeAll writes everything left. A loss count rides on the next record that
 * gets in or, if none does, on a closing line from takeAll.
 */
#include "link/trace_queue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "link/trace_writer.h"
#include "protocol/commands.h"

namespace quelin {
namespace {

// A sent ping stamped at the given nanoseconds, used wherever only the time matters.
TraceRecord pingAt(std::int64_t nanoseconds) {
  return TraceRecord{nanoseconds,
                     0,
                     TraceDirection::Sent,
                     FrameNote::None,
                     static_cast<std::uint8_t>(kFrameSize),
                     encodeFrame(cmd::cmdPing())};
}

// Splits text into lines without their newlines; each line of the writer's output ends in one.
std::vector<std::string> linesOf(const std::string& text) {
  std::vector<std::string> lines;
  for (std::size_t start = 0; start < text.size();) {
    const std::size_t end = text.find('\n', start);
    lines.push_back(text.substr(start, end - start));
    start = end + 1;
  }
  return lines;
}

TEST(TraceQueue, AFullQueueCountsTheLostRecordsAndALaterLineSaysSo) {
  TraceQueue queue(4);
  TraceWriter writer(queue);
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(queue.push(pingAt(i * 1'000'000)));
  }
  // The capacity of 4 is used up, so these two pushes fail and add 2 to the lost count.
  EXPECT_FALSE(queue.push(pingAt(4'000'000)));
  EXPECT_FALSE(queue.push(pingAt(5'000'000)));
  const std::vector<std::string> first = linesOf(writer.takeSettled(10'000'000));
  EXPECT_EQ(first.size(), 4u) << "the records the queue held, and no word of the loss yet";

  // This accepted record carries the count of 2, so the writer puts a loss line stamped 6.000
  // before it.
  EXPECT_TRUE(queue.push(pingAt(6'000'000)));
  const std::vector<std::string> later = linesOf(writer.takeSettled(10'000'000));
  ASSERT_EQ(later.size(), 2u);
  EXPECT_EQ(later[0], "     6.000 ! 2 frames not traced here: the trace could not keep up");
  EXPECT_EQ(later[1].substr(0, 20), "     6.000 > cmdPing");
  EXPECT_EQ(queue.takeLost(), 0u) << "the count went with the record";
}

TEST(TraceQueue, KeepsGoingRoundItsSlots) {
  TraceQueue queue(2);
  // Ten push and pop rounds through two slots make the positions wrap several times. Each pop must
  // hand back the record just pushed and leave the queue empty.
  for (std::int64_t i = 0; i < 10; ++i) {
    ASSERT_TRUE(queue.push(pingAt(i)));
    const std::optional<TraceRecord> record = queue.pop();
    ASSERT_TRUE(record);
    EXPECT_EQ(record->nanoseconds, i);
    EXPECT_FALSE(queue.pop());
  }
}

TEST(TraceWriter, WritesSettledRecordsInTimeOrderAndKeepsTheRest) {
  TraceQueue queue(8);
  TraceWriter writer(queue);
  // A send is stamped as its write starts and recorded once the write ended, after a frame
  // that arrived meanwhile.
  queue.push(pingAt(30'000'000));
  queue.push(pingAt(10'000'000));
  queue.push(pingAt(20'000'000));
  // At 25 ms the 10 and 20 ms records are written in time order, though they were pushed after the
  // 30 ms one, which stays in the queue.
  const std::vector<std::string> settled = linesOf(writer.takeSettled(25'000'000));
  ASSERT_EQ(settled.size(), 2u);
  EXPECT_EQ(settled[0].substr(0, 10), "    10.000");
  EXPECT_EQ(settled[1].substr(0, 10), "    20.000");
  // A second call at the same time finds nothing new to write.
  EXPECT_EQ(writer.takeSettled(25'000'000), "");
  const std::vector<std::string> rest = linesOf(writer.takeAll(40'000'000));
  ASSERT_EQ(rest.size(), 1u);
  EXPECT_EQ(rest[0].substr(0, 10), "    30.000");
}

TEST(TraceWriter, SaysAtTheEndWhatWasLostAfterTheLastRecord) {
  TraceQueue queue(2);
  TraceWriter writer(queue);
  queue.push(pingAt(1'000'000));
  queue.push(pingAt(2'000'000));
  // The third push overflows the capacity of 2. No record follows to carry the loss, so takeAll
  // ends with a loss line stamped at its own time, 9.000.
  queue.push(pingAt(3'000'000));
  const std::vector<std::string> lines = linesOf(writer.takeAll(9'000'000));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2], "     9.000 ! 1 frame not traced here: the trace could not keep up");
}

}  // namespace
}  // namespace quelin
