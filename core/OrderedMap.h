#pragma once

#include <cstddef>
#include <functional>
#include <initializer_list>
#include <iterator>
#include <list>
#include <stdexcept>
#include <unordered_map>
#include <utility>
#include <vector>

// A map that iterates in insertion order. The game's dictionaries (tables, cards,
// missions, save order) are walked in the order their entries were added, and
// that order is visible to the player and in stored data, so a sorted or hashed
// order would change behaviour.
//
// Entries live in a list (stable addresses, O(1) erase that keeps the order of the
// rest); a hash index over the same nodes gives O(1) average lookup. Iterators and
// references stay valid until their own entry is erased, like std::list.
template <class K, class V, class Hash = std::hash<K>, class KeyEqual = std::equal_to<K>>
class OrderedMap {
  public:
    using key_type = K;
    using mapped_type = V;
    using value_type = std::pair<const K, V>;
    using size_type = std::size_t;
    using iterator = typename std::list<value_type>::iterator;
    using const_iterator = typename std::list<value_type>::const_iterator;

    OrderedMap() = default;
    OrderedMap(std::initializer_list<value_type> entries) {
        for (const auto& entry : entries) insert(entry);
    }
    OrderedMap(const OrderedMap& other) : entries_(other.entries_) { Reindex(); }
    OrderedMap(OrderedMap&& other) noexcept { Swap(other); }
    OrderedMap& operator=(const OrderedMap& other) {
        if (this != &other) {
            OrderedMap copy(other);
            Swap(copy);
        }
        return *this;
    }
    OrderedMap& operator=(OrderedMap&& other) noexcept {
        if (this != &other) {
            clear();
            Swap(other);
        }
        return *this;
    }

    // Adds the entry at the end unless its key is present; never overwrites.
    std::pair<iterator, bool> insert(const value_type& entry) {
        return try_emplace(entry.first, entry.second);
    }
    std::pair<iterator, bool> insert(value_type&& entry) {
        return try_emplace(entry.first, std::move(entry.second));
    }

    // Builds the entry from the arguments like std::map::emplace; dropped when its key is present.
    template <class... Args>
    std::pair<iterator, bool> emplace(Args&&... args) {
        std::list<value_type> node;
        node.emplace_back(std::forward<Args>(args)...);
        if (auto found = index_.find(node.front().first); found != index_.end())
            return {found->second, false};
        entries_.splice(entries_.end(), node);
        auto added = std::prev(entries_.end());
        index_.emplace(added->first, added);
        return {added, true};
    }

    // Builds the value only when the key is absent.
    template <class... Args>
    std::pair<iterator, bool> try_emplace(const K& key, Args&&... args) {
        if (auto found = index_.find(key); found != index_.end()) return {found->second, false};
        entries_.emplace_back(std::piecewise_construct, std::forward_as_tuple(key),
                              std::forward_as_tuple(std::forward<Args>(args)...));
        auto added = std::prev(entries_.end());
        index_.emplace(key, added);
        return {added, true};
    }

    // A missing key is added at the end with a default value.
    V& operator[](const K& key) { return try_emplace(key).first->second; }

    V& at(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) throw std::out_of_range("OrderedMap::at: key not present");
        return found->second->second;
    }
    const V& at(const K& key) const {
        auto found = index_.find(key);
        if (found == index_.end()) throw std::out_of_range("OrderedMap::at: key not present");
        return found->second->second;
    }

    iterator find(const K& key) {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.end() : found->second;
    }
    const_iterator find(const K& key) const {
        auto found = index_.find(key);
        return found == index_.end() ? entries_.cend() : const_iterator(found->second);
    }
    bool contains(const K& key) const { return index_.find(key) != index_.end(); }
    size_type count(const K& key) const { return contains(key) ? 1 : 0; }

    // Removes one entry; the others keep their order. Returns the entry after it.
    iterator erase(const_iterator position) {
        index_.erase(position->first);
        return entries_.erase(position);
    }
    iterator erase(iterator position) { return erase(const_iterator(position)); }
    size_type erase(const K& key) {
        auto found = index_.find(key);
        if (found == index_.end()) return 0;
        entries_.erase(found->second);
        index_.erase(found);
        return 1;
    }

    size_type size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    void clear() {
        index_.clear();
        entries_.clear();
    }

    iterator begin() { return entries_.begin(); }
    iterator end() { return entries_.end(); }
    const_iterator begin() const { return entries_.begin(); }
    const_iterator end() const { return entries_.end(); }
    const_iterator cbegin() const { return entries_.cbegin(); }
    const_iterator cend() const { return entries_.cend(); }

    // The keys in insertion order.
    std::vector<K> keys() const {
        std::vector<K> out;
        out.reserve(entries_.size());
        for (const auto& entry : entries_) out.push_back(entry.first);
        return out;
    }

    // Equal when the same entries appear in the same order.
    friend bool operator==(const OrderedMap& a, const OrderedMap& b) { return a.entries_ == b.entries_; }

  private:
    void Reindex() {
        index_.clear();
        index_.reserve(entries_.size());
        for (auto it = entries_.begin(); it != entries_.end(); ++it) index_.emplace(it->first, it);
    }
    void Swap(OrderedMap& other) noexcept {
        // Swapping lists keeps every iterator pointing at its node, so the indexes swap with them.
        entries_.swap(other.entries_);
        index_.swap(other.index_);
    }

    std::list<value_type> entries_;
    std::unordered_map<K, iterator, Hash, KeyEqual> index_;
};
