/*
 * Moves, animates and draws a sprite from counters held in the object. The setup methods turn
 * durations into tick counters, the Manage and Move methods advance them by Delta, and the drawing
 * methods only read the result. Draw passes through DoDraw, which sets scale, rotation, alpha and
 * tint on the platform, and DrawImageAt, which puts the shadow under the picture; a glow is a
 * second pass in light blending. That platform state is shared by all drawing, so DoDraw puts
 * neutral values back after each picture.
 */
#include "media/TSprite.h"

#include "core/TGame.h"
#include "framework/cc_numbers.h"
#include "framework/cc_timing.h"
#include "framework/core_services.h"
#include "platform/render/draw.h"
#include "platform/system/random.h"
#include "platform/system/text.h"

#include <cmath>

namespace {
namespace sprite_cpp {

// Without a game the scroll counts as 0, so world and screen positions coincide.
float GameScrollX() {
    return Game ? Game->ScrollX : 0.0f;
}
float GameScrollY() {
    return Game ? Game->ScrollY : 0.0f;
}

} // namespace sprite_cpp
} // namespace

TSpriteRef TSprite::Create(const TGameImageRef& image, float x, float y) {
    auto sprite = std::make_shared<TSprite>();
    sprite->SetImage(image);
    sprite->SetPosition(x, y);
    return sprite;
}

TSpriteRef TSprite::CreateFromFile(const std::string& file, float x, float y, int centre, int flags) {
    std::string folder = Game ? Game->ImagePath : "";
    TSpriteRef sprite = Create(TGameImage::Create(folder + file + ".png", flags, 1), x, y);
    // Replaces the given x and y; the image's handle is left as it is.
    if (centre) sprite->SetPosition(float(ScreenWidth / 2), float(ScreenHeight / 2));
    return sprite;
}

// ---- frame animation ------------------------------------------------------------------------

int TSprite::AnimEnded() {
    // Runs before ManageAnim works out the frame, so a clock changed by the function already shows
    // in this tick's frame. Its return value is ignored.
    if (AnimStoppedFunction) AnimStoppedFunction(*this);
    return 1;
}

int TSprite::AnimBoundsCheckLower() {
    if (AnimCounter > 0.0f) return 0;
    if (PingPong) {
        // Mirrors the overrun at 0 and steps one frame further in, so the end frame is not held
        // twice: at -2 with 10 ticks per frame the clock goes to 12.
        AnimCounter = -AnimCounter + FrameLength;
        AnimReverse = 1;
        // With a frame length of 0 the clock could land on 0, where DrawFrame would fall back to
        // ImageFrame.
        if (AnimCounter == 0.0f) AnimCounter = 0.01f;
        return 1;
    }
    if (Loop) {
        // A LoopCount of 2 drops to 1 at the first end and to 0 at the second, which parks the
        // clock without calling AnimStoppedFunction; the call comes when a later tick reaches the
        // bound with Loop off. A LoopCount of 0 is never counted down, so the loop has no end.
        if (LoopCount > 0 && --LoopCount == 0) {
            Loop = 0;
            AnimCounter = 0.01f;
            return 1;
        }
        // Adding the length, not setting it, keeps the overrun: -2 with a length of 100 becomes
        // 98.
        AnimCounter += float(AnimLength);
        return AnimEnded();
    }
    // Stays just above 0, so the end frame is still drawn from the clock.
    AnimCounter = 0.01f;
    return AnimEnded();
}

int TSprite::AnimBoundsCheckUpper() {
    if (AnimCounter < float(AnimLength)) return 0;
    if (PingPong) {
        // The same mirroring at the top: 103 with a length of 100 and 10 ticks per frame becomes
        // 100 - 3 - 10 = 87.
        AnimCounter = float(AnimLength) - (AnimCounter - float(AnimLength)) - FrameLength;
        AnimReverse = 0;
        return 1;
    }
    if (Loop) {
        if (LoopCount > 0 && --LoopCount == 0) {
            Loop = 0;
            AnimCounter = float(AnimLength);
            return 1;
        }
        AnimCounter -= float(AnimLength);
        return AnimEnded();
    }
    AnimCounter = float(AnimLength);
    return AnimEnded();
}

