// Mask: TMaskEdit, an edit whose input follows an edit mask.
//
// EditMask is "<mask>;<save literals 0|1>;<blank character>". Mask characters:
// 0 digit (required), 9 digit (optional), # digit or sign (optional),
// L/l letter, A/a letter or digit, C/c any character (upper case: required),
// > upper case, < lower case, <> no case change, \ the next character literally,
// ! optional characters are leading blanks; anything else is a literal. Text
// is the entered text without blanks, with the literals when the mask saves
// them; EditText is what the field shows. Leaving a field that was edited
// with a required place empty raises EDBEditError and keeps the focus there.
#pragma once

#include <string>

#include "StdCtrls.h"

VANDOR_EXCEPTION(EDBEditError, Exception)

class TCustomMaskEdit : public TCustomEdit {
public:
    explicit TCustomMaskEdit(TComponent* AOwner);
    const std::string& EditMask() const { return FEditMask; }
    void SetEditMask(const std::string& Value);
    bool IsMasked() const { return !FMask.empty(); }
    // Text with the mask applied (see above). A set text fills the places in order.
    void SetText(const std::string& Value) override;
    // The field as shown: every place, blanks as the blank character.
    std::string EditText() const;
    void SetEditText(const std::string& Value);
    // Whether every required place is filled.
    bool Validate() const;
    // Raises EDBEditError "Invalid input value.  Use escape key to abandon changes"
    // when the field was edited and is not valid.
    virtual void ValidateEdit();

protected:
    QWidget* CreateWidget(QWidget* ParentWidget) override;
    void SyncWidget() override;
    void UserEdited(const std::string& NewText) override;
    void DoExit() override;

private:
    struct TPlace {
        char Kind;  // mask character, or 0 for a literal
        char Literal;
        int Case;   // 1 upper, -1 lower, 0 none
    };
    void ParseMask();
    bool Accepts(const TPlace& P, char C) const;
    std::string FromPlaces() const;  // Text from FChars
    void FillFrom(const std::string& Value, bool Raw);
    std::string FEditMask;
    std::string FMask;  // the mask part
    bool FSaveLiterals = true;
    char FBlank = '_';
    bool FLeadingBlanks = false;
    std::vector<TPlace> FPlaces;
    std::vector<char> FChars;  // per place: the character or 0 (blank); literals hold theirs
};

class TMaskEdit : public TCustomMaskEdit {
public:
    explicit TMaskEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {}
};
