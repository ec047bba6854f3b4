/*
 * Runs a text prompt by passing each tick to whichever part is on top: a follow-up screen or
 * dialog, then the error box, then the transitions, and last the editor with its buttons. Enter in
 * the editor and a click on "OK" both go through OKClickTest and ProcessOKClickedFunc before
 * OKClick closes with 1; cancelling closes with -1. The Text label carries font, colour and place,
 * which SetupText and SetLabelsXY copy to the editor. Game->BlockKeys is shared with the rest of
 * the game, so Start, Refuse and SetupText each set it to suit the current state.
 */
#include "widgets/TDialogTextInput.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_input.h"
#include "framework/cc_numbers.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"
#include "platform/system/text.h"
#include "platform/window/input.h"

TDialogTextInputRef TDialogTextInput::Create(const std::string& caption, const std::string& text,
                                             int maxLength, const platform::ImageRef& background, int width,
                                             int atX, int atY, int maxPixelWidth,
                                             const std::string& buttonName) {
    auto dialog = std::make_shared<TDialogTextInput>();
    // The height is passed as 0 because CalcSize works it out from the contents, or the background
    // picture supplies it.
    dialog->Init(caption, background, width, 0, atX, atY);
    dialog->Text = TLabel::CreateSpecial(text, 0, 0, 0, 0, 0);
    dialog->BoxColor = TColor::Create(0, 0, 0, 1.0f);
    dialog->TextInput = std::make_shared<TTextInput>();
    dialog->TextInput->MaxLength = maxLength;
    dialog->TextInput->MaxPixelWidth = maxPixelWidth;
    dialog->ButtonName = buttonName;
    return dialog;
}

int TDialogTextInput::MenuCreate(int showCancel, int pairGap) {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
    if (ButtonName.empty()) {
        if (showCancel != 0)
            Menu->AddPair("OK", "Cancel", pairGap, "");
        else
            Menu->AddQuick("OK", "");
    } else {
        Menu->AddQuick(ButtonName, "OK");
        if (showCancel != 0) {
            Menu->AddQuick(ButtonName, "Cancel");
            Menu->MakeRow(pairGap);
        }
    }
    if (TButtonRef ok = Menu->FindButton("OK")) ok->OKButton = 1;
    CallPreCalcWordWrap = 0;
    MenuPosition();
    CallPreCalcWordWrap = 1;
    return 0;
}

int TDialogTextInput::SetupText(const platform::ImageFontRef& font, const TColorRef& color,
                                const TShadowRef& shadow, int dots, const TBitmapFontRef& bitmapFont) {
    // The label needs its font and size before the editor is armed, since Init takes both font and
    // position from it. The layout at the end then moves label and editor to their final place.
    Text->Init(font, color, shadow, dots, bitmapFont, nullptr, "");
    Text->CalcSize();
    TextInput->Init(Text->ImageFont, Text->Text, TruncToInt(Text->X), TruncToInt(Text->Y),
                    std::dynamic_pointer_cast<TBitmapFont>(bitmapFont));
    Game->BlockKeys = 0; // the editor's arming set it; Start sets it again
    if (Text->Color) TextInput->TextCol->Copy(*Text->Color);
    if (Text->Shadow) {
        // The editor gets a shadow object of its own, so changing one shadow leaves the other
        // alone.
        TextInput->TextShadow = TShadow::Create(0, 0, 0);
        TextInput->TextShadow->Copy(*Text->Shadow);
    } else {
        TextInput->TextShadow = nullptr;
    }
    TextInput->DrawDots = dots;
    TextInput->AllowNull = AllowNull;
    // This looks at the buttons already present, which is why MenuCreate has to come first:
    // without a "Cancel" button at this point, Escape cannot abort the editor.
    if (!Menu || !Menu->FindButton("Cancel")) TextInput->AllowEscToAbort = 0;
    if (Menu)
        if (TButtonRef ok = Menu->FindButton("OK")) ok->OKButtonUseSpace = 0; // Space types a blank
    return MenuPosition();
}

int TDialogTextInput::Start() {
    TDialog::Start();
    // Set after the base has started, so the game's keys stay blocked from the first tick of
    // typing.
    Game->BlockKeys = 1;
    return 0;
}

