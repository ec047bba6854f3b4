/*
 * Moves text lines along straight segments, one per phase of the timer each line inherits. Manage
 * advances the timer and refreshes the distance when a phase changes; GetX and GetY work out the
 * position on demand, and Draw uses them.
 */
#include "media/TSlideLine.h"

#include "platform/render/draw.h"

int TSlideLine::InitLine(const std::string& lineText, int startX, int startY, int endX, int endY, int ms) {
    Init(ms, 0, 0, 0, 0);
    text = lineText;
    StartX[0] = float(startX);
    StartY[0] = float(startY);
    EndX[0] = float(endX);
    EndY[0] = float(endY);
    return CalcDistance();
}

int TSlideLine::AddPhaseSpecial(int startX, int startY, int endX, int endY, int ms) {
    // The coordinate arrays hold MAX_PHASES entries, so a full line has to stop before writing to
    // them.
    if (TotalPhases >= MAX_PHASES) return 0;
    size_t phase = size_t(TotalPhases);
    StartX[phase] = float(startX);
    StartY[phase] = float(startY);
    EndX[phase] = float(endX);
    EndY[phase] = float(endY);
    return AddPhase(ms);
}

int TSlideLine::CalcDistance() {
    size_t phase = size_t(CurrentPhase);
    DX = EndX[phase] - StartX[phase];
    DY = EndY[phase] - StartY[phase];
    return 0;
}

float TSlideLine::GetX() const {
    // The share of the way covered is 1 minus the ratio: from 100 to 300 with a ratio of 0.25, x
    // is 100 + 0.75 * 200 = 250.
    if (Active) return StartX[size_t(CurrentPhase)] + (1.0f - GetRatio()) * DX;
    return EndX[size_t(TotalPhases - 1)];
}

float TSlideLine::GetY() const {
    if (Active) return StartY[size_t(CurrentPhase)] + (1.0f - GetRatio()) * DY;
    return EndY[size_t(TotalPhases - 1)];
}

int TSlideLine::Manage() {
    // Without this the new phase's start would be combined with the old phase's distance.
    if (TAnimation::Manage() == 1) CalcDistance();
    return 0;
}

int TSlideLine::Draw() {
    Color->Apply();
    platform::DrawText(text, GetX(), GetY());
    TColor::Restore();
    return 0;
}

int TSlideLine::AttachObject(std::shared_ptr<void> object) {
    AttachedObject = std::move(object);
    return 0;
}

TSlideLineRef TSlideLineList::Add(const std::string& text, int startX, int startY, int endX, int endY,
                                  int ms) {
    auto line = std::make_shared<TSlideLine>();
    line->InitLine(text, startX, startY, endX, endY, ms);
    // The line shares the list's colour object, so changing that object recolours lines already
    // added.
    line->Color = Color;
    AddLast(line);
    return line;
}

int TSlideLineList::Start() {
    for (const auto& line : *this)
        line->Start();
    return 0;
}

int TSlideLineList::Manage() {
    for (const auto& line : *this)
        line->Manage();
    return 0;
}

int TSlideLineList::Draw() {
    for (const auto& line : *this)
        line->Draw();
    platform::SetColor(255, 255, 255);
    return 0;
}
