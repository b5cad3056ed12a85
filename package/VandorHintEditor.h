// The hint editor of unit Vandor: the property editor THintProperty, which the
// palette registration installs for the Hint of every control, and its dialog
// TfrmHintEditor. A hint "tip|status" is edited as the lines of the tool tip
// (CR-separated) and the status-line text.
#pragma once

#include "Buttons.h"
#include "DesignIntf.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TfrmHintEditor : public TForm {
public:
    explicit TfrmHintEditor(TComponent* AOwner);

    TLabel* Label1 = nullptr;
    TMemo* memTip = nullptr;
    TLabel* Label2 = nullptr;
    TEdit* txtHint = nullptr;
    TImage* Image1 = nullptr;
    TLabel* Label3 = nullptr;
    TBitBtn* btnCopy = nullptr;
    TBitBtn* btnOK = nullptr;
    TBitBtn* btnCancel = nullptr;

    // The tool-tip lines joined with blanks become the status text.
    void btnCopyClick(TObject* Sender);

protected:
    // Selects the whole tool-tip text.
    void Activate() override;
};

class THintProperty : public TStringProperty {
public:
    using TStringProperty::TStringProperty;
    TPropertyAttributes GetAttributes() override { return {paDialog, paMultiSelect, paAutoUpdate}; }
    // Opens the dialog on the first selected control's hint; OK writes the
    // edited hint to every selected control, Cancel writes nothing.
    void Edit() override;
};
