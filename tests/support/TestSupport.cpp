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
