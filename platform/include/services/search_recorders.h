// Receivers of find and replace as the stand-in's callers hand them in: each records
// the tree of entries it is given, with the full description and location of every
// entry (the parts of the entries open around it joined, outermost first), so that a
// test or a session log reads what an object reported.
#pragma once

#include <cstdint>
#include <vector>

#include "com/object.h"
#include "process/process.h"
#include "services/search_sinks.h"

namespace platform {

// One entry of a recorded tree, in the order the entries were opened.
template <class Item>
struct RecordedEntry {
    int depth = 0;  // 0 for an entry opened at the top
    orsa::BasicString description;
    orsa::BasicString location;
    orsa::BasicString fullDescription;
    orsa::BasicString fullLocation;
    std::vector<Item> items;
};

// The entries opened and closed; an item or a close outside every entry is counted
// as a stray call and otherwise dropped.
template <class Item>
class EntryTree {
  public:
    const std::vector<RecordedEntry<Item>>& entries() const { return entries_; }
    // Entries still open, and calls that had no open entry to go to.
    std::size_t openCount() const { return open_.size(); }
    std::size_t strayCalls() const { return strays_; }

  protected:
    void open(const orsa::BasicString& description, const orsa::BasicString& location) {
        RecordedEntry<Item> entry;
        entry.depth = static_cast<int>(open_.size());
        entry.description = description;
        entry.location = location;
        if (!open_.empty()) {
            entry.fullDescription = entries_[open_.back()].fullDescription;
            entry.fullLocation = entries_[open_.back()].fullLocation;
        }
        entry.fullDescription.append(description);
        entry.fullLocation.append(location);
        open_.push_back(entries_.size());
        entries_.push_back(std::move(entry));
    }
    void close() {
        if (open_.empty()) ++strays_;
        else open_.pop_back();
    }
    void add(Item item) {
        if (open_.empty()) ++strays_;
        else entries_[open_.back()].items.push_back(std::move(item));
    }

  private:
    std::vector<RecordedEntry<Item>> entries_;
    std::vector<std::size_t> open_;
    std::size_t strays_ = 0;
};

struct RecordedMatch {
    orsa::BasicString text;
    orsa::BasicString key;
    std::int32_t count = 0;
};

class TIKO_API SearchResultTree : public com::ComObjectRoot, public ISearchResultSink, public EntryTree<RecordedMatch> {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void addMatch(const orsa::BasicString& text, const orsa::BasicString& key, std::int32_t count) override {
        add({text, key, count});
    }
    void beginEntry(const orsa::BasicString& description, const orsa::BasicString& location) override {
        open(description, location);
    }
    void endEntry() override { close(); }
    // Every match with the full location of its entry and its key, in order.
    std::vector<orsa::BasicString> matchLocations() const;
};

struct RecordedText {
    orsa::BasicString location;
    tavo::LocalWString text;
};

class TIKO_API LocalTextTree : public com::ComObjectRoot, public ILocalTextSink, public EntryTree<RecordedText> {
  public:
    static const com::InterfaceEntry* interfaceMap();
    void addText(const orsa::BasicString& location, const tavo::LocalWString& text) override {
        add({location, text});
    }
    void beginEntry(const orsa::BasicString& description, const orsa::BasicString& location) override {
        open(description, location);
    }
    void endEntry() override { close(); }
    // Every text with the full location of its entry joined to its own, in order.
    std::vector<orsa::BasicString> textLocations() const;
};

}  // namespace platform
