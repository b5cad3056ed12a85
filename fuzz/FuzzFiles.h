// The fuzz targets' scratch files: the input is written plainly, without the
// sync of a safe save, since nothing depends on it surviving a crash and a
// sync per input would slow the fuzzing down a hundredfold.
#pragma once

#include <QApplication>

#include <fstream>
#include <string>
#include <string_view>

#include "Forms.h"
#include "TestSeams.h"

inline void PutScratchFile(const std::string& Path, std::string_view Bytes) {
    std::ofstream(Path, std::ios::binary | std::ios::trunc).write(Bytes.data(), std::streamsize(Bytes.size()));
}

// Qt offscreen (unless a platform is named), the test seams (message boxes
// answered, beeps counted, timers manual) and a form of Width x Height for the
// control a target feeds; both live as long as the fuzzing run.
inline TForm* StartFuzzForm(int* argc, char*** argv, int Width, int Height) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(*argc, *argv);
    TestSeams::Install();
    TForm* Form = new TForm(nullptr);
    Form->SetBounds(0, 0, Width, Height);
    return Form;
}
