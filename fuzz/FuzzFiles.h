// The fuzz targets' scratch files: the input is written plainly, without the
// sync of a safe save, since nothing depends on it surviving a crash and a
// sync per input would slow the fuzzing down a hundredfold.
#pragma once

#include <fstream>
#include <string>
#include <string_view>

inline void PutScratchFile(const std::string& Path, std::string_view Bytes) {
    std::ofstream(Path, std::ios::binary | std::ios::trunc).write(Bytes.data(), std::streamsize(Bytes.size()));
}
