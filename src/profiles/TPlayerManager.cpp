/*
 * Runs a modal list of profile names as a per-tick state machine. Create builds the caption, list
 * and buttons, Start fits the list between them, and Manage and Draw then work on the result. A
 * button that needs an answer stores a sub-dialog, and later ticks poll it before the list or
 * buttons get their turn. The list's strings are a snapshot taken by FillList, so each change to
 * the folder made here is followed by another fill and a new selection. Choosing, cancelling and
 * deleting meet in MakeCurrent, which updates the game's profile and settings.
 */
#include "profiles/TPlayerManager.h"

#include "core/TGame.h"
#include "framework/cc_draw.h"
#include "framework/cc_errors.h"
#include "framework/cc_input.h"
#include "framework/core_services.h"
#include "platform/system/files.h"
#include "platform/window/input.h"
#include "profiles/TProfile.h"
#include "profiles/player_names.h"

#include <algorithm>
#include <cctype>

TPlayerManagerRef TPlayerManager::Create(const std::string& caption, const platform::ImageRef& background,
                                         int width, int atX, int atY, int limit,
                                         const std::string& buttonImage) {
    auto manager = std::make_shared<TPlayerManager>();
    manager->Init(caption, background, width, 0, 0, 0);
    manager->ListBox = TListBox::Create(10, 5, 0, 1, 500);
    manager->MenuCreate(manager->ButtonGap, buttonImage);
    manager->Limit = limit;
    manager->ListBox->Limit = limit;
    // The list is filled before the highlight, which searches the strings just read.
    manager->FillList();
    manager->HighlightCurrentPlayer();
    manager->x = atX;
    manager->y = atY;
    return manager;
}

int TPlayerManager::MenuCreate(int gap, const std::string& buttonImage) {
    Menu = TMenu::Create("buttonMO", "buttonclick", 0, 0, 10);
    Menu->SetShadow(1, 3.0f, 3.0f, 0.4f);
    // Manage and ClickSound find the buttons by these names, so a renamed button must be renamed
    // there too.
    for (const char* name : {"OK", "Create", "Delete", "Cancel"}) {
        if (buttonImage.empty())
            Menu->AddQuick(name, "");
        else
            Menu->AddQuick(buttonImage, name);
    }
    Menu->MakeRow(gap);
    if (TButtonRef ok = Menu->FindButton("OK")) ok->OKButton = 1;
    // The first layout does not wrap the caption.
    CallPreCalcWordWrap = 0;
    MenuPosition();
    CallPreCalcWordWrap = 1;
    return 0;
}

// The list is placed after the base has started, because BoxSize works from the dialog's position
// and height, the caption and the button row. Settings the owner changed since Create take effect
// here.
int TPlayerManager::Start() {
    TDialog::Start();
    return BoxSize();
}

int TPlayerManager::CalcSize() {
    TDialog::CalcSize();
    // With a picture the base's size stands. The other two tests cover a call made while Create
    // has not yet built the list or the buttons.
    if (Background || !ListBox || !Menu) return 0;
    // Without a picture nothing else sets the height: room for the caption, Limit rows and the buttons.
    CalcListBoxLineHeight();
    // With Limit 10, a line height of 24 and BoxBorderV 20, the rows take 240 and the two gaps 40.
    // A Limit of 0 (no limit) still gets the height of one row.
    h = 2 * Border + int(Caption->H) + 2 * BoxBorderV + std::max(Limit, 1) * ListBox->LineHeight +
        Menu->CalcHeight();
    return CalcXY();
}

int TPlayerManager::MenuPosition() {
    return PlaceMenuRow();
}

// The addition goes on after the measuring, so layout code calls this and not
// ListBox->CalcLineHeight, which would leave the rows without it.
int TPlayerManager::CalcListBoxLineHeight() {
    ListBox->CalcLineHeight();
    ListBox->LineHeight += LineHeightAddition;
    return 0;
}

