// Displays: the framed display base with its heading bar (TDisplay).
//
// TDisplay lays out a column on the left, a top strip with the heading and the
// maker's mark, a bottom strip, and the display area in which a descendant
// draws; DisplayTyp chooses which strips exist. It draws the frame, the sunken
// bevel of the display area and the heading only.
#pragma once

#include <string>

#include "Vandor.h"

class TDisplay : public TRahmen {
public:
    explicit TDisplay(TComponent* AOwner);
    ~TDisplay() override;

    // The heading, at most 32 characters; redrawn at once.
    const std::string& NameHead() const { return FNameHead.str(); }
    void SetNameHead(const std::string& Value);
    tdispType DisplayTyp() const { return FDisplayTyp; }
    void SetDisplayTyp(tdispType Value);
    // Heading box and heading text colours (both black after construction).
    TColor ColHead() const { return FColHead; }
    void SetColHead(TColor Value);
    TColor ColTxtHead() const { return FColTxtHead; }
    void SetColTxtHead(TColor Value);

    // Invalidates; descendants hook it as the change event of owned objects.
    void StyleChanged(TObject* Sender);
    // Draws the heading into the heading box (only once painted, and only when
    // the top strip exists).
    void DrawTextHead();
    // SX := |X - x origin| * display width div x range, SY likewise; a range of
    // 0 gives 0.
    void ScalePnt(int X, int Y, int& SX, int& SY) const;

    // The layout of the last Paint (control coordinates).
    const TRect& GetDispRect() const { return FDispRect; }
    const TRect& LeftRect() const { return FLeftRect; }
    const TRect& TopRect() const { return FTopRect; }
    const TRect& BottomRect() const { return FBottomRect; }
    const TRect& HeadRect() const { return FHeadRect; }
    int DispWidth() const { return FDispWidth; }
    int DispHeight() const { return FDispHeight; }
    bool Painted() const { return FPainted; }

protected:
    void Paint() override;
    // True when the top strip (heading, maker's mark) exists.
    bool HasTopStrip() const { return FDisplayTyp == complete || FDisplayTyp == dispTop; }
    // True when the bottom strip exists.
    bool HasBottomStrip() const { return FDisplayTyp == complete || FDisplayTyp == dispBottom; }
    // Sunken 1-pixel bevel: grey left and top, white right and bottom.
    void SunkenBevel(const TRect& R);

    bool FPainted = false;
    TRect FLeftRect, FTopRect, FBottomRect, FHeadRect, FDispRect;
    int FDispWidth = 0;
    int FDispHeight = 0;
    // Origin and range of ScalePnt; nothing in the library sets them.
    int FXOrigin = 0, FYOrigin = 0, FXRange = 0, FYRange = 0;

private:
    string32 FNameHead;
    tdispType FDisplayTyp = complete;
    TColor FColHead = clBlack;
    TColor FColTxtHead = clBlack;
};

// ==== Section: bar chart (TChartBase, TLevelstrip) ====
// ==== End section: bar chart ====
