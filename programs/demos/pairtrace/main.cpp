// Pairtrace: the x/y recorder program.
#include "DemoFrame.h"
#include "PairtraceForms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Pairtrace::CreateForms); }
