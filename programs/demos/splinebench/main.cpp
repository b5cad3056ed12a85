// Splinebench: the curve synthesiser program.
#include "DemoFrame.h"
#include "SplinebenchForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Splinebench::CreateForms); }
