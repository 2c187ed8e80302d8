#pragma once

#include <cstdint>
#include <string>

#include "firmware/firmware_image.h"

namespace quelin::cli {

// How long a firmware write of `blocks` blocks takes at 38400 baud: each block goes out as 256
// frames, the instrument answers with its checksum, and the commit is sent and answered (13
// bytes a frame, 10 bits a byte on the line); each of those two round trips also waits for one
// 10 ms tick of the window's timer.
double estimatedWriteSeconds(std::int32_t blocks);

// What 'quelinctl firmware check' prints of a file's image: the sections the write would
// overwrite, line by line as the window's question lists them, the number of blocks and the
// estimated time. Empty when the image writes nothing.
std::string firmwareCheckText(const FirmwareImage& image);

}  // namespace quelin::cli
