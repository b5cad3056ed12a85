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
