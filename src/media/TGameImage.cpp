/*
 * Loads, measures and draws one platform image, either a single picture or a strip of frames. Load
 * and LoadAnim set the name, fetch the image and share Loaded, which takes the size before placing
 * the handle and may make the textures. A failed load leaves image null, and the measuring, handle
 * and drawing methods then do nothing, so callers detect failure by testing image.
 */
#include "media/TGameImage.h"

#include "framework/cc_files.h"
#include "framework/cc_images.h"
#include "framework/cc_timing.h"
#include "platform/render/draw.h"
#include "platform/system/files.h"
#include "platform/system/text.h"

int TGameImage::AutoPrecache = 0;

// Four bytes per pixel: 100 by 50 with 3 frames is 60000.
int TGameImage::CalcRAM() const {
    if (!image) return 0;
    return platform::ImageWidth(image) * 4 * platform::ImageHeight(image) * platform::CountFrames(image);
}

// The same 100 by 50 picture with 3 frames counts as 128 by 64 here, giving 98304 bytes.
int TGameImage::CalcVRAM() const {
    if (!image) return 0;
    return ccPow2Size(platform::ImageWidth(image)) * 4 * ccPow2Size(platform::ImageHeight(image)) *
           platform::CountFrames(image);
}

// The result is an object even when the file could not be loaded; its image is null then.
TGameImageRef TGameImage::Create(const std::string& file, int flags, int mid) {
    auto created = std::make_shared<TGameImage>();
    created->Load(file, flags, mid);
    return created;
}

// With a cellCount of 1 or less the cell sizes and firstCell are ignored and the whole file
// becomes one frame.
TGameImageRef TGameImage::CreateAuto(const std::string& file, int cellWidth, int cellHeight, int firstCell,
                                     int cellCount, int flags, int mid) {
    auto created = std::make_shared<TGameImage>();
    if (cellCount > 1) {
        created->LoadAnim(file, cellWidth, cellHeight, firstCell, cellCount, flags, mid);
    } else {
        created->Load(file, flags, mid);
    }
    return created;
}

// The handle is set on the image passed in, so mid also affects other holders of that image.
// AutoPrecache is not consulted on this path.
TGameImageRef TGameImage::CreateFromImage(const platform::ImageRef& image, const std::string& name, int mid) {
    auto created = std::make_shared<TGameImage>();
    created->name = name;
    created->image = image;
    created->GetSize();
    created->MidHandle(mid);
    return created;
}

int TGameImage::Draw(float x, float y, int frame, const TShadowRef& shadow) const {
    if (!image) return 0;
    if (shadow) {
        shadow->Apply();
        platform::DrawImage(image, x + shadow->X, y + shadow->Y, frame);
        // The shadow's drawing state has to be undone before the picture itself is drawn on top.
        TShadow::Restore();
    }
    platform::DrawImage(image, x, y, frame);
    return 0;
}

int TGameImage::GetSize() {
    if (!image) return 0;
    w = platform::ImageWidth(image);
    h = platform::ImageHeight(image);
    w2 = float(w / 2);
    h2 = float(h / 2);
    return 0;
}

int TGameImage::Load(const std::string& file, int flags, int mid) {
    name = platform::Upper(platform::StripAll(file));
    image = ccLoadBitmap(file, flags);
    return Loaded(mid);
}

int TGameImage::LoadAnim(const std::string& file, int cellWidth, int cellHeight, int firstCell, int cellCount,
                         int flags, int mid) {
    name = platform::Upper(platform::StripAll(file));
    image = ccLoadAnimBitmap(file, cellWidth, cellHeight, firstCell, cellCount, flags);
    return Loaded(mid);
}

int TGameImage::Loaded(int mid) {
    GetSize();
    MidHandle(mid);
    if (AutoPrecache) Precache();
    return 0;
}

// Without an image midhandled keeps its old value, so the flag changes only together with a real
// handle.
int TGameImage::MidHandle(int on) {
    if (!image) return 0;
    if (on) {
        platform::MidHandleImage(image);
        midhandled = 1;
    } else {
        platform::SetImageHandle(image, 0, 0);
        midhandled = 0;
    }
    return 0;
}

int TGameImage::Precache() const {
    if (image) ccCreateFrames(image);
    return 0;
}
