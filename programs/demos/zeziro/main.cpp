// Zeziro: the alarm clock program.
#include "DemoFrame.h"
#include "ZeziroForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Zeziro::CreateForms); }
