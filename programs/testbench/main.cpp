// vandor_t: the component test program.
#include "Brakoninfo.h"
#include "MainForm.h"

using namespace VandorT;

int main(int argc, char** argv) {
    try {
        Application->Initialize(argc, argv);
        Application->CreateForm(MainForm);
        Application->CreateForm(AboutBox);
        Application->Run();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    return 0;
}
