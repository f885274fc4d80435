/*
 * Presents a vector of node pointers as a read-only sequence of nodes, so callers can index it or
 * use a range-for without seeing the pointers. The list does not own its nodes, and only XMLStore,
 * as a friend, can add to it.
 */
#pragma once
// The child elements of one name under one XMLNode, in document order: an array list read by
// index or in order. The nodes themselves live in their document's storage.

#include <cstddef>
#include <iterator>
#include <vector>

namespace data {

// Declarations are enough because only pointers and references are used here; XMLNode.h includes
// this header, so including it back would make a cycle.
class XMLNode;
class XMLStore;

class XMLNodeList {
 public:
  // Points at a slot of the pointer array, not at a node, so dereferencing goes through two
  // pointers. Appending to the list may reallocate that array and leave existing iterators
  // dangling.
  class const_iterator {
   public:
    using iterator_category = std::random_access_iterator_tag;
    using value_type = XMLNode;
    using difference_type = std::ptrdiff_t;
    using pointer = const XMLNode*;
    using reference = const XMLNode&;

    const_iterator() = default;
    reference operator*() const { return **at_; }
    pointer operator->() const { return *at_; }
    reference operator[](difference_type n) const { return *at_[n]; }
    const_iterator& operator++() {
      ++at_;
      return *this;
    }
    const_iterator operator++(int) {
      const_iterator old = *this;
      ++at_;
      return old;
    }
    const_iterator& operator--() {
      --at_;
      return *this;
    }
    const_iterator operator--(int) {
      const_iterator old = *this;
      --at_;
      return old;
    }
    const_iterator& operator+=(difference_type n) {
      at_ += n;
      return *this;
    }
    const_iterator& operator-=(difference_type n) {
      at_ -= n;
      return *this;
    }
    friend const_iterator operator+(const_iterator i, difference_type n) { return i += n; }
    friend const_iterator operator+(difference_type n, const_iterator i) { return i += n; }
    friend const_iterator operator-(const_iterator i, difference_type n) { return i -= n; }
    friend difference_type operator-(const_iterator a, const_iterator b) { return a.at_ - b.at_; }
    // Compares slot addresses, so ordering and difference mean something only between iterators of
    // the same list.
    friend auto operator<=>(const const_iterator&, const const_iterator&) = default;

   private:
    friend class XMLNodeList;
    explicit const_iterator(XMLNode* const* at) : at_(at) {}
    XMLNode* const* at_ = nullptr;
  };

  std::size_t size() const { return nodes_.size(); }
  bool empty() const { return nodes_.empty(); }
  // Unchecked, as for any array list: i must be below size().
  const XMLNode& operator[](std::size_t i) const { return *nodes_[i]; }
  // front and back require a list that is not empty.
  const XMLNode& front() const { return *nodes_.front(); }
  const XMLNode& back() const { return *nodes_.back(); }
  // In an empty list begin equals end, so a loop over it does not run.
  const_iterator begin() const { return const_iterator(nodes_.data()); }
  const_iterator end() const { return const_iterator(nodes_.data() + nodes_.size()); }

 private:
  friend class XMLStore;
  std::vector<XMLNode*> nodes_;
};

}  // namespace data
