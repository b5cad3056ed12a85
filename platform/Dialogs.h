// Dialogs: the class library's message dialogs (MessageDlg, ShowMessage).
//
// Every box goes through one path (see TestSeams.h): the text and caption are
// traced ("MessageDlg: <caption>: <text>"), and a test answers the box instead
// of a user. Captions: "Warning", "Error", "Information", "Confirm"; mtCustom
// takes the application's Title.
#pragma once

#include <string>

#include "Forms.h"
#include "System.h"

enum TMsgDlgType { mtWarning, mtError, mtInformation, mtConfirmation, mtCustom };
enum TMsgDlgBtn { mbYes, mbNo, mbOK, mbCancel, mbAbort, mbRetry, mbIgnore, mbAll, mbNoToAll, mbYesToAll, mbHelp };
using TMsgDlgButtons = Set<TMsgDlgBtn>;
inline const TMsgDlgButtons mbYesNoCancel{mbYes, mbNo, mbCancel};
inline const TMsgDlgButtons mbOKCancel{mbOK, mbCancel};
inline const TMsgDlgButtons mbAbortRetryIgnore{mbAbort, mbRetry, mbIgnore};

// The caption of a dialog type and the text and modal result of a button
// ("OK", "Cancel", "&Yes", "&No", "&Abort", "&Retry", "&Ignore", "&All",
// "N&o to All", "Yes to &All", "&Help").
std::string MsgDlgCaption(TMsgDlgType Type);
std::string MsgDlgButtonText(TMsgDlgBtn Button);
TModalResult MsgDlgButtonResult(TMsgDlgBtn Button);

// Shows Msg with the buttons in the class library's order (Yes, No, OK, Cancel,
// Abort, Retry, Ignore, All, NoToAll, YesToAll, Help); returns the modal result
// of the button pressed (mrOk ...). The default button is OK, else Yes, else
// the first; Escape gives Cancel, else No, else OK's result.
int MessageDlg(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx = 0);
int MessageDlgPos(const std::string& Msg, TMsgDlgType DlgType, TMsgDlgButtons Buttons, int HelpCtx, int X, int Y);
// A box with Msg and an OK button, titled with the application's Title.
void ShowMessage(const std::string& Msg);

// --- the common dialogs (file, colour, font, print): DialogsFiles.h ---
#include "DialogsFiles.h"
