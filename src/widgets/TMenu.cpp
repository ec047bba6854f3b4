/*
 * Holds buttons in a list, which is the menu itself, and runs them as a group. Adding places each
 * button at NextY and gives it the menu's sounds and shadow as they are at that moment, so Init
 * and SetShadow come before the first button. Manage runs the buttons and notes the names of the
 * hovered and the clicked one, which the owner then asks for through MouseOver and Clicked.
 */
#include "widgets/TMenu.h"

#include "core/TGame.h"
#include "framework/cc_files.h"
#include "framework/core_services.h"
#include "media/TGameFade.h"
#include "media/TMousePointer.h"
#include "platform/system/text.h"

TMenuRef TMenu::Create(const std::string& mouseOverSound, const std::string& clickSound, float atX, float atY,
                       int gap) {
    auto menu = std::make_shared<TMenu>();
    menu->Init(mouseOverSound, clickSound, atX, atY, gap);
    return menu;
}

int TMenu::Init(const std::string& mouseOverSound, const std::string& clickSound, float atX, float atY,
                int gap) {
    Clear();
    x = atX;
    y = atY;
    Gap = gap;
    AddGap = 0;
    h = 0;
    NextY = int(atY);
    MouseOverName.clear();
    ClickedName.clear();
    // Each menu loads its own copies of its sounds.
    if (!mouseOverSound.empty())
        SoundMouseOver = TGameSound::Create(Game->SoundPath + mouseOverSound + SoundExt, 0);
    // An empty name leaves the sound member as it was, so a repeated Init with empty names keeps
    // the sounds loaded before.
    if (!clickSound.empty()) SoundClick = TGameSound::Create(Game->SoundPath + clickSound + SoundExt, 0);
    return 0;
}

int TMenu::Kill() {
    for (const TButtonRef& button : *this)
        button->Kill();
    Clear();
    return 0;
}

int TMenu::SetButtonCaptionRoundCoords(int round, int roundX, int roundY) {
    for (const TButtonRef& button : *this) {
        if (!button->Caption) continue;
        button->Caption->RoundCoords = round;
        button->Caption->RoundXCoord = roundX;
        button->Caption->RoundYCoord = roundY;
    }
    return 0;
}

// Affects only buttons added later, because DoAddNew copies these values into each new one.
// ResetShadow does the reverse: it changes the present buttons and leaves the menu's values alone.
// ChangeShadow does both.
int TMenu::SetShadow(int on, float offsetX, float offsetY, float alpha) {
    Shadow = on;
    ShadowX = offsetX;
    ShadowY = offsetY;
    ShadowAlpha = alpha;
    return 0;
}

int TMenu::ChangeShadow(int on, float offsetX, float offsetY, float alpha) {
    ResetShadow(on, offsetX, offsetY, alpha);
    return SetShadow(on, offsetX, offsetY, alpha);
}

int TMenu::SetAlpha(float alpha) {
    for (const TButtonRef& button : *this)
        button->Alpha = alpha;
    return 0;
}

int TMenu::ResetShadow(int on, float offsetX, float offsetY, float alpha) {
    for (const TButtonRef& button : *this)
        button->SetShadow(on, offsetX, offsetY, alpha);
    return 0;
}

TButtonRef TMenu::AddNew(const std::string& picture, const std::string& mouseOverImage, const std::string& id,
                         int cellWidth, int cellHeight, int frames) {
    TButtonRef button = DoAddNew(picture, mouseOverImage, id, cellWidth, cellHeight, frames);
    IncreaseHeight(*button);
    return button;
}

// Adds the button without moving NextY on, which lets AddPair put two buttons on one row. Other
// callers must follow it with IncreaseHeight, or the next button lands on the same spot.
TButtonRef TMenu::DoAddNew(const std::string& picture, const std::string& mouseOverImage,
                           const std::string& id, int cellWidth, int cellHeight, int frames) {
    auto button = std::make_shared<TButton>();
    button->UseMenuPath = 1;
    button->Load(picture, mouseOverImage, "", "", cellWidth, cellHeight, frames);
    button->CentreX(NextY);
    button->SoundMouseOver = SoundMouseOver;
    button->SoundClick = SoundClick;
    button->SetShadow(Shadow, ShadowX, ShadowY, ShadowAlpha);
    if (!id.empty()) button->SetName(id);
    AddLast(button);
    return button;
}

int TMenu::IncreaseHeight(const TButton& button) {
    NextY += button.h + Gap;
    h += button.h;
    // AddGap is 0 only until the first row is in, so h counts gaps between rows but none after the
    // last. Two buttons 40 high with Gap 10, starting at 100, bring NextY to 200 and h to 90.
    if (AddGap == 0)
        AddGap = 1;
    else
        h += Gap;
    return 0;
}

TButtonRef TMenu::AddQuick(const std::string& picture, const std::string& id) {
    return AddNew(picture, picture + "MO", id, 0, 0, 1);
}

