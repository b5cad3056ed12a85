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
    fs::remove_all(dir, ec);
    fs::create_directories(dir);
    return dir.string();
}
}  // namespace TestSupport
