/*
 * Packs named pictures into one memory block in Qt's binary resource format and registers it, so
 * that they appear under ":/res/BITMAP". The builder fills separate data, name and tree sections,
 * joins them behind a header and patches in their positions. The finished block goes into a static
 * list before Qt gets its address, and the lookup index is then marked stale so that the next
 * lookup sees the new files.
 */
#include "ResourceTree.h"

#include <QResource>

#include <algorithm>
#include <list>

#include "Resources.h"

namespace {

// --- the binary resource tree -------------------------------------------------
uint32_t NameHash(const std::u16string& S) {
    // Must agree with Qt's own name hash, because Qt searches a directory by it. The top four bits
    // are folded back and cleared, so the result fits 28 bits; "AB" gives 0x41 * 16 + 0x42 =
    // 0x452.
    uint32_t h = 0;
    for (char16_t c : S) {
        h = (h << 4) + c;
        h ^= (h & 0xf0000000u) >> 23;
        h &= 0x0fffffffu;
    }
    return h;
}

// The format stores numbers high byte first: 0x0102 becomes 01 02.
void Put16(std::vector<uint8_t>& B, uint32_t V) {
    B.push_back(uint8_t(V >> 8));
    B.push_back(uint8_t(V));
}
void Put32(std::vector<uint8_t>& B, uint32_t V) {
    Put16(B, V >> 16);
    Put16(B, V & 0xFFFF);
}
void Set32(std::vector<uint8_t>& B, size_t At, uint32_t V) {
    B[At] = uint8_t(V >> 24);
    B[At + 1] = uint8_t(V >> 16);
    B[At + 2] = uint8_t(V >> 8);
    B[At + 3] = uint8_t(V);
}

// A resource tree "res/BITMAP/<file>" in the binary format (version 2,
// uncompressed): header, data, names, then the tree of 22-byte nodes whose
// children are sorted by name hash.
std::vector<uint8_t> BuildResourceTree(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& Files) {
    struct TName {
        std::u16string Text;
        uint32_t Hash, Offset;
    };
    std::vector<uint8_t> Data, Names;
    auto addName = [&](const std::string& S) {
        TName N{std::u16string(S.begin(), S.end()), 0, uint32_t(Names.size())};
        N.Hash = NameHash(N.Text);
        // An entry is length, hash, then UTF-16 units: "res" takes 2 + 4 + 6 = 12 bytes, so
        // "BITMAP" starts at offset 12.
        Put16(Names, uint32_t(N.Text.size()));
        Put32(Names, N.Hash);
        for (char16_t c : N.Text) Put16(Names, c);
        return N;
    };
    const TName Res = addName("res"), Bmp = addName("BITMAP");
    struct TLeaf {
        TName Name;
        uint32_t DataOffset;
    };
    std::vector<TLeaf> Leaves;
    for (auto& [Name, Bytes] : Files) {
        TLeaf L{addName(Name), uint32_t(Data.size())};
        // The length precedes the bytes: after a first file of 10 bytes the second starts at
        // offset 14.
        Put32(Data, uint32_t(Bytes.size()));
        Data.insert(Data.end(), Bytes.begin(), Bytes.end());
        Leaves.push_back(L);
    }
    std::stable_sort(Leaves.begin(), Leaves.end(), [](const TLeaf& a, const TLeaf& b) { return a.Name.Hash < b.Name.Hash; });

    std::vector<uint8_t> Tree;
    auto dirNode = [&](uint32_t NameOffset, uint32_t Count, uint32_t First) {
        Put32(Tree, NameOffset);
        Put16(Tree, 0x02);
        Put32(Tree, Count);
        Put32(Tree, First);
        Put32(Tree, 0);
        Put32(Tree, 0);
    };
    // Nodes are numbered in writing order: root 0, res 1, BITMAP 2, files from 3. A directory
    // holds its child count and first child's number, so siblings must be adjacent.
    dirNode(0, 1, 1);                              // root
    dirNode(Res.Offset, 1, 2);                     // res
    dirNode(Bmp.Offset, uint32_t(Leaves.size()), 3);  // BITMAP
    for (auto& L : Leaves) {
        Put32(Tree, L.Name.Offset);
        Put16(Tree, 0);  // a file, not compressed
        Put16(Tree, 0);  // any territory
        Put16(Tree, 1);  // any language (C)
        Put32(Tree, L.DataOffset);
        Put32(Tree, 0);
        Put32(Tree, 0);
    }

    std::vector<uint8_t> Out{'q', 'r', 'e', 's'};
    Put32(Out, 2);
    // Room for the tree, data and name positions, in that order; they are known only once the
    // sections are appended.
    const size_t At = Out.size();
    Put32(Out, 0);
    Put32(Out, 0);
    Put32(Out, 0);
    const uint32_t DataAt = uint32_t(Out.size());
    Out.insert(Out.end(), Data.begin(), Data.end());
    const uint32_t NamesAt = uint32_t(Out.size());
    Out.insert(Out.end(), Names.begin(), Names.end());
    const uint32_t TreeAt = uint32_t(Out.size());
    Out.insert(Out.end(), Tree.begin(), Tree.end());
    Set32(Out, At, TreeAt);
    Set32(Out, At + 4, DataAt);
    Set32(Out, At + 8, NamesAt);
    return Out;
}

}  // namespace

void RegisterBitmapResources(const std::vector<std::pair<std::string, std::vector<uint8_t>>>& Files) {
    if (Files.empty()) return;
    // the resource system reads a tree in place: each one lives as long as the process
    static std::list<std::vector<uint8_t>> Trees;
    Trees.push_back(BuildResourceTree(Files));
    QResource::registerResource(Trees.back().data());
    RescanResources();
}
