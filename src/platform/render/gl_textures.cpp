// The renderer's textures: the frames of an image uploaded into one sheet, with their borders,
// bled edges, mipmaps and opaque rows.
#include "platform/render/GLRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <cstring>

namespace platform {
namespace {
namespace gl_textures_cpp {

uint64_t uploads = 0; // textures filled with pixels so far

// Filtered sprites sample their transparent neighbours: give those texels the colour of the
// nearest opaque ones so edges show no dark fringe.
void BleedTransparentTexels(TPixmap& p) {
    std::vector<uint8_t> src = p.pixels;
    for (int pass = 0; pass < 2; ++pass) {
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                uint8_t* px = p.At(x, y);
                if (px[3] != 0) continue;
                int r = 0, g = 0, b = 0, n = 0;
                for (int dy = -1; dy <= 1; ++dy)
                    for (int dx = -1; dx <= 1; ++dx) {
                        int nx = x + dx, ny = y + dy;
                        if (nx < 0 || ny < 0 || nx >= p.width || ny >= p.height) continue;
                        const uint8_t* q = &src[size_t(ny) * p.pitch + size_t(nx) * 4];
                        if (q[3] == 0 && !(q[0] | q[1] | q[2])) continue;
                        if (q[3] == 0 && pass == 0) continue;
                        r += q[0];
                        g += q[1];
                        b += q[2];
                        ++n;
                    }
                if (n) {
                    px[0] = uint8_t(r / n);
                    px[1] = uint8_t(g / n);
                    px[2] = uint8_t(b / n);
                }
            }
        src = p.pixels;
    }
}

// Copies a frame into its cell of the texture image, with its edge pixels repeated one pixel out.
void PlaceFrame(TPixmap& sheet, const TPixmap& frame, int x0, int y0) {
    for (int y = -1; y <= frame.height; ++y) {
        int sy = std::clamp(y, 0, frame.height - 1);
        std::memcpy(sheet.At(x0, y0 + y), frame.At(0, sy), size_t(frame.width) * 4);
        std::memcpy(sheet.At(x0 - 1, y0 + y), frame.At(0, sy), 4);
        std::memcpy(sheet.At(x0 + frame.width, y0 + y), frame.At(frame.width - 1, sy), 4);
    }
}

// Uploads a lone frame into a texture of its size plus a one-pixel border that repeats its edge
// pixels: the same texels PlaceFrame would lay out, without a copy of the picture in between.
void UploadLoneFrame(const TPixmap& frame) {
    int w = frame.width, h = frame.height;
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w + 2, h + 2, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, w);
    auto put = [](int x, int y, int width, int height, const uint8_t* from) {
        glTexSubImage2D(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, from);
    };
    put(1, 1, w, h, frame.At(0, 0));
    put(1, 0, w, 1, frame.At(0, 0));
    put(1, h + 1, w, 1, frame.At(0, h - 1));
    put(0, 1, 1, h, frame.At(0, 0));
    put(w + 1, 1, 1, h, frame.At(w - 1, 0));
    put(0, 0, 1, 1, frame.At(0, 0));
    put(w + 1, 0, 1, 1, frame.At(w - 1, 0));
    put(0, h + 1, 1, 1, frame.At(0, h - 1));
    put(w + 1, h + 1, 1, 1, frame.At(w - 1, h - 1));
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
}

// The next smaller mipmap level: each texel the average of the 2 x 2 texels above it (an odd
// last row or column joins the one before it).
TPixmap HalfSize(const TPixmap& src) {
    TPixmap dst(std::max(1, src.width / 2), std::max(1, src.height / 2), true);
    for (int y = 0; y < dst.height; ++y) {
        int y0 = std::min(2 * y, src.height - 1), y1 = std::min(2 * y + 1, src.height - 1);
        for (int x = 0; x < dst.width; ++x) {
            int x0 = std::min(2 * x, src.width - 1), x1 = std::min(2 * x + 1, src.width - 1);
            const uint8_t *a = src.At(x0, y0), *b = src.At(x1, y0), *c = src.At(x0, y1), *d = src.At(x1, y1);
            uint8_t* out = dst.At(x, y);
            for (int i = 0; i < 4; ++i)
                out[i] = uint8_t((a[i] + b[i] + c[i] + d[i] + 2) / 4);
        }
    }
    return dst;
}

// Uploads every mipmap level below the bound texture's base level, made here rather than by
// glGenerateMipmap: Mesa's software renderer builds that through internal shaders that its
// shader cache never keeps, so they would be compiled anew at every start.
void UploadMipmaps(const TPixmap& base) {
    int level = 0;
    TPixmap current = HalfSize(base);
    for (;;) {
        ++level;
        glTexImage2D(GL_TEXTURE_2D, level, GL_RGBA8, current.width, current.height, 0, GL_RGBA,
                     GL_UNSIGNED_BYTE, current.pixels.data());
        if (current.width == 1 && current.height == 1) break;
        current = HalfSize(current);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, level);
}

TTexture::Rows OpaqueRows(const TPixmap& frame) {
    TTexture::Rows best, run;
    for (int y = 0; y < frame.height; ++y) {
        const uint8_t* row = frame.pixels.data() + size_t(y) * size_t(frame.width) * 4;
        bool opaque = true;
        for (int x = 0; x < frame.width && opaque; ++x)
            opaque = row[x * 4 + 3] == 255;
        if (!opaque) {
            run = {y + 1, y + 1};
            continue;
        }
        run.bottom = y + 1;
        if (run.bottom - run.top > best.bottom - best.top) best = run;
    }
    return best;
}

// The smallest box of the frame's texels that holds every one with any alpha; empty when none has.
TBox InkBox(const TPixmap& frame) {
    TBox ink{frame.width, frame.height, 0, 0};
    for (int y = 0; y < frame.height; ++y)
        for (int x = 0; x < frame.width; ++x)
            if (frame.At(x, y)[3] != 0)
                ink = TBox{std::min(ink.x0, x), std::min(ink.y0, y), std::max(ink.x1, x + 1),
                           std::max(ink.y1, y + 1)};
    return ink.Empty() ? TBox{} : ink;
}

} // namespace gl_textures_cpp
} // namespace

