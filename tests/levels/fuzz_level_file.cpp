// A libFuzzer target of level files: the game's parser and the checker's rules on the text, as the
// checker runs them on each file of the set (all but the rules on a loaded board, which reads its
// level from a data folder). Whatever the bytes, nothing may throw or break a sanitizer's rule; an
// input that does stops the run, so libFuzzer keeps it.
#include "checker.h"
#include "level_rules.h"
#include "manifest.h"

#include <cstdio>
#include <cstdlib>
#include <exception>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const int panelWidth = assetgen::FindEntry("graphics/panel.png")->width;
    const std::string text(reinterpret_cast<const char*>(data), size);
    // The level the text stands for follows its length, so that inputs meet every level's rules.
    const int level = 1 + int(size % 55);
    try {
        levelcheck::TProblems parse;
        levelcheck::TLevelSource source = levelcheck::ParseLevel(level, text, parse);
        levelcheck::CheckFileRules(source, parse, panelWidth);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "level %d: the checker threw: %s\n", level, error.what());
        std::abort();
    }
    return 0;
}
