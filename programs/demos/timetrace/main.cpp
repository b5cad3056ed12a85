// Timetrace: the y/t recorder program.
#include "DemoFrame.h"
#include "TimetraceForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Timetrace::CreateForms); }