TTexture::~TTexture() {
    // Without its renderer the context goes with the run, and the name with it.
    const std::shared_ptr<TGLBoundState> bound = boundBy.lock();
    if (!id || !bound) return;
    glDeleteTextures(1, &id);
    // Its name may be bound, and is handed to the next texture made.
    bound->known = false;
}

TTexture* TGLRenderer::Texture(TImage& image) {
    int count = (int)image.frames.size();
    if (count == 0 || image.width <= 0 || image.height <= 0) return nullptr;
    auto& texture = image.texture;
    if (texture && (int)texture->versions.size() == count && texture->frameW == image.width &&
        texture->frameH == image.height) {
        bool upToDate = true;
        for (int f = 0; f < count && upToDate; ++f)
            upToDate = texture->versions[f] == image.frames[f]->version;
        if (upToDate) return texture.get();
    }
    Flush();
    // A recorded draw still to be drawn shows the pixels it was given: it keeps the old texture
    // and the image takes a new one.
    if (!texture || texture.use_count() > 1) {
        texture = std::make_shared<TTexture>();
        texture->boundBy = glState;
        glGenTextures(1, &texture->id);
    }
    TTexture& t = *texture;
    t.serial = ++gl_textures_cpp::uploads;
    t.frameW = image.width;
    t.frameH = image.height;
    t.columns = std::clamp(4096 / (image.width + 2), 1, count);
    int rows = (count + t.columns - 1) / t.columns;
    t.width = t.columns * (image.width + 2);
    t.height = rows * (image.height + 2);
    t.versions.assign(count, 0);
    t.opaque.assign(count, false);
    t.opaqueRows.assign(count, {});
    t.ink.assign(count, TBox{0, 0, image.width, image.height});
    bool allOpaque = true;
    for (int f = 0; f < count; ++f) {
        const TPixmap& frame = ResidentFrame(image, f);
        t.versions[f] = frame.version;
        // A frame of another size leaves its cell transparent.
        if (frame.width == image.width && frame.height == image.height) {
            t.opaqueRows[f] = gl_textures_cpp::OpaqueRows(frame);
            t.ink[f] = gl_textures_cpp::InkBox(frame);
        }
        t.opaque[f] = t.opaqueRows[f].top == 0 && t.opaqueRows[f].bottom == image.height;
        allOpaque = allOpaque && t.opaque[f];
    }
    bool filtered = image.flags & IMAGE_FILTERED;
    bool mipmapped = image.flags & IMAGE_MIPMAPPED;
    t.filtered = filtered;
    t.mipmapped = mipmapped;
    // Only what a filter could blend with a transparent neighbour needs the bleed; the padding
    // between cells repeats each frame's edge, so a sheet of opaque frames has no such texel.
    bool bleed = filtered && !allOpaque;
    ForgetGLState();
    glBindTexture(GL_TEXTURE_2D, t.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (count == 1 && !bleed && !mipmapped && image.frames[0]->width == image.width &&
        image.frames[0]->height == image.height) {
        gl_textures_cpp::UploadLoneFrame(*image.frames[0]);
    } else {
        TPixmap sheet(t.width, t.height, true);
        for (int f = 0; f < count; ++f) {
            const TPixmap& frame = *image.frames[f];
            if (frame.width == image.width && frame.height == image.height)
                gl_textures_cpp::PlaceFrame(sheet, frame, t.FrameX(f), t.FrameY(f));
        }
        if (bleed) gl_textures_cpp::BleedTransparentTexels(sheet);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, t.width, t.height, 0, GL_RGBA, GL_UNSIGNED_BYTE,
                     sheet.pixels.data());
        if (mipmapped) gl_textures_cpp::UploadMipmaps(sheet);
    }
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    if (mipmapped) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        filtered ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST);
    } else {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filtered ? GL_LINEAR : GL_NEAREST);
    }
    ReleaseFramePixels(image); // the texture holds them now
    return texture.get();
}

} // namespace platform
