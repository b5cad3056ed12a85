// MessageDlg and ShowMessage.
#include "Dialogs.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>

#include <vector>

#include "ControlsInternal.h"
#include "Windows.h"

// A type without a fixed caption, such as mtCustom, takes the application's title, or an empty
// text while there is no Application.
std::string MsgDlgCaption(TMsgDlgType Type) {
    switch (Type) {
        case mtWarning: return "Warning";
        case mtError: return "Error";
        case mtInformation: return "Information";
        case mtConfirmation: return "Confirm";
        default: return Application ? Application->Title() : std::string();
    }
}

std::string MsgDlgButtonText(TMsgDlgBtn B) {
    switch (B) {
        case mbYes: return "&Yes";
        case mbNo: return "&No";
        case mbOK: return "OK";
        case mbCancel: return "Cancel";
        case mbAbort: return "&Abort";
        case mbRetry: return "&Retry";
        case mbIgnore: return "&Ignore";
        case mbAll: return "&All";
        case mbNoToAll: return "N&o to All";
        case mbYesToAll: return "Yes to &All";
        case mbHelp: return "&Help";
    }
    return "";
}

// mbHelp has no result of its own and gives mrNone, as does a value outside the enum.
TModalResult MsgDlgButtonResult(TMsgDlgBtn B) {
    switch (B) {
        case mbYes: return mrYes;
        case mbNo: return mrNo;
        case mbOK: return mrOk;
        case mbCancel: return mrCancel;
        case mbAbort: return mrAbort;
        case mbRetry: return mrRetry;
        case mbIgnore: return mrIgnore;
        case mbAll: return mrAll;
        case mbNoToAll: return mrNoToAll;
        case mbYesToAll: return mrYesToAll;
        case mbHelp: return mrNone;
    }
    return mrNone;
}

static std::vector<TMsgDlgBtn> ButtonList(TMsgDlgButtons Buttons) {
    std::vector<TMsgDlgBtn> L;
    // Walks the enum from mbYes to mbHelp, so the enum's declaration order is the order of the
    // buttons on the box.
    for (int b = mbYes; b <= mbHelp; ++b)
        if (Buttons.Contains(TMsgDlgBtn(b))) L.push_back(TMsgDlgBtn(b));
    return L;
}

static int RunMessageDlg(const std::string& Kind, const std::string& Msg, TMsgDlgType DlgType,
                         TMsgDlgButtons Buttons, const std::string& Caption) {
    std::vector<TMsgDlgBtn> L = ButtonList(Buttons);
    if (L.empty()) L.push_back(mbOK);  // a box without buttons could never be closed
    // For mbAbortRetryIgnore neither OK nor Yes is present, so Def stays mbAbort, and Esc below
    // ends up as mbAbort too.
    TMsgDlgBtn Def = L.front();
    if (Buttons.Contains(mbOK)) Def = mbOK;
    else if (Buttons.Contains(mbYes)) Def = mbYes;
    // For mbYesNoCancel Def is mbYes and Esc mbCancel; with just Yes and No, Esc is mbNo.
    TMsgDlgBtn Esc = Def;
    if (Buttons.Contains(mbCancel)) Esc = mbCancel;
    else if (Buttons.Contains(mbNo)) Esc = mbNo;
    else if (Buttons.Contains(mbOK)) Esc = mbOK;

    VandorTrace(Kind, Caption + ": " + Msg);
    VandorLayer::TDialogRequest R;
    R.Kind = Kind;
    R.Text = Msg;
    R.Caption = Caption;
    // Taken from Buttons, not from L, so the OK button added for an empty set does not show up
    // here.
    R.Flags = unsigned(Buttons.Bits());
    R.DlgType = int(DlgType);
    R.DefaultResult = MsgDlgButtonResult(Def);
    // The lambda captures locals by reference, so it has to run before this function returns.
    return VandorLayer::RunDialog(R, [&]() -> int {
        // Without a QApplication no widget can be made; the default button's result stands in for
        // an answer.
        if (!QApplication::instance()) return R.DefaultResult;
        QMessageBox Box;
        Box.setWindowTitle(QString::fromStdString(Caption));
        Box.setText(QString::fromStdString(Msg));
        switch (DlgType) {
            case mtWarning: Box.setIcon(QMessageBox::Warning); break;
            case mtError: Box.setIcon(QMessageBox::Critical); break;
            case mtInformation: Box.setIcon(QMessageBox::Information); break;
            case mtConfirmation: Box.setIcon(QMessageBox::Question); break;
            default: break;
        }
        std::vector<std::pair<QAbstractButton*, TMsgDlgBtn>> Map;
        for (TMsgDlgBtn B : L) {
            // One role for all buttons keeps Qt from regrouping them by role. It also tells Qt
            // nothing about which one cancels, so the escape button is set explicitly below.
            QPushButton* P = Box.addButton(QString::fromStdString(MsgDlgButtonText(B)), QMessageBox::ActionRole);
            Map.push_back({P, B});
            if (B == Def) Box.setDefaultButton(P);
            if (B == Esc) Box.setEscapeButton(P);
        }
        Box.exec();
        // For custom buttons the return value of exec() does not identify the button, so the
        // clicked pointer is looked up in Map.
        for (auto& [P, B] : Map)
            if (Box.clickedButton() == P) return MsgDlgButtonResult(B);
        return MsgDlgButtonResult(Esc);
    });
}

// The help context is accepted but not used.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int) {
    return RunMessageDlg("MessageDlg", Msg, DlgType, Buttons, MsgDlgCaption(DlgType));
}

// The position is ignored too; Qt places the box.
int MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int, int) {
    return MessageDlg(Msg, DlgType, Buttons, HelpCtx);
}

void ShowMessage(const std::string& Msg) {
    // mtCustom leaves the box without an icon.
    RunMessageDlg("ShowMessage", Msg, mtCustom, {mbOK}, Application ? Application->Title() : std::string());
}
