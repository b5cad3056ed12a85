// Wavescope: the oscilloscope program.
#include "DemoFrame.h"
#include "WavescopeForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Wavescope::CreateForms); }
