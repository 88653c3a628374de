#pragma once
// JsonDocument: a read-only JSON document parsed from a file or from text, and
// JsonValue, a view of one value in it. Nothing here throws: a document that
// could not be read or parsed has a null root and says why, and asking a value
// for what it is not (a missing member, an index past the end, a string read
// as a number) answers the caller's fallback, so a chain of lookups never fails
// half-way. Values point into their document and must not outlive it.
//
//   auto doc = engine::JsonDocument::Load(path);
//   if (!doc.ok()) return Fail(doc.error());
//   for (engine::JsonValue g : doc.root()["grounds"]) Use(g["id"].asInt(), g["name"].asString());

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

namespace detail {
struct JsonData;
}

enum class JsonType : uint8_t { Null, Bool, Number, String, Array, Object };

class JsonValue {
public:
  /// A null value outside any document.
  JsonValue() = default;

  JsonType type() const;
  bool isNull() const { return type() == JsonType::Null; }
  bool isBool() const { return type() == JsonType::Bool; }
  bool isNumber() const { return type() == JsonType::Number; }
  bool isString() const { return type() == JsonType::String; }
  bool isArray() const { return type() == JsonType::Array; }
  bool isObject() const { return type() == JsonType::Object; }
  /// A number written without fraction or exponent that fits 64 bits ("-3", "12").
  bool isInteger() const;
  /// An integer that is not negative.
  bool isUnsigned() const;

  /// The boolean, or `fallback` for anything else.
  bool asBool(bool fallback = false) const;
  /// Any number as a double, or `fallback` for anything else.
  double asDouble(double fallback = 0) const;
  /// An integer as written; other numbers truncated towards zero; `fallback` for non-numbers
  /// and for numbers whose (truncated) value int64_t cannot hold.
  int64_t asInt(int64_t fallback = 0) const;
  /// As asInt, for uint64_t: `fallback` for negative numbers too.
  uint64_t asUint(uint64_t fallback = 0) const;
  /// The string (a view into the document), or `fallback` for anything else.
  std::string_view asString(std::string_view fallback = {}) const;

  /// Elements of an array or members of an object; 0 for anything else.
  size_t size() const;
  bool empty() const { return size() == 0; }
  /// The element at `index` of an array, or the value of the object member at `index` (document
  /// order); null past the end and for scalars.
  JsonValue operator[](size_t index) const;
  JsonValue operator[](int index) const { return (*this)[static_cast<size_t>(index)]; }
  /// The member named `key` of an object (the last one when a name repeats); null when missing.
  JsonValue operator[](std::string_view key) const;
  JsonValue operator[](const char* key) const { return (*this)[std::string_view(key)]; }
  /// Whether an object has a member named `key`.
  bool contains(std::string_view key) const;
  /// The name of the object member at `index`; empty for arrays, scalars and past the end.
  std::string_view key(size_t index) const;

  /// Walks an array's elements or an object's member values, in document order.
  class Iterator {
  public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = JsonValue;
    using difference_type = std::ptrdiff_t;
    using pointer = void;
    using reference = JsonValue;

    Iterator() = default;
    JsonValue operator*() const { return JsonValue(doc_, node_)[index_]; }
    Iterator& operator++() {
      ++index_;
      return *this;
    }
    Iterator operator++(int) {
      Iterator before = *this;
      ++index_;
      return before;
    }
    bool operator==(const Iterator& o) const { return index_ == o.index_; }

  private:
    friend class JsonValue;
    Iterator(const detail::JsonData* doc, uint32_t node, size_t index)
        : doc_(doc), node_(node), index_(index) {}
    const detail::JsonData* doc_ = nullptr;
    uint32_t node_ = 0;
    size_t index_ = 0;
  };
  Iterator begin() const { return {doc_, node_, 0}; }
  Iterator end() const { return {doc_, node_, size()}; }

private:
  friend class JsonDocument;
  JsonValue(const detail::JsonData* doc, uint32_t node) : doc_(doc), node_(node) {}
  const detail::JsonData* doc_ = nullptr;
  uint32_t node_ = 0;
};

class JsonDocument {
public:
  /// Parses JSON text (UTF-8, nothing but whitespace after the value).
  static JsonDocument Parse(std::string_view text);
  /// Reads and parses the file at `path`.
  static JsonDocument Load(const std::string& path);

  /// An empty document: not ok, null root.
  JsonDocument();
  ~JsonDocument();
  JsonDocument(JsonDocument&&) noexcept;
  JsonDocument& operator=(JsonDocument&&) noexcept;

  /// True when the text was read and parsed.
  bool ok() const;
  /// Why the document is not ok (empty when it is).
  const std::string& error() const;
  /// The top-level value; null when not ok.
  JsonValue root() const;

private:
  std::unique_ptr<detail::JsonData> data_;
};

} // namespace engine
