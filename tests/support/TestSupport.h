// Helpers shared by the test suites.
#pragma once

#include <string>

class QImage;

namespace TestSupport {
// Called once before and after all tests of a suite run.
void Setup();
void Teardown();

// Folder for pictures and files a test writes (created on demand):
// $VANDOR_TEST_OUT or <build>/test-output.
std::string OutputDir();

// Writes an image as PNG into OutputDir(); returns the full path.
std::string SavePng(const QImage& Image, const std::string& Name);
}  // namespace TestSupport

// Pictures of the class-library layer (graphics helper): a bitmap, or the image
// a canvas draws on, written as PNG into OutputDir(); returns the full path
// ("" when the canvas draws on no image).
class TBitmap;
class TCanvas;
namespace TestSupport {
std::string SavePng(TBitmap& Bitmap, const std::string& Name);
std::string SavePng(TCanvas& Canvas, const std::string& Name);
}  // namespace TestSupport

namespace TestSupport {
// A fresh empty folder of this test process's own ("<tmp>/<Name>_<pid>"):
// CTest runs each test case in a process of its own, many at once, so
// tests never share a fixed scratch folder.
std::string ScratchDir(const std::string& Name);
}  // namespace TestSupport

#include <functional>

namespace TestSupport {
// Runs Body in a forked child process and gives its result (0..255); -1 when
// the child has not ended within DeadlineMs (it is then killed), -2 when a
// signal or an escaping exception ended it. Risky cases (a reader that might
// block, a process limit) run this way, so a regression fails a test instead
// of hanging the suite.
int RunInChild(const std::function<int()>& Body, int DeadlineMs);
}  // namespace TestSupport
