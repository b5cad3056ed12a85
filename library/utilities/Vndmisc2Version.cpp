// TVersInfo: the version data, its resource file and the about dialog.
#include <sys/utsname.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <memory>

#include "Aboutdlgv.h"
#include "SafeFile.h"
#include "SysUtils.h"
#include "Vndmisc2.h"
#include "Windows.h"

void StrToVerNum(const std::string& S, TVerNum& Num) {
    Num = TVerNum{};
    int Index = 0;
    std::string Digits;
    for (char C : S) {
        if (C == '.') {
            Num[Index] = StrToIntDef(Digits, 0);
            Digits.clear();
            if (Index < 3) ++Index;
        } else if (C >= '0' && C <= '9') {
            Digits += C;
        }
    }
    if (!Digits.empty()) Num[Index] = StrToIntDef(Digits, 0);
}

TVersInfo::TVersInfo(TComponent* AOwner) : TComponent(AOwner) {
    FResWrite = !ComponentState().Contains(csDesigning);
}

void TVersInfo::SetFileVerNum(const std::string& S) {
    if (S == FVerNumFile) return;
    FVerNumFile = S;
    StrToVerNum(S, FFileVerNum);
}

void TVersInfo::SetProdVerNum(const std::string& S) {
    if (S == FVerNumProd) return;
    FVerNumProd = S;
    StrToVerNum(S, FProdVerNum);
}

namespace {

constexpr size_t DataBufferSize = 2048;
constexpr size_t DataStart = 64;  // the version data follows the two entry headers

class TBlockWriter {
public:
    explicit TBlockWriter(std::vector<uint8_t>& B) : Buf(B) {}
    // Every write checks the block's limit: nothing goes beyond the buffer.
    void Word16(size_t At, unsigned V) {
        Need(At + 2);
        Buf[At] = uint8_t(V & 0xFF);
        Buf[At + 1] = uint8_t((V >> 8) & 0xFF);
    }
    void Word32(size_t At, uint32_t V) {
        Word16(At, V & 0xFFFF);
        Word16(At + 2, V >> 16);
    }
    // The text and its zero byte; returns the offset of the zero byte.
    size_t Text(size_t At, const std::string& S) {
        Need(At + S.size() + 1);
        std::memcpy(Buf.data() + At, S.data(), S.size());
        Buf[At + S.size()] = 0;
        return At + S.size();
    }
    void Need(size_t End) {
        if (End > Buf.size())
            throw EInOutError("The version data does not fit into " + std::to_string(Buf.size()) + " bytes");
    }

private:
    std::vector<uint8_t>& Buf;
};

// The first multiple of 4 after Offset.
size_t NextAlign(size_t Offset) { return (Offset / 4 + 1) * 4; }

// A value is copied as a zero-terminated string: it ends at an embedded zero.
std::string CText(const std::string& S) { return S.substr(0, S.find('\0')); }

uint32_t High(const TVerNum& N) { return uint32_t(N[0] & 0xFFFF) << 16 | uint32_t(N[1] & 0xFFFF); }
uint32_t Low(const TVerNum& N) { return uint32_t(N[2] & 0xFFFF) << 16 | uint32_t(N[3] & 0xFFFF); }

}  // namespace

std::vector<uint8_t> TVersInfo::ResFileImage() const {
    std::vector<uint8_t> Data(DataBufferSize, 0);
    TBlockWriter W(Data);
    W.Word16(2, 52);
    W.Text(4, "VS_VERSION_INFO");
    W.Word32(20, 0xFEEF04BD);
    W.Word32(24, 0x00010000);
    W.Word32(28, High(FFileVerNum));
    W.Word32(32, Low(FFileVerNum));
    W.Word32(36, High(FProdVerNum));
    W.Word32(40, Low(FProdVerNum));
    W.Word32(52, VFileOS == Windows16 ? 1 : 4);
    W.Word32(56, VFileType == Dll ? 2 : 1);
    W.Text(76, "StringFileInfo");
    W.Text(96, "040904E4");
    const std::pair<const char*, const std::string*> Strings[] = {
        {"Comments", &Comments},         {"CompanyName", &NameCompany},
        {"FileDescription", &FileDescription}, {"FileVersion", &FileVersion},
        {"InternalName", &NameInternal}, {"LegalCopyright", &Copyright},
        {"OriginalFilename", &OrgFilename}, {"ProductName", &NameProduct},
        {"ProductVersion", &ProductVers}};
    size_t S = 108, Q = 0;
    for (const auto& [Key, Value] : Strings) {
        std::string V = CText(*Value);
        size_t KeyEnd = W.Text(S + 4, Key);
        Q = W.Text(NextAlign(KeyEnd), V);
        W.Need(Q + 1);
        W.Word16(S, unsigned(Q + 1 - S));
        W.Word16(S + 2, unsigned(V.size() + 1));
        S = NextAlign(Q);
    }
    W.Word16(92, unsigned(Q + 1 - 92));
    W.Word16(72, unsigned(Q + 1 - 72));
    size_t E = NextAlign(Q);
    W.Need(E + 36);
    W.Word16(E, 0x0024);
    W.Text(E + 4, "VarFileInfo");
    W.Word16(E + 16, 0x0014);
    W.Word16(E + 18, 0x0004);
    W.Text(E + 20, "Translation");
    W.Word16(E + 32, 0x0409);
    W.Word16(E + 34, 0x04E4);
    size_t N = E + 36;
    W.Word16(0, unsigned(N));

    std::vector<uint8_t> File(DataStart + N, 0);
    TBlockWriter F(File);
    F.Word32(4, 32);
    F.Word16(8, 0xFFFF);
    F.Word16(12, 0xFFFF);
    F.Word32(32, uint32_t(N));
    F.Word32(36, 32);
    F.Word16(40, 0xFFFF);
    F.Word16(42, 0x0010);
    F.Word16(44, 0xFFFF);
    F.Word16(46, 0x0001);
    F.Word16(52, 0x0030);
    F.Word16(54, 0x0409);
    std::memcpy(File.data() + DataStart, Data.data(), N);
    return File;
}