int TDialogTextInput::CalcSize() {
    TDialog::CalcSize();
    if (!Background) {
        const float menuHeight = Menu ? float(Menu->CalcHeight()) : 0.0f;
        const float textHeight = Text ? Text->CalcHeight() : 0.0f;
        // Gap counts twice, once between caption and text and once between text and buttons. With
        // caption 20, text 20, Gap 30, Border 20 and a menu of 40, h is 20 + 20 + 60 + 40 + 40 =
        // 180.
        h = TruncToInt(Caption->CalcHeight() + textHeight + float(2 * Gap) + float(2 * Border) + menuHeight);
    }
    return 0;
}

int TDialogTextInput::SetLabelsXY() {
    TDialog::SetLabelsXY();
    if (!Text) return 0;
    if (TextOX == 0 && TextOY == 0) {
        // With x at 100 and the default insets of 10 and 10, the text starts at 120. Caption->Y
        // and its height must already be current, so the base places the labels first.
        Text->X = float(x + BoxBorderH + TextBorder);
        Text->Y = Caption->Y + Caption->H + float(Gap);
    } else {
        Text->X = float(TextOX);
        Text->Y = float(TextOY);
    }
    if (TextInput) {
        TextInput->X = TruncToInt(Text->X);
        // TextYOffset moves only the editor's text; the entry box is drawn from Text->Y and stays
        // put.
        TextInput->Y = TruncToInt(Text->Y + float(TextYOffset));
    }
    return 0;
}

int TDialogTextInput::MenuPosition() {
    return PlaceMenuRow();
}

bool TDialogTextInput::ManageErrorBox() {
    // Any non-zero answer closes the box. The button states are then cleared and refreshed without
    // sound, and Reset sets the editor typing again; false lets the prompt carry on within the
    // same tick.
    if (DialogOK->Manage() == 0) return true;
    DialogOK->Kill();
    DialogOK = nullptr;
    Menu->ClearStates();
    Menu->ManageNoSound(0, 0);
    TextInput->Reset();
    return false;
}

int TDialogTextInput::Manage() {
    if (Active == 0) return 0;
    if (OKClickedScreen) {
        if (OKClickedScreen->Logic() != 1) return 0;
        OKClickedScreen->Kill();
        Menu->ClearStates();
        return 1;
    }
    if (OKClickedDialog) {
        // The follow-up dialog's answer is not looked at beyond being non-zero: the prompt then
        // closes as OK.
        if (OKClickedDialog->Manage() == 0) return 0;
        OKClickedDialog->Kill();
        OKClickedDialog = nullptr;
        Menu->ClearStates();
        return OKClick();
    }
    if (DialogOK && ManageErrorBox()) return 0;
    // The base Manage is not called here, so the transitions are advanced directly. This must
    // precede the CloseResult test, so that a closing transition ending in this tick reports its
    // result at once.
    ManageTransitions();
    if (CloseResult != 0) return CloseResult;
    if (Disabled != 0 || Transitioning == 2) Menu->ManageFixedGlowOnly();
    if (Transitioning > 0) return 0;
    return ManageTyping();
}

int TDialogTextInput::ManageTyping() {
    const int typed = TextInput->Manage();
    // The editor answers 1 when Enter ended it and -1 when Escape did, so neither branch calls
    // Finish, unlike the button routes below.
    if (typed == 1) {
        if (TButtonRef ok = Menu->FindButton("OK")) ok->SimulateClick();
        if (OKClickTest() != 0 && ProcessOKClickedFunc() != 0) return OKClick();
        return 0;
    }
    if (typed == -1) {
        if (TButtonRef cancel = Menu->FindButton("Cancel")) cancel->SimulateClick();
        return CancelClick();
    }
    // While the editor types, Enter and Escape reach it through the character stream, in their
    // order among the typed characters; their key hits must not act before the characters typed
    // ahead of them.
    if (TextInput->Active != 0) {
        KeyHit(platform::vk::RETURN);
        if (TextInput->AllowEscToAbort == 1) KeyHit(platform::vk::ESCAPE);
    }
    Menu->Manage(0, 0);
    // The test comes before Finish, so a refused text leaves the editor still typing.
    if (Menu->Clicked("OK") != 0 && OKClickTest() != 0) {
        TextInput->Finish();
        if (ProcessOKClickedFunc() != 0) return OKClick();
        return 0;
    }
    TButtonRef cancel = Menu->FindButton("Cancel");
    if (!cancel) return 0;
    const int clicked = Menu->Clicked("Cancel");
    // Escape counts here only if the editor did not claim it above and "Cancel" is active. The
    // sound below is for this key route alone.
    if (clicked == 0 && !(cancel->Active != 0 && KeyHit(platform::vk::ESCAPE) != 0)) return 0;
    TextInput->Finish();
    if (clicked == 0) ClickSound();
    return CancelClick();
}

