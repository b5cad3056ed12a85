// Pairtrace2: the multi-channel x/y recorder program.
#include "DemoFrame.h"
#include "Pairtrace2Forms.h"

int main(int argc, char** argv) { return Demo::RunDemo(argc, argv, Pairtrace2::CreateForms); }
