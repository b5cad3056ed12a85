// Penview: the HPGL plot viewer program.
#include "DemoFrame.h"
#include "PenviewForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Penview::CreateForms); }
