// Module resources: an index of the Qt resources under ":/res", looked up by
// upper-case type and name.
#include "Resources.h"

#include <QBuffer>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>

#include <map>
#include <memory>
#include <set>

#include "Forms.h"
#include "SysUtils.h"

// Only a non-null value to pass around: the loaders below ignore the instance and nothing here
// dereferences it.
static HINSTANCE__* const gInstance = reinterpret_cast<HINSTANCE__*>(uintptr_t(0x400000));
HINSTANCE HInstance = gInstance;

namespace {

// Both the index and the lookups build their keys here, which is what makes letter case
// irrelevant. ResourceNames relies on the same "TYPE/" prefix.
std::string Key(const std::string& Type, const std::string& Name) { return UpperCase(Type) + "/" + UpperCase(Name); }

struct TIndex {
    // False makes the next Lookup rebuild; the old Paths stay in place until then.
    bool Built = false;
    std::map<std::string, QString> Paths;  // "BITMAP/EN_RCPLAY" -> ":/res/BITMAP/EN_RCPLAY.bmp"
};
// Created on first call, so a lookup made during static initialisation already finds a constructed
// index.
TIndex& Index() {
    static TIndex I;
    return I;
}

// Reads two levels, type directories and the files directly in them. Only the last extension is
// cut off, so "a.b.bmp" is indexed as "A.B", and "X.bmp" and "X.png" compete for one key. Clearing
// the map invalidates pointers that Lookup returned earlier.
void Build() {
    TIndex& I = Index();
    I.Paths.clear();
    QDirIterator Types(":/res", QDir::Dirs | QDir::NoDotAndDotDot);
    while (Types.hasNext()) {
        QString TypeDir = Types.next();
        std::string Type = QFileInfo(TypeDir).fileName().toUtf8().toStdString();
        QDirIterator Files(TypeDir, QDir::Files);
        while (Files.hasNext()) {
            QString F = Files.next();
            std::string Name = QFileInfo(F).completeBaseName().toUtf8().toStdString();
            // the first of two files that differ only in case wins (sorted listing)
            I.Paths.emplace(Key(Type, Name), F);
        }
    }
    I.Built = true;
}

// The result points into the index and holds only until the next Build, so use it at once. A name
// that is not found costs a full rescan each time.
const QString* Lookup(const std::string& Type, const std::string& Name) {
    if (Name.empty()) return nullptr;
    TIndex& I = Index();
    if (!I.Built) Build();
    auto it = I.Paths.find(Key(Type, Name));
    if (it == I.Paths.end()) {
        Build();  // resources may have been registered since
        it = I.Paths.find(Key(Type, Name));
        if (it == I.Paths.end()) return nullptr;
    }
    return &it->second;
}

// The pictures behind the handles.
struct TPictureHandle {
    QImage Image;
    // Set only for cursors; bitmaps and icons keep (0, 0).
    int HotX = 0, HotY = 0;
};
// Addresses of the handles not yet used up. A handle is checked against this set before it is
// dereferenced, so null or an already consumed handle is refused by value alone.
std::set<void*>& Live() {
    static std::set<void*> S;
    return S;
}
// Takes ownership of P; the handle is simply its address under another type, which lets one struct
// serve bitmaps, icons and cursors.
template <class H> H NewHandle(TPictureHandle* P) {
    Live().insert(P);
    return reinterpret_cast<H>(P);
}
// Ends the handle's life and passes the picture to the caller. Erasing the address first means
// that a second call with the same handle gets nullptr instead of freeing twice.
template <class H> std::unique_ptr<TPictureHandle> TakeHandle(H Handle) {
    auto* P = reinterpret_cast<TPictureHandle*>(Handle);
    if (!P || !Live().erase(P)) return nullptr;
    return std::unique_ptr<TPictureHandle>(P);
}

// With no file name to go by, Qt detects the format from the bytes. On failure Img is left null,
// whatever it held before.
bool ReadImage(const std::vector<uint8_t>& Data, QImage& Img) {
    QByteArray B(reinterpret_cast<const char*>(Data.data()), int(Data.size()));
    QBuffer Buf(&B);
    Buf.open(QIODevice::ReadOnly);
    QImageReader R(&Buf);
    Img = R.read();
    return !Img.isNull();
}

// A bitmap resource: a Windows BMP (the layer's own reader), else any picture Qt reads.
bool ReadBitmap(const std::vector<uint8_t>& Data, QImage& Img) {
    TBitmap B;
    try {
        B.LoadFromBytes(Data);
        if (!B.Empty()) {
            // A deep copy, because B is destroyed on return. An empty bitmap or an Exception from
            // the reader falls through to Qt below.
            Img = B.Image().copy();
            return true;
        }
    } catch (const Exception&) {
    }
    return ReadImage(Data, Img);
}

// The hot spot of the first image of a .cur file.
void CursorHotSpot(const std::vector<uint8_t>& Data, int& X, int& Y) {
    X = Y = 0;
    // A 6-byte file header and the first 16-byte directory entry must both be present.
    if (Data.size() < 6 + 16) return;
    // The second 16-bit field is the type, and 2 means cursor; an .ico has 1 there and keeps (0,
    // 0).
    if (Data[0] != 0 || Data[1] != 0 || Data[2] != 2 || Data[3] != 0) return;
    // Low byte first: 10 00 in hex gives 16.
    X = Data[6 + 4] | (Data[6 + 5] << 8);
    Y = Data[6 + 6] | (Data[6 + 7] << 8);
}

std::string NotFound(const std::string& Name) { return "Resource " + Name + " not found"; }

}  // namespace

