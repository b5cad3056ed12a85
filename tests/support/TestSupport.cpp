/*
 * Gives the tests folders for their files, saves pictures and runs risky code in a separate
 * process. The bitmap and canvas versions of SavePng hand their image to the QImage version, which
 * writes into OutputDir. That folder keeps its contents, while ScratchDir empties its folder on
 * every call. RunInChild forks and polls for the child's end, so a hanging body can be killed at
 * the deadline.
 */
#include "TestSupport.h"

#include <QDir>
#include <QImage>
#include <QString>

namespace TestSupport {

void Setup() {}
void Teardown() {}

std::string OutputDir() {
    QString dir = qEnvironmentVariable("VANDOR_TEST_OUT");
    if (dir.isEmpty()) dir = QString::fromUtf8(VANDOR_BINARY_DIR) + "/test-output";
    QDir().mkpath(dir);
    return dir.toStdString();
}

std::string SavePng(const QImage& Image, const std::string& Name) {
    std::string path = OutputDir() + "/" + Name;
    // The comparison is case-sensitive: "a" becomes "a.png", but "a.PNG" becomes "a.PNG.png".
    if (path.size() < 4 || path.substr(path.size() - 4) != ".png") path += ".png";
    Image.save(QString::fromStdString(path), "PNG");
    return path;
}

}  // namespace TestSupport

// --- pictures of bitmaps and canvases (graphics helper) ---------------------
#include "Graphics.h"

namespace TestSupport {
std::string SavePng(TBitmap& Bitmap, const std::string& Name) { return SavePng(Bitmap.Image(), Name); }
std::string SavePng(TCanvas& Canvas, const std::string& Name) {
    QImage* img = Canvas.Image();
    if (!img) return "";
    Canvas.Release();
    return SavePng(*img, Name);
}
}  // namespace TestSupport

#include <filesystem>
#include <unistd.h>

namespace TestSupport {
std::string ScratchDir(const std::string& Name) {
    namespace fs = std::filesystem;
    fs::path dir = fs::temp_directory_path() / (Name + "_" + std::to_string(::getpid()));
    std::error_code ec;
    // The error code keeps a failed removal from throwing; a failed creation still throws.
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string();
}
}  // namespace TestSupport

#include <chrono>
#include <csignal>
#include <thread>

#include <sys/wait.h>

namespace TestSupport {
int RunInChild(const std::function<int()>& Body, int DeadlineMs) {
    const pid_t Child = ::fork();
    if (Child < 0) return -2;
    if (Child == 0) {
        int Code = 254;
        try {
            Code = Body();
        } catch (...) {
            // 255 is reserved for an escaping exception; the parent turns it into -2.
            Code = 255;
        }
        ::_exit(Code);
    }
    const auto End = std::chrono::steady_clock::now() + std::chrono::milliseconds(DeadlineMs);
    int Status = 0;
    for (;;) {
        const pid_t R = ::waitpid(Child, &Status, WNOHANG);
        if (R == Child) break;
        if (R < 0 || std::chrono::steady_clock::now() > End) {
            ::kill(Child, SIGKILL);
            ::waitpid(Child, &Status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    if (!WIFEXITED(Status)) return -2;
    const int Code = WEXITSTATUS(Status);
    return Code == 255 ? -2 : Code;
}
}  // namespace TestSupport