int TPlayerManager::BoxSize() {
    const int captionHeight = int(Caption->H);
    const int menuHeight = Menu->CalcHeight();
    // What is left for the list: a height of 400 with Border 10, a caption of 30, buttons of 40
    // and BoxBorderV 20 leaves 400 - 20 - 30 - 40 - 40 = 270.
    const int room = int(float(h - 2 * Border - captionHeight - menuHeight - 2 * BoxBorderV));
    int listHeight = room;
    if (LimitBoxHeightToMaxItems != 0) {
        CalcListBoxLineHeight();
        listHeight = ListBox->LineHeight * Limit;
        ListBox->Limit = Limit;
    }
    ListBox->SetCoords(float(x + BoxBorderH), float(y + Border + captionHeight + BoxBorderV),
                       float(w - 2 * BoxBorderH), float(listHeight));
    if (LimitBoxHeightToMaxItems == 0) CalcListBoxLineHeight();
    const int gap = int(Menu->y - (Caption->Y + float(captionHeight)));
    ListBox->Box->X += float(BoxXTweak);
    // The frame is centred in the gap unless BoxY fixes it: a caption ending at 80 and buttons at
    // 330 give a gap of 250, so a frame 200 high starts at 80 + 25 = 105.
    ListBox->Box->Y =
        BoxY != 0 ? float(BoxY) : Caption->Y + float(captionHeight) + (float(gap) - ListBox->Box->H) / 2;
    return 0;
}

// An index past the new end is cleared, but one still in range stays and may now stand for another
// name. Callers therefore select again afterwards.
int TPlayerManager::FillList() {
    ListBox->Strings = ListProfileNames();
    if (ListBox->Index >= int(ListBox->Strings.size())) ListBox->ClearIndex();
    return 0;
}

// Clearing first means that no current player, or one missing from the list, leaves no row
// selected. The names are compared with their case.
int TPlayerManager::HighlightCurrentPlayer() {
    ListBox->ClearIndex();
    if (!Game->CurrentProfile) return 0;
    const TStringArray& names = ListBox->Strings;
    auto found = std::find(names.begin(), names.end(), Game->CurrentProfile->Name);
    if (found != names.end()) ListBox->SetIndex(int(found - names.begin()));
    return 0;
}

void TPlayerManager::ReleaseButtons() {
    Menu->ManageNoSound(0, 0);
    Menu->ClearMouseClick();
    Menu->ClickedName.clear();
}

bool TPlayerManager::ManageErrorBox() {
    if (!DialogOK) return false;
    // An answer of 0 means the box is still open. Once it closes, false lets the manager go on
    // with the same tick.
    if (DialogOK->Manage() == 0) return true;
    DialogOK->Kill();
    DialogOK = nullptr;
    ReleaseButtons();
    return false;
}

// The box is released before the deletion runs. Any answer but 1 closes it and deletes nothing.
bool TPlayerManager::ManageQuestion() {
    if (!DialogYesNo) return false;
    const int answer = DialogYesNo->Manage();
    if (answer == 0) return true;
    DialogYesNo->Kill();
    DialogYesNo = nullptr;
    ReleaseButtons();
    if (answer == 1) DeleteProfile();
    return false;
}

// Sets handled when Manage must return this result at once: the prompt is still open, or a new
// player was accepted automatically. A cancelled prompt leaves it false, and the tick goes on.
int TPlayerManager::ManageNamePrompt(bool& handled) {
    handled = false;
    if (!EnterName) return 0;
    const int answer = EnterName->Manage();
    if (answer == 0) {
        handled = true;
        return 0;
    }
    // The text is copied out before the prompt is killed and its reference dropped.
    std::string name = EnterName->TextInput->Text;
    // The prompt goes first, whatever follows, so the manager always takes input again.
    EnterName->Kill();
    EnterName = nullptr;
    ReleaseButtons();
    if (answer != 1) return 0;
    if (UpperFirstChar != 0 && !name.empty())
        name[0] = char(std::toupper(static_cast<unsigned char>(name[0])));
    // The function's result is not looked at. It must have made the new player current, because
    // the highlight selects the current player and OKClick below takes the selected row.
    CreateProfileFunc(name);
    FillList();
    HighlightCurrentPlayer();
    if (AutoAcceptAfterCreate == 0) return 0;
    handled = true;
    return OKClick();
}

