// vandor_t: the component test program. It runs in its own folder, where its
// wave files, its ini file and the text-scroller form's source text lie.
#include <filesystem>
#include <system_error>

#include "Brakoninfo.h"
#include "MainForm.h"
#include "SysUtils.h"

using namespace VandorT;

int main(int argc, char** argv) {
    try {
        Application->Initialize(argc, argv);
        std::error_code Ignored;
        std::filesystem::current_path(ExtractFilePath(Application->ExeName()), Ignored);
        Application->CreateForm(MainForm);
        Application->CreateForm(AboutBox);
        Application->Run();
    } catch (...) {
        Application->HandleException(nullptr);
    }
    return 0;
}
