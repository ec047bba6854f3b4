/*
 * Resolves names of generated files against one output folder, writes bytes there, and can hold
 * finished pictures in memory for later use. The folder and the switch for keeping pictures are
 * plain shared state, to be set before other threads work here; the mutex guards only the list.
 */
#include "output.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <stdexcept>

namespace assetgen {
namespace {
namespace output_cpp {
std::string outputDir;
bool keepPictures = false;
std::mutex keptMutex;
std::vector<KeptPicture> kept;
} // namespace output_cpp
} // namespace

void SetOutputDir(const std::string& dir) {
    output_cpp::outputDir = dir;
}

std::string OutputPath(const std::string& relative) {
    std::filesystem::path full = std::filesystem::path(output_cpp::outputDir) / relative;
    std::filesystem::create_directories(full.parent_path());
    return full.string();
}

void WriteFileBytes(const std::string& relative, const std::vector<unsigned char>& bytes) {
    std::string path = OutputPath(relative);
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), (std::streamsize)bytes.size());
    if (!out) throw std::runtime_error("cannot write " + path);
}

void KeepPicturesForSheet(bool on) {
    output_cpp::keepPictures = on;
}

// The list takes its own reference, so the caller still releases its own. Pixels are shared, not
// copied, so the surface must not be drawn on afterwards.
void KeepPicture(const std::string& relative, cairo_surface_t* surface) {
    if (!output_cpp::keepPictures) return;
    std::lock_guard<std::mutex> lock(output_cpp::keptMutex);
    output_cpp::kept.push_back({relative, cairo_surface_reference(surface)});
}

// Moves the list out and leaves it empty; the caller now has to destroy each surface.
std::vector<KeptPicture> TakeKeptPictures() {
    std::lock_guard<std::mutex> lock(output_cpp::keptMutex);
    return std::move(output_cpp::kept);
}

} // namespace assetgen