int TPlayerManager::Manage() {
    // An open error box hides the question from this tick, and either one keeps the list, the
    // buttons and Escape from being read.
    if (ManageErrorBox() || ManageQuestion()) {
        Menu->ManageFixedGlowOnly();
        return 0;
    }
    bool handled = false;
    const int created = ManageNamePrompt(handled);
    if (handled) {
        // If the prompt is gone, OKClick has run, and its answer goes straight to the owner
        // without touching the buttons again.
        if (EnterName) Menu->ManageFixedGlowOnly();
        return created;
    }
    if (TDialog::Manage() == 0) return 0;
    ListBox->Manage();
    // A double click presses no button, so the click is sounded by hand, as for Escape below.
    if (ListBox->GetDoubleClicked() != -1) {
        ClickSound();
        return OKClick();
    }
    if (Menu->Clicked("OK") != 0) return OKClick();
    if (KeyHit(platform::vk::ESCAPE) != 0) {
        ClickSound();
        CancelClick();
        return -1;
    }
    if (Menu->Clicked("Cancel") != 0) {
        CancelClick();
        return -1;
    }
    // A refused creation ends the tick here, so a Delete key hit in the same tick is not acted on.
    if (Menu->Clicked("Create") != 0 && CreateProfile() == 0) return 0;
    if (Menu->Clicked("Delete") != 0 || KeyHit(platform::vk::DEL) != 0) DeleteProfileCheck();
    return 0;
}

// An existing profile object is filled again in place, so its save and load hooks stay attached
// and every holder of the reference sees the new player.
void TPlayerManager::MakeCurrent(const std::string& name) {
    Game->ProfileName = name;
    if (!Game->CurrentProfile) Game->CurrentProfile = TProfile::Create(name);
    // Defaults first: a missing or damaged file must not keep the previous player's progress.
    Game->CurrentProfile->Init(name);
    Game->CurrentProfile->Load();
    Game->IniUpdate(1);
}

int TPlayerManager::OKClick() {
    if (ListBox->Index < 0) return 0;
    MakeCurrent(ListBox->Value);
    Close(1);
    return 1;
}

// Cancelling keeps the current player unless its name is missing from the list, in which case the
// first listed player takes over. Having no current player counts as listed, so cancelling then
// chooses nobody.
int TPlayerManager::CancelClick() {
    const TStringArray& names = ListBox->Strings;
    const bool listed = !Game->CurrentProfile ||
                        std::find(names.begin(), names.end(), Game->CurrentProfile->Name) != names.end();
    // With nothing listed (files removed behind the dialog's back) the player stays as it is.
    if (!listed && !names.empty()) MakeCurrent(names.front());
    return Close(-1);
}

// With ErrorDialogFunc set, the box is only stored here and ManageErrorBox polls it on later
// ticks. Otherwise the framework's own box is called, with polled input switched on around the
// call.
void TPlayerManager::ShowError(const std::string& message) {
    if (ErrorDialogFunc) {
        DialogOK = ErrorDialogFunc(message);
        DialogOK->ReenableEscapeKey = 0;
        return;
    }
    ccEnablePolledInput();
    ccDialogOK(message, 400, 100);
    ccDisablePolledInput();
}

int TPlayerManager::CreateProfile() {
    // With Limit 10, ten listed players refuse an eleventh. A Limit of 0 or less skips the test.
    if (Limit > 0 && int(ListBox->Strings.size()) >= Limit) {
        ShowError(MessageCannotCreate);
        return 0;
    }
    EnterName = EnterNamePromptFunc(1);
    EnterName->TextInput->UppercaseFirstCharAsTyped = UpperFirstChar;
    EnterName->TextInput->MakeCharsFileNameSafe();
    EnterName->TextInput->BannedChars += ExtraBannedChars;
    EnterName->Menu->ManageNoSound(0, 0);
    EnterName->Start();
    EnterName->ReenableEscapeKey = 0;
    return 1;
}

