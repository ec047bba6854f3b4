/*
 * Loads sound effects from files into a map keyed by name, and hands them out again by that name.
 */
#include "media/TSoundBank.h"

#include "framework/cc_files.h"
#include "platform/system/text.h"

TSoundBankRef sounds;

int TSoundBank::SetPath(const std::string& folder) {
    Path = ccAddSlash(folder);
    return 0;
}

// A failed load also returns 0, and it leaves an older sound under the same key in place.
int TSoundBank::Load(const std::string& file, float pitch, float volume, const std::string& key, int flags) {
    auto loaded = std::make_shared<TGameSound>();
    loaded->Load(BankFile(Path, file, Ext), flags);
    if (!loaded->sound) return 0; // the loader reported it; nothing half-made enters the bank
    loaded->pitch = pitch;
    loaded->volume = volume;
    if (!key.empty()) loaded->name = platform::Upper(key);
    Insert(loaded->name, loaded);
    return 0;
}

TGameSoundRef TSoundBank::Find(const std::string& name) const {
    return FindInBank(*this, name, "Sound", "was not found in the SoundBank");
}