int TDialogTextInput::Refuse() {
    // The error box over the prompt is no typing: the game's keys work over it as over any other
    // box (Alt+Enter changes the mode), and the editor types again once it closes.
    if (DialogOK) {
        Game->BlockKeys = 0;
        return 0;
    }
    Game->BlockKeys = 1;
    // Only Enter leaves the editor inactive; after a click on "OK" it is still running and needs
    // no Reset.
    if (TextInput->Active == 0) TextInput->Reset();
    return 0;
}

int TDialogTextInput::OKClickTest() {
    TextInput->ForceDraw = 1;
    // The name the owner sees is the one shown, without blanks at its ends.
    TextInput->Text = platform::Trim(TextInput->Text);
    // Trimming can shorten the text, so the cursor goes just past its new end: "  bob " becomes
    // "bob" and CurrentChar is 4. The capital comes after the trim, or it would be spent on a
    // leading blank.
    TextInput->CurrentChar = int(TextInput->Text.size()) + 1;
    if (UppercaseFirstChar != 0 && !TextInput->Text.empty())
        TextInput->Text[0] = platform::Upper(TextInput->Text.substr(0, 1))[0];
    if (ErrorCheckFunc) {
        std::string message;
        // The validator gets the trimmed, capitalised text, and it may be empty, because the
        // AllowNull test comes later. Any answer other than -1 passes.
        if (ErrorCheckFunc(TextInput->Text, message) == -1) {
            if (ErrorDialogFunc) {
                DialogOK = ErrorDialogFunc(message);
                // The prompt beneath still holds the Escape flag, so the error box must not give
                // it back when it closes.
                if (DialogOK) DialogOK->ReenableEscapeKey = 0;
            }
            return Refuse();
        }
    }
    if (AllowNull == 0 && platform::Trim(TextInput->Text).empty()) return Refuse();
    return 1;
}

int TDialogTextInput::ProcessOKClickedFunc() {
    if (!OKClickedFunc) return 1;
    // The callback may set OKClickedScreen or OKClickedDialog and answer 0: the prompt stays
    // active, and Manage runs that follow-up from the next tick.
    const int result = OKClickedFunc(*this);
    if (result > 0) return result;
    Active = 1;
    return 0;
}

int TDialogTextInput::OKClick() {
    ccFlushAll();
    return Close(1);
}

int TDialogTextInput::CancelClick() {
    TextInput->ForceDraw = 1;
    ccFlushAll();
    return Close(-1);
}

int TDialogTextInput::ClickSound() {
    if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayClick();
    return 0;
}

int TDialogTextInput::Draw() {
    if (DrawDisabled == 0) {
        if (TDialog::Draw() == 0) return 0;
        if (DrawBox != 0) {
            BoxColor->Apply();
            // With x 100, w 400, Text->Y 100 and a text height of 20, the default borders give a
            // box at 110, 95 that is 380 wide and 30 high.
            platform::DrawRect(float(x + BoxBorderH) + OffsetX, Text->Y - float(BoxBorderV) + OffsetY,
                               float(w - 2 * BoxBorderH), Text->H + float(2 * BoxBorderV));
            TColor::Restore();
        }
        TextInput->OffsetX = OffsetX;
        TextInput->OffsetY = OffsetY;
        TextInput->Draw();
        if (DialogOK) {
            if (DimWhenShowingDialogs != 0) ccDimScreen(0.5f);
            DialogOK->Draw();
        }
    }
    // Follow-ups are drawn outside the DrawDisabled test, so the prompt can be hidden while one of
    // them shows.
    if (OKClickedScreen) OKClickedScreen->Draw();
    if (OKClickedDialog) OKClickedDialog->Draw();
    return 1;
}

int TDialogTextInput::Kill() {
    if (DialogOK) {
        DialogOK->Kill();
        DialogOK = nullptr;
    }
    // This test needs Active as it was, so it stands ahead of the base Kill, which closes an
    // active dialog.
    if (Active == 1 && TextInput && TextInput->Active != 0) TextInput->Finish();
    TDialog::Kill();
    if (Text) Text->Kill();
    BoxColor = nullptr;
    return 0;
}