int TSprite::GetAnimFrame() const {
    return ccCalcAnimFrame(AnimCounter, AnimLength, FramesTotal, AnimCounterDir);
}

// Returns 1 when the clock met a bound in this tick, else 0.
int TSprite::ManageAnim() {
    if (FramesTotal < 2) return 0;
    bool down = AnimCounterDir == 1 ? AnimReverse != 0 : AnimReverse == 0;
    int handled;
    if (down) {
        AnimCounter -= Delta;
        handled = AnimBoundsCheckLower();
    } else {
        AnimCounter += Delta;
        handled = AnimBoundsCheckUpper();
    }
    frame = GetAnimFrame();
    return handled;
}

int TSprite::RandomiseAnimPos() {
    // Starts at 0.01, not 0, so that DrawFrame takes the frame from the clock at once.
    AnimCounter = float(platform::Rnd(0.01, AnimLength));
    return 0;
}

// Leaves LoopCount alone, so a limited number of loops has to be set separately.
int TSprite::SetupAnim(int frames, int ms, int dir, int reverse, int randomStart, int pingPong, int loop) {
    frame = 0;
    FramesTotal = frames;
    AnimLength = TruncToInt(CalcAnimLength(ms));
    AnimCounterDir = dir;
    AnimReverse = reverse;
    PingPong = pingPong;
    // No frames, no frame length (the animation does not run below 2 frames anyway).
    FrameLength = frames < 1 ? 0.0f : float(AnimLength) / float(frames);
    Loop = loop;
    if (randomStart) return RandomiseAnimPos();
    // A clock that runs down starts at the full length, one that runs up at the bottom. Counting
    // up with dir 1 it starts at exactly 0, so ImageFrame is drawn until the first ManageAnim.
    bool startAtEnd = (dir == 0) ? reverse == 0 : reverse != 0;
    if (startAtEnd) {
        AnimCounter = float(AnimLength);
    } else {
        AnimCounter = (dir == 0) ? 0.01f : 0.0f;
    }
    return 0;
}

// One frame keeps ManageAnim from running, and a clock of 0 makes DrawFrame use ImageFrame; the
// field frame keeps its last value.
int TSprite::StopAnim() {
    AnimCounter = 0.0f;
    FramesTotal = 1;
    return 0;
}

// ---- motion ---------------------------------------------------------------------------------

int TSprite::BoundsCheck() {
    // The margins w2 and h2 ignore the scale. If the picture is too large for both limits to hold,
    // the right and bottom ones win because they are tested last.
    if (x < w2) x = w2;
    if (x > float(ScreenWidth) - w2) x = float(ScreenWidth) - w2;
    if (y < h2) y = h2;
    if (y > float(ScreenHeight) - h2) y = float(ScreenHeight) - h2;
    return 0;
}

// Moves with the old velocity first, then adds gravity: from dy 0 with ygravity 0.5 and Delta 1,
// the first tick moves nothing and the second moves 0.5.
int TSprite::Move() {
    x += dx * Delta;
    y += dy * Delta;
    if (xgravity != 0.0f) dx += xgravity * Delta;
    if (ygravity != 0.0f) dy += ygravity * Delta;
    return 0;
}

// Also adds gravity to the shared dx and dy, so calling this and Move in one tick speeds the
// sprite up twice.
int TSprite::MoveOriginalCoords() {
    ox += dx * Delta;
    oy += dy * Delta;
    if (xgravity != 0.0f) dx += xgravity * Delta;
    if (ygravity != 0.0f) dy += ygravity * Delta;
    return 0;
}

int TSprite::MoveAttachedSprite() {
    // Uses dx and dy as they are now. Under gravity, a call after Move carries the other sprite by
    // the already changed velocity, not by the step just made.
    if (TSpriteRef attached = AttachedSprite.lock()) {
        attached->x += dx * Delta;
        attached->y += dy * Delta;
    }
    return 0;
}

