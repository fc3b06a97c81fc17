#include "foundation/IdSet.h"

namespace drafel {

IdSetTree::IdSetTree(IdSetTree&& other) noexcept {
    resetToEmpty();
    *this = std::move(other);
}

IdSetTree& IdSetTree::operator=(IdSetTree&& other) noexcept {
    if (this == &other) return *this;
    clear();
    if (other.empty()) return *this;
    // The root points back at its header and an edge node's parent may be the
    // header too, so the links that name the old header must be moved over.
    IdSetLinks* root = parentOf(&other.header_);
    setRoot(root);
    setParent(root, &header_);
    header_.left_ = other.header_.left_;
    header_.right_ = other.header_.right_;
    count_ = other.count_;
    other.resetToEmpty();
    return *this;
}

void IdSetTree::resetToEmpty() noexcept {
    header_.parentLink_ = 0;  // no root, header red
    header_.left_ = &header_;
    header_.right_ = &header_;
    count_ = 0;
}

IdSetLinks* IdSetTree::parentOf(const IdSetLinks* node) noexcept {
    return reinterpret_cast<IdSetLinks*>(node->parentLink_ & ~IdSetLinks::kBlackBit);
}

void IdSetTree::setParent(IdSetLinks* node, IdSetLinks* parent) noexcept {
    node->parentLink_ = reinterpret_cast<std::uintptr_t>(parent) | (node->parentLink_ & IdSetLinks::kBlackBit);
}

void IdSetTree::setBlack(IdSetLinks* node) noexcept { node->parentLink_ |= IdSetLinks::kBlackBit; }

void IdSetTree::setRed(IdSetLinks* node) noexcept { node->parentLink_ &= ~IdSetLinks::kBlackBit; }

void IdSetTree::setRoot(IdSetLinks* root) noexcept { setParent(&header_, root); }

void IdSetTree::replaceChild(IdSetLinks* parent, IdSetLinks* oldChild, IdSetLinks* newChild) noexcept {
    // The header's left and right are the leftmost and rightmost nodes, not
    // children, so a root change goes to its parent link instead.
    if (parent == &header_) {
        setRoot(newChild);
    } else if (parent->left_ == oldChild) {
        parent->left_ = newChild;
    } else {
        parent->right_ = newChild;
    }
}

void IdSetTree::rotateLeft(IdSetLinks* node) noexcept {
    IdSetLinks* pivot = node->right_;
    node->right_ = pivot->left_;
    if (pivot->left_) setParent(pivot->left_, node);
    IdSetLinks* parent = parentOf(node);
    setParent(pivot, parent);
    replaceChild(parent, node, pivot);
    pivot->left_ = node;
    setParent(node, pivot);
}

void IdSetTree::rotateRight(IdSetLinks* node) noexcept {
    IdSetLinks* pivot = node->left_;
    node->left_ = pivot->right_;
    if (pivot->right_) setParent(pivot->right_, node);
    IdSetLinks* parent = parentOf(node);
    setParent(pivot, parent);
    replaceChild(parent, node, pivot);
    pivot->right_ = node;
    setParent(node, pivot);
}

void IdSetTree::link(IdSetLinks* node, const IdSetLinks* constParent, bool asLeftChild) noexcept {
    // Every link belongs to this tree, which the caller may modify.
    IdSetLinks* parent = const_cast<IdSetLinks*>(constParent);
    node->left_ = nullptr;
    node->right_ = nullptr;
    node->parentLink_ = 0;
    setParent(node, parent);
    if (parent == &header_) {
        setRoot(node);
        header_.left_ = node;
        header_.right_ = node;
    } else if (asLeftChild) {
        parent->left_ = node;
        if (header_.left_ == parent) header_.left_ = node;
    } else {
        parent->right_ = node;
        if (header_.right_ == parent) header_.right_ = node;
    }
    rebalanceAfterInsert(node);
    ++count_;
}

void IdSetTree::rebalanceAfterInsert(IdSetLinks* x) noexcept {
    setRed(x);
    for (;;) {
        IdSetLinks* p = parentOf(x);
        if (p == &header_ || p->isBlack()) break;
        IdSetLinks* g = parentOf(p);
        if (g == &header_) break;
        setRed(g);
        const bool parentIsLeft = g->left_ == p;
        IdSetLinks* uncle = parentIsLeft ? g->right_ : g->left_;
        if (!isBlackOrNull(uncle)) {
            // Red uncle: push the blackness down from g and look again higher up.
            setBlack(uncle);
            setBlack(p);
            x = g;
            continue;
        }
        // Black uncle: one or two rotations make the red pair a black node with
        // two red children, which ends the repair.
        if (parentIsLeft) {
            if (x == p->right_) rotateLeft(p);
            IdSetLinks* c = g->left_;
            rotateRight(g);
            setBlack(c);
        } else {
            if (x == p->left_) rotateRight(p);
            IdSetLinks* c = g->right_;
            rotateLeft(g);
            setBlack(c);
        }
        break;
    }
    setBlack(parentOf(&header_));
}

void IdSetTree::clear() noexcept {
    // Rotating every left child up turns the tree into a right-leaning chain that
    // can be freed front to back with neither recursion nor a stack. Parent links
    // are left stale: every node is about to go.
    IdSetLinks* n = parentOf(&header_);
    while (n) {
        if (IdSetLinks* l = n->left_) {
            n->left_ = l->right_;
            l->right_ = n;
            n = l;
        } else {
            IdSetLinks* next = n->right_;
            memra_delete(n);
            n = next;
        }
    }
    resetToEmpty();
}

const IdSetLinks* IdSetTree::successor(const IdSetLinks* node, const IdSetLinks* header) noexcept {
    if (const IdSetLinks* n = node->right_) {
        while (n->left_) n = n->left_;
        return n;
    }
    // Climb until arriving from a left child; climbing out of the root ends at
    // the header, which is end().
    const IdSetLinks* p = node->parent();
    while (p != header && node == p->right_) {
        node = p;
        p = p->parent();
    }
    return p;
}

}  // namespace drafel