// Only asks; the deletion happens in ManageQuestion once the answer is 1. The last remaining
// player is refused before any question.
int TPlayerManager::DeleteProfileCheck() {
    if (ListBox->Index < 0) return 0;
    if (ListBox->Strings.size() == 1) {
        ShowError(MessageCannotDelete);
        return 0;
    }
    // Without a question box there is no way to confirm: nothing is deleted.
    if (!DialogYesNoFunc) return 0;
    DialogYesNo = DialogYesNoFunc(MessageConfirmDelete);
    DialogYesNo->ReenableEscapeKey = 0;
    return 0;
}

int TPlayerManager::DeleteProfile() {
    // The name and the current-player test are taken now, because clearing and refilling the list
    // below changes the selection they come from.
    const std::string name = ListBox->Value;
    const bool current = Game->CurrentProfile && Game->CurrentProfile->Name == name;
    if (DeleteProfileUserFunction) DeleteProfileUserFunction(name);
    const std::string path = ProfileFilePath(name);
    if (!path.empty()) platform::DeleteFile(path);
    int index = ListBox->Index;
    ListBox->ClearIndex();
    FillList();
    const int count = int(ListBox->Strings.size());
    // Deleting row 2 of three leaves a count of 2, so row 1 is selected; deleting row 0 keeps 0,
    // now the next player. An empty list gives -1, which ReplaceDeletedCurrent takes as nobody
    // left.
    if (index >= count) index = count - 1;
    ListBox->SetIndex(index);
    if (current) ReplaceDeletedCurrent();
    return 0;
}

void TPlayerManager::ReplaceDeletedCurrent() {
    if (ListBox->Index >= 0) {
        MakeCurrent(ListBox->Value);
        return;
    }
    Game->ProfileName.clear();
    Game->CurrentProfile = nullptr;
    Game->IniUpdate(1);
}

int TPlayerManager::ClickSound() {
    if (TButtonRef ok = Menu->FindButton("OK")) ok->PlayClick();
    return 0;
}

int TPlayerManager::Draw() {
    if (DrawDisabled == 0) {
        if (Active != 0 && DimWhenActive != 0) ccDimScreen(0.5f);
        // The base draws with MenuShow at 0 because the buttons are drawn further down, above the
        // list, FrontFrame and Header.
        MenuShow = 0;
        if (TDialog::Draw() == 0) return 0;
        ListBox->Draw();
        if (FrontFrame) FrontFrame->Draw(float(FrontFrameX), float(FrontFrameY), 0, nullptr);
        if (Header) Header->Draw(float(HeaderX), float(HeaderY), 0, nullptr);
        Menu->Draw(OffsetX, OffsetY);
        const bool promptOpen = EnterName && EnterName->Active != 0;
        if ((DimWhenShowingDialogs != 0 || DimWhenShowingEnterNamePrompt != 0) && promptOpen)
            ccDimScreen(0.5f);
        const bool boxOpen = (DialogOK && DialogOK->Active != 0) || (DialogYesNo && DialogYesNo->Active != 0);
        if (DimWhenShowingDialogs != 0 && boxOpen) ccDimScreen(0.5f);
    }
    // The sub-dialogs are drawn after the dimming, so they stay bright, and also when DrawDisabled
    // hides the manager itself.
    if (EnterName) EnterName->Draw();
    if (DialogOK) DialogOK->Draw();
    if (DialogYesNo) DialogYesNo->Draw();
    return 1;
}

int TPlayerManager::Kill() {
    TDialog::Kill();
    if (ListBox) ListBox->Kill();
    FrontFrame = nullptr;
    Header = nullptr;
    return 0;
}