int TSprite::MoveForward() {
    // Rotation 0 points up and 90 to the right, as y grows downwards. The velocity is rebuilt on
    // each call, so gravity added by Move does not build up here.
    dx = SinDeg(Rotation) * speed;
    dy = -CosDeg(Rotation) * speed;
    return Move();
}

int TSprite::MoveDown() {
    y += yspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveLeft() {
    x -= xspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveRight() {
    x += xspeed * Delta;
    return BoundsCheck();
}

int TSprite::MoveUp() {
    y -= yspeed * Delta;
    return BoundsCheck();
}

int TSprite::OutOfBounds() const {
    // Without an image the sprite counts as top-left handled (its size is then 0).
    if (image && image->midhandled)
        return (x < -w2 || x > float(ScreenWidth) + w2 || y < -h2 || y > float(ScreenHeight) + h2) ? 1 : 0;
    // With a top-left handle the picture spans x to x + w, so it has left the screen on the left
    // only once x is below -w. Scale is not counted.
    return (x < float(-w) || x > float(ScreenWidth) || y < float(-h) || y > float(ScreenHeight)) ? 1 : 0;
}

int TSprite::Stop() {
    dx = dy = 0.0f;
    return 0;
}

// ---- scale, rotation, glow ------------------------------------------------------------------

int TSprite::ManageScale() {
    // The last step is not shortened: with 3 ticks left and a Delta of 2, two steps run and 4
    // ticks' worth of scaling is added.
    if (ScaleCounter > 0.0f) {
        ScaleCounter -= Delta;
        ScaleX += ScaleXSpeed * Delta;
        ScaleY += ScaleYSpeed * Delta;
    }
    return 0;
}

int TSprite::ManageRotation() {
    if (RotationLoop) {
        Rotation += RotationSpeed * Delta;
        // Wraps once per tick, which suffices while a step stays below 360 degrees. The timed
        // rotation below is not wrapped.
        if (Rotation >= 360.0f) {
            Rotation -= 360.0f;
        } else if (Rotation < 0.0f) {
            Rotation += 360.0f;
        }
    } else if (RotationCounter > 0.0f) {
        RotationCounter -= Delta;
        Rotation += RotationSpeed * Delta;
    }
    return 0;
}

int TSprite::ManageGlow() {
    if (GlowMode == 2) {
        if (Glow > 0.0f) {
            Glow -= GlowSpeed * Delta;
            if (Glow <= 0.0f) Glow = 0.0f;
        }
    } else if (GlowMode == 3) {
        GlowCounter->Manage();
        // The absolute value folds negative ratios upwards: between 0.2 and 0.8, a ratio of -0.5
        // gives 0.2 + 0.6 * 0.5 = 0.5.
        Glow = GlowMin + GlowRange * std::fabs(GlowCounter->ratio);
    }
    return 0;
}

int TSprite::SetGlow(int mode, float level, float glowSpeed, float lowest, float highest) {
    GlowMode = mode;
    Glow = level;
    GlowSpeed = glowSpeed;
    GlowMin = lowest;
    GlowMax = highest;
    // The pulse reads GlowRange, not GlowMax, so changing GlowMax directly has no effect on it.
    GlowRange = highest - lowest;
    if (mode == 3) GlowCounter->Init(0.0f, 360.0f, glowSpeed, 0);
    return 0;
}

int TSprite::SetupRotation(float rotationSpeed, int ms, int loop, int randomStart) {
    RotationSpeed = rotationSpeed;
    if (loop) {
        RotationLoop = 1;
        if (randomStart) Rotation = float(platform::Rnd(0.0, 360.0));
    } else {
        RotationLength = TruncToInt(CalcAnimLength(ms));
        RotationCounter = float(RotationLength);
    }
    return 0;
}

int TSprite::SetupScale(float xspeed_, float yspeed_, int ms) {
    ScaleXSpeed = xspeed_;
    ScaleYSpeed = yspeed_;
    ScaleLength = TruncToInt(CalcAnimLength(ms));
    ScaleCounter = float(ScaleLength);
    return 0;
}

// ---- drawing --------------------------------------------------------------------------------

int TSprite::DrawFrame() const {
    if (AnimCounter > 0.0f && FramesTotal > 0) return GetAnimFrame();
    return ImageFrame;
}

void TSprite::ApplyTransform() const {
    platform::SetScale(BaseScaleX * ScaleX, BaseScaleY * ScaleY);
    platform::SetRotation(Rotation);
    if (UseAlpha) platform::SetAlpha(Alpha);
}

// Sets fixed neutral values, not the ones found before, so a caller's own scale or rotation does
// not survive a draw.
void TSprite::RestoreTransform() const {
    platform::SetScale(1.0f, 1.0f);
    platform::SetRotation(0.0f);
    if (UseAlpha) platform::SetAlpha(1.0f);
}

int TSprite::DoDraw() {
    if (!visible) return 0;
    ApplyTransform();
    if (Color) Color->ApplyNoAlpha();
    if (RoundCoords) {
        DrawRounded();
    } else {
        DrawNormal();
    }
    RestoreTransform();
    if (Color) platform::SetColor(255, 255, 255);
    return 0;
}

int TSprite::Draw() {
    DoDraw();
    if (GlowMode > 0) DrawLight(Glow, 1.0f, 1.0f, 1.0f, nullptr);
    return 0;
}

void TSprite::DrawImageAt(float px, float py, int scrolled) {
    const TGameImageRef& drawn = DrawnImage();
    if (!drawn || !drawn->image) return; // nothing to draw without an image
    int f = DrawFrame();
    // The shadow gets the same frame as the picture and must come first to lie beneath it.
    DrawShadow(drawn, f, scrolled);
    platform::DrawImage(drawn->image, px, py, f);
}

int TSprite::DrawNormal() {
    DrawImageAt(UseOffset ? x + offx : x, UseOffset ? y + offy : y, 0);
    return 0;
}

int TSprite::DrawRounded() {
    float px = UseOffset ? x + offx : x, py = UseOffset ? y + offy : y;
    // Rounds halves upwards, below zero too: 10.5 becomes 11 and -2.5 becomes -2. The shadow works
    // from the unrounded position.
    DrawImageAt(std::floor(px + 0.5f), std::floor(py + 0.5f), 0);
    return 0;
}

int TSprite::DrawShadow(const TGameImageRef& shadowImage, int shadowFrame, int scrolled) {
    if (!Shadow || !shadowImage || !shadowImage->image) return 0;
    int r, g, b;
    // Without a tint the colour in force is put back after the shadow, so the light colour set by
    // DrawLight still reaches the picture.
    platform::GetColor(r, g, b);
    platform::SetColor(0, 0, 0);
    platform::SetAlpha(ShadowAlpha * Alpha);
    float px = x + ShadowX, py = y + ShadowY;
    if (UseOffset) {
        px += offx;
        py += offy;
    }
    if (scrolled) {
        // Must match the shift DrawWithOffset gives the picture, or the shadow would drift away
        // from it as the game scrolls.
        px -= sprite_cpp::GameScrollX();
        py -= sprite_cpp::GameScrollY();
    }
    platform::DrawImage(shadowImage->image, px, py, shadowFrame);
    if (Color) {
        Color->ApplyNoAlpha();
    } else {
        platform::SetColor(r, g, b);
    }
    platform::SetAlpha(Alpha);
    return 0;
}

// Draws from world coordinates by taking the scroll off. It does not look at visible or
// RoundCoords, so hiding is up to the caller.
int TSprite::DrawWithOffset() {
    ApplyTransform();
    float px = x - sprite_cpp::GameScrollX(), py = y - sprite_cpp::GameScrollY();
    if (UseOffset) {
        px += offx;
        py += offy;
    }
    DrawImageAt(px, py, 1);
    RestoreTransform();
    return 0;
}

int TSprite::DrawLight(float level, float r, float g, float b, const TGameImageRef& lightImage) {
    if (!visible) return 0;
    platform::SetBlend(platform::BLEND_LIGHT);
    float v = level * 255.0f;
    platform::SetColor(TruncToInt(v * r), TruncToInt(v * g), TruncToInt(v * b));
    // The sprite's own alternative image comes back after the pass.
    TGameImageRef own = AlternativeImage;
    // DoDraw picks its picture through DrawnImage, so the light image is lent to AlternativeImage
    // for this pass; null keeps the usual picture.
    if (lightImage) AlternativeImage = lightImage;
    DoDraw();
    AlternativeImage = own;
    platform::SetBlend(platform::BLEND_ALPHA);
    platform::SetColor(255, 255, 255);
    return 1;
}

// ---- the rest -------------------------------------------------------------------------------

int TSprite::Centre() {
    // The handle belongs to the image, so other sprites holding the same image are affected as
    // well.
    if (image) image->MidHandle(1);
    x = float(ScreenWidth / 2);
    y = float(ScreenHeight / 2);
    return 0;
}

int TSprite::CentreX(int atY) {
    if (image) image->MidHandle(1);
    x = float(ScreenWidth / 2);
    y = float(atY);
    return 0;
}

int TSprite::ClearRotation() {
    Rotation = 0.0f;
    return 0;
}

int TSprite::ClearScale() {
    ScaleX = ScaleY = 1.0f;
    return 0;
}

int TSprite::ClearTransformations() {
    ClearScale();
    return ClearRotation();
}

int TSprite::GetSize() {
    // The sizes are copies: without an image the previous ones stay, and a later change in the
    // image needs another call.
    if (!image) return 0;
    w = image->w;
    h = image->h;
    w2 = image->w2;
    h2 = image->h2;
    return 0;
}

// Counts ScaleY but not BaseScaleY, which only drawing applies.
float TSprite::Height() const {
    return float(h) * ScaleY;
}

float TSprite::Width() const {
    return float(w) * ScaleX;
}

int TSprite::Init() {
    return 0;
}

int TSprite::Kill() {
    // The link goes first, so two sprites attached to each other do not kill each other for ever.
    TSpriteRef attached = AttachedSprite.lock();
    AttachedSprite.reset();
    // The local reference keeps the other sprite alive through its own Kill. The link is cut even
    // when KillAttachedSprite is not 1.
    if (attached && KillAttachedSprite == 1) attached->Kill();
    return 0;
}

int TSprite::ScaleOriginalCoords() {
    // Works from ox and oy, which stay unscaled, so repeated calls do not add up: 100 at a base
    // scale of 1.5 gives 150 each time.
    x = ox * BaseScaleX;
    y = oy * BaseScaleY;
    return 0;
}

int TSprite::SetImage(const TGameImageRef& newImage) {
    image = newImage;
    return GetSize();
}

int TSprite::SetName(const std::string& newName) {
    name = platform::Upper(newName);
    return 0;
}

int TSprite::SetPosition(float newX, float newY) {
    x = newX;
    y = newY;
    return 0;
}

int TSprite::SetScaleXY(float sx, float sy) {
    ScaleX = sx;
    // A y scale of 0 means the same as x: (2, 0) sets both to 2.
    ScaleY = sy == 0.0f ? sx : sy;
    return 0;
}

int TSprite::SetShadow(int on, float sx, float sy, float alpha) {
    Shadow = on;
    ShadowX = sx;
    ShadowY = sy;
    ShadowAlpha = alpha;
    return 0;
}

int TSprite::StoreCentreCoords() {
    cx = x;
    cy = y;
    return 0;
}

// Sets the base position that MoveOriginalCoords moves and ScaleOriginalCoords turns back into x
// and y.
int TSprite::StoreOriginalCoords() {
    ox = x;
    oy = y;
    return 0;
}