// Data is replaced on success and left untouched on failure.
bool FindResourceData(const std::string& Type, const std::string& Name, std::vector<uint8_t>& Data) {
    const QString* P = Lookup(Type, Name);
    if (!P) return false;
    QFile F(*P);
    if (!F.open(QIODevice::ReadOnly)) return false;
    QByteArray B = F.readAll();
    Data.assign(B.begin(), B.end());
    return true;
}

// Consults the index only; the file is not opened, so true does not promise a readable picture.
bool ResourceExists(const std::string& Type, const std::string& Name) { return Lookup(Type, Name) != nullptr; }

std::vector<std::string> ResourceNames(const std::string& Type) {
    // Rebuilt even when the index is current, so that newly registered resources are listed
    // without a RescanResources call.
    Build();
    std::vector<std::string> R;
    // The slash keeps type "ICON" from matching a directory named "ICONS". The map's key order
    // gives the sorted result.
    std::string Prefix = UpperCase(Type) + "/";
    for (auto& [K, P] : Index().Paths)
        if (K.compare(0, Prefix.size(), Prefix) == 0) R.push_back(K.substr(Prefix.size()));
    return R;
}

void RescanResources() { Index().Built = false; }

HBITMAP LoadBitmap(HINSTANCE, const std::string& Name) {
    std::vector<uint8_t> Data;
    if (!FindResourceData(RT_BITMAP, Name, Data)) return nullptr;
    return BitmapFromData(Data);
}

HBITMAP BitmapFromData(const std::vector<uint8_t>& Data) {
    auto P = std::make_unique<TPictureHandle>();
    if (!ReadBitmap(Data, P->Image)) return nullptr;
    // Ownership leaves the unique_ptr only after decoding succeeded; a failed read frees the
    // picture and creates no handle.
    return NewHandle<HBITMAP>(P.release());
}

HICON LoadIcon(HINSTANCE, const std::string& Name) {
    std::vector<uint8_t> Data;
    if (!FindResourceData(RT_ICON, Name, Data)) return nullptr;
    return IconFromData(Data);
}

HICON IconFromData(const std::vector<uint8_t>& Data) {
    auto P = std::make_unique<TPictureHandle>();
    if (!ReadImage(Data, P->Image)) return nullptr;
    return NewHandle<HICON>(P.release());
}

HCURSOR LoadCursor(HINSTANCE, const std::string& Name) {
    std::vector<uint8_t> Data;
    if (!FindResourceData(RT_CURSOR, Name, Data)) return nullptr;
    return CursorFromData(Data);
}

HCURSOR CursorFromData(const std::vector<uint8_t>& Data) {
    auto P = std::make_unique<TPictureHandle>();
    if (!ReadImage(Data, P->Image)) return nullptr;
    CursorHotSpot(Data, P->HotX, P->HotY);
    return NewHandle<HCURSOR>(P.release());
}

// The temporary returned by TakeHandle frees the picture at the end of the expression. FALSE means
// null or a handle already used up.
BOOL DeleteObject(HBITMAP Bitmap) { return TakeHandle(Bitmap) ? TRUE : FALSE; }
BOOL DestroyIcon(HICON Icon) { return TakeHandle(Icon) ? TRUE : FALSE; }
BOOL DestroyCursor(HCURSOR Cursor) { return TakeHandle(Cursor) ? TRUE : FALSE; }

QImage BitmapHandleImage(HBITMAP Handle) {
    auto* P = reinterpret_cast<TPictureHandle*>(Handle);
    // Unlike TakeHandle this only looks, so the handle stays valid and still has to be consumed
    // later.
    if (!P || !Live().count(P)) return QImage();
    return P->Image;
}

void SetBitmapHandle(TBitmap* Bitmap, HBITMAP Handle) {
    // Returns before taking the handle, so without a target it stays live and the caller still
    // owns it.
    if (!Bitmap) return;
    auto P = TakeHandle(Handle);
    if (!P) {
        Bitmap->Assign(nullptr);
        return;
    }
    Bitmap->SetImage(P->Image);
}

void SetIconHandle(TIcon* Icon, HICON Handle) {
    if (!Icon) return;
    auto P = TakeHandle(Handle);
    Icon->SetImage(P ? P->Image : QImage());
}

void SetScreenCursor(int Index, HCURSOR Handle) {
    // Taken before Screen is checked, so the handle is used up and its picture freed even when
    // there is no screen.
    auto P = TakeHandle(Handle);
    if (!P || !Screen) return;
    Screen->SetCursors(Index, P->Image, P->HotX, P->HotY);
}

void LoadFromResourceName(TBitmap* Bitmap, HINSTANCE Instance, const std::string& Name) {
    HBITMAP H = LoadBitmap(Instance, Name);
    // Must come before SetBitmapHandle, which would empty the bitmap on nullptr instead of leaving
    // it unchanged.
    if (!H) throw EResNotFound(NotFound(Name));
    SetBitmapHandle(Bitmap, H);
}

void LoadFromResourceName(TIcon* Icon, HINSTANCE Instance, const std::string& Name) {
    HICON H = LoadIcon(Instance, Name);
    if (!H) throw EResNotFound(NotFound(Name));
    SetIconHandle(Icon, H);
}

// The body needs the leading "::", because inside the class the member's name hides the free
// functions.
void TBitmap::LoadFromResourceName(HINSTANCE__* Instance, const std::string& Name) {
    ::LoadFromResourceName(this, Instance, Name);
}
