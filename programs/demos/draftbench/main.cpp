// Draftbench: the CAD program.
#include "DemoFrame.h"
#include "DraftbenchForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Draftbench::CreateForms); }
