/*
 * Builds lists of shared named integers, by hand or from a text file, and looks entries up by
 * walking the list from its start. A new list is empty until its file is read, and each line read
 * goes through the same append path as a value added by hand.
 */
#include "framework/TValueList.h"

#include "framework/cc_files.h"
#include "framework/cc_ini.h"
#include "platform/system/system.h"
#include "platform/system/text.h"

TValueRef TValue::Create(const std::string& name, int value) {
    auto v = std::make_shared<TValue>();
    v->name = name;
    v->value = value;
    return v;
}

int TValue::PrintValue() const {
    platform::Print(name + "=" + std::to_string(value));
    return 0;
}

TValueListRef TValueList::Create(const std::string& path) {
    auto list = std::make_shared<TValueList>();
    list->Read(path);
    return list;
}

int TValueList::AddTValue(const TValueRef& v) {
    AddLast(v);
    return 0;
}

TValueRef TValueList::AddValue(const std::string& name, int value) {
    TValueRef v = TValue::Create(name, value);
    AddTValue(v);
    return v;
}

// Null entries are stepped over without being counted: in a list of A, null, B, index 1 gives B.
// An index past the last entry gives nullptr.
TValueRef TValueList::GetValueByIndex(int i) const {
    for (const auto& v : *this)
        if (v && i-- == 0) return v;
    return nullptr;
}

// With duplicate names the entry added first wins.
TValueRef TValueList::GetValueByName(const std::string& name) const {
    for (const auto& v : *this)
        if (v && v->name == name) return v;
    return nullptr;
}

int TValueList::PrintList() const {
    for (const auto& v : *this)
        if (v) v->PrintValue();
    return 0;
}

// Appends to what the list already holds, so reading a second file keeps the values of the first.
int TValueList::Read(const std::string& path) {
    platform::StreamRef file = ccLoadFile(path);
    if (!file) return 0;
    while (!file->Eof()) {
        std::string line = file->ReadLine();
        AddValue(ccIniFirstString(line), platform::ToInt(ccIniLastString(line)));
    }
    file->Close();
    return 0;
}
