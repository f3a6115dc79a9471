#pragma once
// The class library's collections over the standard containers. Element
// access is checked: an index out of range throws std::out_of_range instead
// of touching memory outside the array.
#include "core/CString.h"

#include <algorithm>
#include <map>
#include <vector>

template <class TYPE, class ARG_TYPE = const TYPE&> class CArray {
  public:
    CArray() = default;
    virtual ~CArray() = default;
    CArray(const CArray&) = default;
    CArray& operator=(const CArray&) = default;

    int GetSize() const { return int(items_.size()); }
    int GetCount() const { return int(items_.size()); }
    BOOL IsEmpty() const { return items_.empty(); }
    void SetSize(int size) { items_.resize(size > 0 ? std::size_t(size) : 0); }

    const TYPE& GetAt(int index) const { return items_.at(std::size_t(index)); }
    TYPE& ElementAt(int index) { return items_.at(std::size_t(index)); }
    void SetAt(int index, ARG_TYPE value) { items_.at(std::size_t(index)) = value; }
    const TYPE& operator[](int index) const { return GetAt(index); }
    TYPE& operator[](int index) { return ElementAt(index); }

    // Returns the index of the new element.
    int Add(ARG_TYPE value) {
        items_.push_back(value);
        return int(items_.size()) - 1;
    }
    // Returns the index of the first appended element.
    int Append(const CArray& other) {
        const int first = GetSize();
        items_.insert(items_.end(), other.items_.begin(), other.items_.end());
        return first;
    }
    void Copy(const CArray& other) { items_ = other.items_; }
    void RemoveAll() { items_.clear(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

  protected:
    std::vector<TYPE> items_;
};

class CStringArray : public CArray<CString, const CString&> {};

// Key to text. The block size of the class library's constructor is accepted
// and has no effect. Iteration visits the keys in byte order.
class CMapStringToString {
  public:
    explicit CMapStringToString(int blockSize = 10) { (void)blockSize; }

    int GetCount() const { return int(map_.size()); }
    int GetSize() const { return int(map_.size()); }
    BOOL IsEmpty() const { return map_.empty(); }

    // TRUE and the value when the key is there.
    BOOL Lookup(const CString& key, CString& value) const {
        const auto it = map_.find(key);
        if (it == map_.end())
            return FALSE;
        value = it->second;
        return TRUE;
    }
    void SetAt(const CString& key, const CString& value) { map_[key] = value; }
    // Adds the key with an empty value when it is missing.
    CString& operator[](const CString& key) { return map_[key]; }
    void RemoveAll() { map_.clear(); }

    auto begin() const { return map_.begin(); }
    auto end() const { return map_.end(); }

  private:
    std::map<CString, CString> map_;
};
