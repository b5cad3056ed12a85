// Bitprobe: the logic-analyzer program.
#include "BitprobeForms.h"
#include "DemoFrame.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Bitprobe::CreateForms); }
