// Structural checks shared by the id set tests: every rule the tree must keep
// after any public operation, reported with the first rule that breaks.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <set>
#include <sstream>
#include <vector>

#include "foundation/IdSet.h"

namespace drafel::test {

// Checks one set through its links and cached ends. It keeps a reference, so the set must outlive
// it. The node count and the fault text are members because the whole recursion shares them.
template <typename Key>
class IdSetChecker {
  public:
    using Set = BasicIdSet<Key>;
    using Node = typename Set::Node;

    explicit IdSetChecker(const Set& set) : set_(set) {}

    // Checks the tree and that it holds exactly `expected`.
    ::testing::AssertionResult holdsExactly(const std::set<Key>& expected) {
        // Links are checked before the iterators are used, since a walk over broken links might
        // never reach end().
        if (auto fault = structureFault(); !fault.empty()) return ::testing::AssertionFailure() << fault;
        std::vector<Key> walked(set_.begin(), set_.end());
        // A std::set is ascending and free of duplicates, so this one comparison finds missing,
        // extra, repeated and misplaced keys.
        if (walked != std::vector<Key>(expected.begin(), expected.end())) {
            return ::testing::AssertionFailure()
                   << "in-order walk gives " << walked.size() << " keys that differ from the "
                   << expected.size() << " expected";
        }
        return ::testing::AssertionSuccess();
    }

  private:
    // Gives an empty string for a sound tree. The empty set is settled first because the later
    // checks dereference the root.
    std::string structureFault() {
        const IdSetLinks* header = set_.header();
        const Node* root = set_.root();
        if (!root) {
            if (set_.size() != 0 || !set_.empty()) return "no root but count is " + std::to_string(set_.size());
            if (header->isBlack()) return "empty set's header is black";
            if (set_.leftmost() != header || set_.rightmost() != header)
                return "empty set's leftmost/rightmost do not point at the header";
            if (set_.begin() != set_.end()) return "empty set's begin() is not end()";
            return {};
        }
        if (root->parent() != header) return "root's parent is not the header";
        if (!root->isBlack()) return "root is red";

        // Cleared for each run: a fault left from an earlier call would make blackHeight return at
        // once.
        nodes_ = 0;
        fault_.str({});
        // The height itself is not needed here; the call matters for the nodes it counts and the
        // fault it records.
        blackHeight(root);
        if (!fault_.str().empty()) return fault_.str();
        if (nodes_ != set_.size())
            return "count is " + std::to_string(set_.size()) + " but tree has " + std::to_string(nodes_) + " nodes";
        if (set_.empty()) return "non-empty tree reports empty()";

        // Both ends are found again from the root, without the cached links they are compared
        // with. In a one-key tree both are the root.
        const Node* smallest = root;
        while (smallest->left()) smallest = smallest->left();
        const Node* largest = root;
        while (largest->right()) largest = largest->right();
        if (set_.leftmost() != smallest) return "leftmost is not the smallest node";
        if (set_.rightmost() != largest) return "rightmost is not the largest node";
        return {};
    }

    // Black nodes on every path from `node` down to a null child; records the
    // first fault met (the recursion is as deep as the tree, which is shallow).
    int blackHeight(const Node* node, const Key* lower = nullptr, const Key* upper = nullptr) {
        // A null child has height 0. After a fault the remaining calls also return 0 without
        // looking further.
        if (!node || !fault_.str().empty()) return 0;
        ++nodes_;
        const Key key = node->key();
        // The bounds are exclusive and null means unbounded, so a duplicate fails too. With 25 as
        // right child of 10, itself left of 20, the parent test 10 < 25 passes but 25 < 20 fails.
        if ((lower && !(*lower < key)) || (upper && !(key < *upper))) {
            fault_ << "key " << key << " out of order";
            return 0;
        }
        for (const Node* child : {node->left(), node->right()}) {
            if (!child) continue;
            if (child->parent() != node) fault_ << "child " << child->key() << " does not link back to " << key;
            if (node->isRed() && child->isRed()) fault_ << "red " << key << " has red child " << child->key();
        }
        // Stops before descending through links just found wrong.
        if (!fault_.str().empty()) return 0;
        // The address of the local key stays valid because both calls finish before this frame
        // ends.
        const int left = blackHeight(node->left(), lower, &key);
        const int right = blackHeight(node->right(), &key, upper);
        if (left != right && fault_.str().empty()) fault_ << "black heights differ below " << key;
        // Red nodes add nothing: a black root over two red leaves gets 0 from each side and
        // returns 1.
        return left + (node->isBlack() ? 1 : 0);
    }

    const Set& set_;
    std::size_t nodes_ = 0;
    std::ostringstream fault_;
};

// Lets a test pass a braced list as the expected keys, with the key type deduced from the set
// alone.
template <typename Key>
::testing::AssertionResult holdsExactly(const BasicIdSet<Key>& set, const std::set<Key>& expected) {
    return IdSetChecker<Key>(set).holdsExactly(expected);
}

}  // namespace drafel::test