TButtonRef TMenu::AddQuickAuto(const std::string& picture, const std::string& id) {
    TButtonRef button = AddQuick(picture, id);
    // The path comes from the button, so the optional pictures are looked for where its own
    // picture is. For "Play" the names tried are "Play_disabled" and "Play_down"; a missing file
    // just leaves that state without a picture of its own.
    std::string path = button->GetPath() + picture;
    if (ccFileExists(path + "_disabled" + TButton::Ext)) button->LoadDisabled(picture + "_disabled");
    if (ccFileExists(path + "_down" + TButton::Ext)) button->LoadMouseClick(picture + "_down", 200);
    return button;
}

int TMenu::AddPair(const std::string& left, const std::string& right, int gap, const std::string& prefix) {
    // No id is passed, so each button keeps the name it has and the prefix can be put in front of
    // it below.
    TButtonRef leftButton = DoAddNew(left, left + "MO", "", 0, 0, 1);
    TButtonRef rightButton = DoAddNew(right, right + "MO", "", 0, 0, 1);
    if (!prefix.empty()) {
        leftButton->SetName(prefix + leftButton->name);
        rightButton->SetName(prefix + rightButton->name);
    }
    // The left button stays where CentreX put it and the right one is moved beside it: x 300,
    // width 120 and gap 20 give 440.
    rightButton->x = leftButton->x + float(leftButton->w) + float(gap);
    // The row counts once, with its taller button.
    return IncreaseHeight(leftButton->h > rightButton->h ? *leftButton : *rightButton);
}

TButtonRef TMenu::FindButton(const std::string& buttonName) const {
    // Only the request is turned to upper case here, so a button whose name is not in upper case
    // is never found.
    std::string wanted = platform::Upper(buttonName);
    for (const TButtonRef& button : *this)
        if (button->name == wanted) return button;
    return nullptr;
}

int TMenu::Clicked(const std::string& buttonName) {
    if (ClickedName.empty() || platform::Upper(buttonName) != ClickedName) return 0;
    // With ClearClickedName at 1 a click is answered once, and a second question in the same tick
    // gets 0. Otherwise the name stays until the next full Manage.
    if (ClearClickedName == 1) ClickedName.clear();
    return 1;
}

int TMenu::MouseOver(const std::string& buttonName) {
    if (MouseOverName.empty() || platform::Upper(buttonName) != MouseOverName) return 0;
    if (ClearMouseOverName == 1) MouseOverName.clear();
    return 1;
}

int TMenu::ManageNoSound(float offsetX, float offsetY) {
    // The flag is up only for this call, so a later plain Manage has sound again.
    NoSound = 1;
    Manage(offsetX, offsetY);
    NoSound = 0;
    return 0;
}

int TMenu::Precache() {
    for (const TButtonRef& button : *this)
        button->Precache();
    return 0;
}

int TMenu::Manage(float offsetX, float offsetY) {
    if ((Game->GameFade && Game->GameFade->Active != 0) || AcceptInput == 0) {
        // During a fade or with input off, only the fixed glows go on. The names are not cleared
        // on this path, so those of the last full pass can still be read.
        ManageFixedGlowOnly();
        return 0;
    }
    // NOTE: with the pointer off nothing runs, the OK keys included.
    if (Game->Mouse->Active == 0) return 0;
    // The names last from one full pass to the next, so the owner has to ask after this call and
    // before the next one.
    MouseOverName.clear();
    ClickedName.clear();
    for (const TButtonRef& button : *this) {
        button->offx = offsetX;
        button->offy = offsetY;
        if (NoSound == 0)
            button->Manage();
        else
            button->ManageNoSound();
        // Of several buttons hovered or clicked in one tick the later one is named.
        if (button->MouseOver != 0) MouseOverName = button->name;
        if (button->Clicked != 0) ClickedName = button->name;
    }
    return 1;
}

int TMenu::ManageFixedGlowOnly() {
    for (const TButtonRef& button : *this)
        if (button->FixedGlowOnMO == 1) button->ManageGlow();
    return 0;
}

int TMenu::ManageScaleOnMO() {
    for (const TButtonRef& button : *this)
        button->ManageScaleOnMO();
    return 0;
}

// Manage and Draw each store the offsets they are given in the buttons, so pass both the same
// values in a tick.
int TMenu::Draw(float offsetX, float offsetY) {
    for (const TButtonRef& button : *this) {
        button->offx = offsetX;
        button->offy = offsetY;
        button->Draw();
    }
    return 0;
}

// Resets the buttons only. ClickedName and MouseOverName stay as they are, so Clicked can still
// answer 1 after this.
int TMenu::ClearStates() {
    ClearGlow();
    ClearMouseClick();
    ClearMouseOver();
    return ClearScale();
}

int TMenu::ClearScale() {
    // The neutral value is 1, the factor for full size, where the other states go back to 0.
    for (const TButtonRef& button : *this)
        button->ScaleOnMO = 1.0f;
    return 0;
}

int TMenu::ClearGlow() {
    for (const TButtonRef& button : *this)
        button->Glow = 0.0f;
    return 0;
}

int TMenu::ClearMouseClick() {
    for (const TButtonRef& button : *this) {
        button->Clicked = 0;
        button->MouseClickCounter = 0.0f;
    }
    return 0;
}

int TMenu::ClearMouseOver() {
    for (const TButtonRef& button : *this)
        button->MouseOver = 0;
    return 0;
}
