#pragma once
// What the registries of models share (the models' facts, their drivers,
// their screens): entries by name, each entered once at the program's start;
// entering one again under the same name replaces it where it stands. An
// entry stays where it is for as long as the program runs, so that what a
// lookup returned stays valid after later entries.
#include <deque>
#include <string>
#include <utility>

namespace zorvex {

template <typename Entry, std::string Entry::*kName>
class Registry {
public:
    // The one registry of such entries in the program.
    static Registry& Instance() {
        static Registry registry;
        return registry;
    }
    void Add(Entry entry) {
        for (Entry& known : entries_)
            if (known.*kName == entry.*kName) {
                known = std::move(entry);
                return;
            }
        entries_.push_back(std::move(entry));
    }
    // The entry of that exact name; nullptr for any other.
    const Entry* Find(const std::string& name) const {
        for (const Entry& entry : entries_)
            if (entry.*kName == name) return &entry;
        return nullptr;
    }
    // In the order they were first entered.
    const std::deque<Entry>& Entries() const { return entries_; }

private:
    std::deque<Entry> entries_;
};

}  // namespace zorvex
