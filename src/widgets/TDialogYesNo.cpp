/*
 * Asks a yes-or-no question and reports 1 for "Yes" and -1 for "No", leaving 0 to mean still open.
 * Create can build the buttons at once or leave that to the owner, but Manage needs a Menu. Keys
 * and button clicks lead to YesClick or NoClick, which flush the input, run the owner's callback
 * and then call Close.
 */
#include "widgets/TDialogYesNo.h"

#include "core/input_state.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "platform/window/input.h"

TDialogYesNoRef TDialogYesNo::Create(const std::string& caption, const platform::ImageRef& background,
                                     int width, int height, int atX, int makeMenu, int buttonGap,
                                     const std::string& buttonImage) {
    auto dialog = std::make_shared<TDialogYesNo>();
    dialog->Init(caption, background, width, height, atX, 0);
    // Stored before MenuCreate runs, because the row of picture buttons takes its spacing from
    // this field.
    dialog->ButtonGap = buttonGap;
    if (makeMenu != 0) dialog->MenuCreate(dialog->ButtonGap, buttonImage);
    return dialog;
}

int TDialogYesNo::MenuCreate(int gap, const std::string& buttonImage) {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
    if (!buttonImage.empty()) {
        Menu->AddQuick(buttonImage, "Yes");
        Menu->AddQuick(buttonImage, "No");
        Menu->MakeRow(ButtonGap);
    } else {
        Menu->AddPair("Yes", "No", gap, "");
    }
    // Makes "Yes" the button the OK keys press, so it is the default answer.
    if (TButtonRef yes = Menu->FindButton("Yes")) yes->OKButton = 1;
    // The first layout does not wrap the caption.
    CallPreCalcWordWrap = 0;
    MenuPosition();
    CallPreCalcWordWrap = 1;
    return 0;
}

int TDialogYesNo::CalcSize() {
    TDialog::CalcSize();
    FitHeightToMenuRow(Gap);
    return 0;
}

int TDialogYesNo::MenuPosition() {
    return PlaceMenuRow();
}

void TDialogYesNo::Press(const std::string& buttonName) {
    if (TButtonRef button = Menu->FindButton(buttonName)) button->SimulateClick();
}

int TDialogYesNo::Manage() {
    if (TDialog::Manage() == 0) return 0;
    if (CloseResult != 0) return CloseResult;
    // Answers given during a slide or fade are ignored, which also keeps a callback from running
    // again while the dialog closes.
    if (Transitioning != 0) return 0;
    // Escape is asked first; the flush of the answer then clears a Y hit of the same tick.
    if (KeyHit(platform::vk::ESCAPE) != 0 || LetterHit(platform::vk::N) != 0) {
        Press("No");
        return NoClick();
    }
    if (LetterHit(platform::vk::Y) != 0) {
        Press("Yes");
        return YesClick();
    }
    // "No" is asked before "Yes" here as well, so it wins if both were clicked in one tick.
    if (Menu->Clicked("No") != 0) return NoClick();
    if (Menu->Clicked("Yes") != 0) return YesClick();
    return 0;
}

int TDialogYesNo::YesClick() {
    ccFlushAll();
    // The callback runs as soon as the answer is given, ahead of any closing transition; the owner
    // sees the result from Manage only when that has ended.
    if (YesFunc) YesFunc();
    return Close(1);
}

int TDialogYesNo::NoClick() {
    ccFlushAll();
    if (NoFunc) NoFunc();
    return Close(-1);
}

int TDialogYesNo::ClickSound() {
    if (TButtonRef yes = Menu->FindButton("Yes")) yes->PlayClick();
    return 0;
}
