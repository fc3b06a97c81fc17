// drafel::IdSet / drafel::SignedIdSet: ordered sets of 32-bit item ids, used to
// collect ids without duplicates and walk them in order.
//
// The set is a red-black tree with a fixed memory shape, because other code walks
// the links directly:
//   set:    count (uint32), then the header links
//   header: parent link = root (plus the header's own colour bit), left = leftmost
//           node, right = rightmost node; an empty set points both at the header
//   node:   parent link, left child, right child, key
// A parent link is the parent's address with the colour in bit 0 (1 black, 0 red),
// which is why nodes must be at least 4-aligned. The root's parent is the header.
// Nodes come one by one from memra_new and go back through memra_delete.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <new>
#include <type_traits>
#include <utility>

#include "memra/memra.h"

namespace drafel {

// The three links shared by every node and by the set's header.
class IdSetLinks {
  public:
    IdSetLinks() noexcept = default;
    IdSetLinks(const IdSetLinks&) = delete;
    IdSetLinks& operator=(const IdSetLinks&) = delete;

    // The parent (the header for the root), without the colour bit.
    const IdSetLinks* parent() const noexcept {
        return reinterpret_cast<const IdSetLinks*>(parentLink_ & ~kBlackBit);
    }
    bool isBlack() const noexcept { return (parentLink_ & kBlackBit) != 0; }
    bool isRed() const noexcept { return !isBlack(); }
    // Children of a node; in the header these are the leftmost and rightmost nodes.
    const IdSetLinks* leftLink() const noexcept { return left_; }
    const IdSetLinks* rightLink() const noexcept { return right_; }

  private:
    friend class IdSetTree;
    static constexpr std::uintptr_t kBlackBit = 1;

    std::uintptr_t parentLink_ = 0;
    IdSetLinks* left_ = nullptr;
    IdSetLinks* right_ = nullptr;
};

// The colour bit lives in the low bit of a link, so every link target needs it free.
static_assert(alignof(IdSetLinks) >= 4, "links must leave the low address bits free");

// A tree node: the links followed by the key.
template <typename Key>
class IdSetNode : public IdSetLinks {
  public:
    explicit IdSetNode(Key key) noexcept : key_(key) {}

    const Key& key() const noexcept { return key_; }
    // A node's children are always nodes (or null), never the header.
    const IdSetNode* left() const noexcept { return static_cast<const IdSetNode*>(leftLink()); }
    const IdSetNode* right() const noexcept { return static_cast<const IdSetNode*>(rightLink()); }

  private:
    Key key_;
};

// The key-independent part of the tree: the count, the header, linking a new node
// in and keeping the tree balanced, and freeing all nodes.
class IdSetTree {
  public:
    IdSetTree() noexcept { resetToEmpty(); }
    IdSetTree(IdSetTree&& other) noexcept;
    IdSetTree& operator=(IdSetTree&& other) noexcept;
    IdSetTree(const IdSetTree&) = delete;
    IdSetTree& operator=(const IdSetTree&) = delete;
    ~IdSetTree() { clear(); }

    std::uint32_t size() const noexcept { return count_; }
    bool empty() const noexcept { return count_ == 0; }
    const IdSetLinks* header() const noexcept { return &header_; }
    // Null when the set is empty.
    const IdSetLinks* rootLinks() const noexcept { return header_.parent(); }
    const IdSetLinks* leftmost() const noexcept { return header_.left_; }
    const IdSetLinks* rightmost() const noexcept { return header_.right_; }

    // Hooks `node` (children already null) under `parent` (the header for the first
    // node) on the given side, rebalances and counts it.
    void link(IdSetLinks* node, const IdSetLinks* parent, bool asLeftChild) noexcept;
    // Frees every node in linear time and constant extra memory.
    void clear() noexcept;

    // In-order successor of a node; the header after the largest node.
    static const IdSetLinks* successor(const IdSetLinks* node, const IdSetLinks* header) noexcept;

  private:
    static IdSetLinks* parentOf(const IdSetLinks* node) noexcept;
    static void setParent(IdSetLinks* node, IdSetLinks* parent) noexcept;  // keeps colour
    static void setBlack(IdSetLinks* node) noexcept;
    static void setRed(IdSetLinks* node) noexcept;
    static bool isBlackOrNull(const IdSetLinks* node) noexcept { return !node || node->isBlack(); }