Boolean TVersInfo::WriteResFile() {
    FResWrite = false;
    std::vector<uint8_t> Image = ResFileImage();  // refuses data too large before any file is touched
    // The new file is written beside the old one and then put in its place:
    // a failed write leaves the old file as it was.
    const std::string_view Bytes(reinterpret_cast<const char*>(Image.data()), Image.size());
    if (!SafeSaveFile(ResolveFileName(ResFilename), Bytes))
        throw EInOutError("Cannot write file " + ResFilename, errno == EACCES ? ERROR_ACCESS_DENIED : ERROR_WRITE_FAULT);
    return true;
}

void TVersInfo::SetWrite(Boolean Value) {
    if (!ComponentState().Contains(csDesigning)) return;
    if (Value != FResWrite) {
        if (Value && ResFilename.size() > 4) {
            if (Application->MessageBox("Write " + ResFilename + " file now?", "VersionInfo",
                                        MB_YESNO | MB_ICONQUESTION) == IDYES) {
                try {
                    WriteResFile();
                } catch (...) {
                    FResWrite = false;
                    throw;
                }
            }
        }
    }
    FResWrite = false;
}

std::string TVersInfo::MemoryLine(uint64_t TotalPhysBytes) {
    std::string T = std::to_string(TotalPhysBytes / 1024);
    // a figure of three digits or fewer has no thousands separator
    if (T.size() > 3) T = T.substr(0, T.size() - 3) + "," + T.substr(T.size() - 3);
    return T + " KB";
}

std::string TVersInfo::SystemLine() {
    OSVERSIONINFOA Info;
    if (!GetVersionExA(&Info)) return "";
    std::string Name;
    switch (Info.dwPlatformId) {
        case VER_PLATFORM_WIN32s: Name = "Windows (Win32s)"; break;
        case VER_PLATFORM_WIN32_WINDOWS: Name = "Windows 95"; break;
        case VER_PLATFORM_WIN32_NT: Name = "Windows NT"; break;
        default: break;
    }
    return Name + " v" + std::to_string(Info.dwMajorVersion) + "." + std::to_string(Info.dwMinorVersion) +
           " (Build " + std::to_string(Info.dwBuildNumber) + ")";
}

Boolean TVersInfo::Execute() {
    std::unique_ptr<TfrmAboutDlg> Dlg(new TfrmAboutDlg(Application));
    frmAboutDlg = Dlg.get();
    MEMORYSTATUSEX Mem;
    std::string MemLine = GlobalMemoryStatusEx(&Mem) ? MemoryLine(Mem.ullTotalPhys) : "";
    Dlg->SetCaption(Title);
    Dlg->lWVe->SetCaption(SystemLine());
    Dlg->lRAM->SetCaption(MemLine);
    Dlg->lPro->SetCaption(NameProduct.empty() ? Application->Title() : NameProduct);
    Dlg->lVer->SetCaption(NameProd2);
    Dlg->lCop->SetCaption(Copyright);
    Dlg->lUsr->SetCaption(NameUser);
    Dlg->lCom->SetCaption(NameCompany);
    Dlg->imgPro->Picture()->Assign(Application->Icon());
    if (TimeControl > 50) {
        Dlg->Timer->SetTime(Word(std::min<Integer>(TimeControl, 0xFFFF)));
        Dlg->Timer->SetTimerMode(tmIterate);
    }
    TModalResult R = Dlg->ShowModal();
    Dlg.reset();
    return R == mrOk;
}
