// Levelstrip: the bar-chart program.
#include "DemoFrame.h"
#include "LevelstripForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Levelstrip::CreateForms); }