    void resetToEmpty() noexcept;
    void setRoot(IdSetLinks* root) noexcept;  // keeps the header's colour
    void replaceChild(IdSetLinks* parent, IdSetLinks* oldChild, IdSetLinks* newChild) noexcept;
    void rotateLeft(IdSetLinks* node) noexcept;
    void rotateRight(IdSetLinks* node) noexcept;
    void rebalanceAfterInsert(IdSetLinks* x) noexcept;

    std::uint32_t count_ = 0;
    IdSetLinks header_;
};

// The ordered set on one key type; keys compare with the type's own ordering, so
// unsigned ids put 0xFFFFFFFF last and signed ids put -1 before 0.
template <typename Key>
class BasicIdSet {
    static_assert(std::is_integral_v<Key> && sizeof(Key) == 4, "ids are 32-bit integers");

  public:
    using key_type = Key;
    using value_type = Key;
    using size_type = std::uint32_t;
    using Node = IdSetNode<Key>;

    class const_iterator {
      public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = Key;
        using difference_type = std::ptrdiff_t;
        using pointer = const Key*;
        using reference = const Key&;

        const_iterator() noexcept = default;

        reference operator*() const noexcept { return node()->key(); }
        pointer operator->() const noexcept { return &node()->key(); }
        const Node* node() const noexcept { return static_cast<const Node*>(position_); }

        const_iterator& operator++() noexcept {
            position_ = IdSetTree::successor(position_, header_);
            return *this;
        }
        const_iterator operator++(int) noexcept {
            const_iterator before = *this;
            ++*this;
            return before;
        }
        friend bool operator==(const const_iterator& a, const const_iterator& b) noexcept {
            return a.position_ == b.position_;
        }

      private:
        friend class BasicIdSet;
        const_iterator(const IdSetLinks* position, const IdSetLinks* header) noexcept
            : position_(position), header_(header) {}

        const IdSetLinks* position_ = nullptr;
        const IdSetLinks* header_ = nullptr;
    };
    using iterator = const_iterator;

    BasicIdSet() noexcept = default;
    BasicIdSet(BasicIdSet&&) noexcept = default;
    BasicIdSet& operator=(BasicIdSet&&) noexcept = default;

    size_type size() const noexcept { return tree_.size(); }
    bool empty() const noexcept { return tree_.empty(); }

    // Adds `key` unless present: {new node, true} or {the existing node, false}.
    // Throws std::bad_alloc (leaving the set unchanged) when no node can be made.
    std::pair<const Node*, bool> insert(Key key);
    void clear() noexcept { tree_.clear(); }

    // The node holding `key`, or null.
    const Node* find(Key key) const noexcept;
    bool contains(Key key) const noexcept { return find(key) != nullptr; }

    const_iterator begin() const noexcept { return {tree_.leftmost(), tree_.header()}; }
    const_iterator end() const noexcept { return {tree_.header(), tree_.header()}; }

    // Read access to the structure for code that walks the links itself.
    const Node* root() const noexcept { return static_cast<const Node*>(tree_.rootLinks()); }
    const IdSetLinks* header() const noexcept { return tree_.header(); }
    // Both are the header when the set is empty.
    const IdSetLinks* leftmost() const noexcept { return tree_.leftmost(); }
    const IdSetLinks* rightmost() const noexcept { return tree_.rightmost(); }
    static bool isBlack(const IdSetLinks* node) noexcept { return node->isBlack(); }

  private:
    IdSetTree tree_;
};

template <typename Key>
std::pair<const typename BasicIdSet<Key>::Node*, bool> BasicIdSet<Key>::insert(Key key) {
    // Descend to a null child, remembering the last node not greater than `key`:
    // if any node equals `key`, it is that one.
    const IdSetLinks* parent = tree_.header();
    const Node* candidate = nullptr;
    bool asLeftChild = true;
    for (const Node* n = root(); n;) {
        parent = n;
        asLeftChild = key < n->key();
        if (asLeftChild) {
            n = n->left();
        } else {
            candidate = n;
            n = n->right();
        }
    }
    if (candidate && !(candidate->key() < key)) return {candidate, false};

    Node* node = ::new (memra_new(sizeof(Node))) Node(key);
    tree_.link(node, parent, asLeftChild);
    return {node, true};
}

template <typename Key>
const typename BasicIdSet<Key>::Node* BasicIdSet<Key>::find(Key key) const noexcept {
    const Node* n = root();
    while (n) {
        if (key < n->key()) {
            n = n->left();
        } else if (n->key() < key) {
            n = n->right();
        } else {
            return n;
        }
    }
    return nullptr;
}

using IdSet = BasicIdSet<std::uint32_t>;
using SignedIdSet = BasicIdSet<std::int32_t>;

}  // namespace drafel
