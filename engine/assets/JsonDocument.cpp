#include "engine/assets/JsonDocument.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <optional>
#include <vector>

#include "engine/platform/AssetFile.h"

namespace engine {
namespace detail {

// The document as flat arrays: nlohmann's parser reports values one by one (its SAX interface)
// and they are stored here directly, so no nlohmann type outlives the parse.
struct JsonData {
  enum class NumberKind : uint8_t { Float, Signed, Unsigned };
  struct Node {
    JsonType type = JsonType::Null;
    NumberKind kind = NumberKind::Float;
    bool boolean = false;
    union {
      double real;
      int64_t integer;
      uint64_t natural = 0;
    };
    uint32_t first = 0; ///< String: offset into `text`; Array/Object: first entry in `links`
    uint32_t count = 0; ///< String: length; Array/Object: number of entries
  };
  /// One element of an array or member of an object; the key is unused for arrays.
  struct Link {
    uint32_t node;
    uint32_t keyOffset, keyLength;
  };

  std::vector<Node> nodes; // node 0 is the root
  std::vector<Link> links; // the entries of each container, contiguous
  std::string text;        // every string and key, back to back
  std::string error;
};

namespace {

using Json = nlohmann::json;

// Receives the parser's values in document order. A container's entries arrive interleaved
// with those of the containers inside it, so each open container gathers its own until it
// closes and they are copied out together.
class Builder {
public:
  explicit Builder(JsonData& d) : d_(d) {}

  bool null() { return Add({}); }
  bool boolean(bool v) {
    JsonData::Node n;
    n.type = JsonType::Bool;
    n.boolean = v;
    return Add(n);
  }
  bool number_integer(Json::number_integer_t v) {
    // The parser reports "-0" here; it is not negative, so it is stored as the unsigned it is.
    if (v >= 0) return number_unsigned(static_cast<Json::number_unsigned_t>(v));
    return Add(Number(JsonData::NumberKind::Signed, [&](JsonData::Node& n) { n.integer = v; }));
  }
  bool number_unsigned(Json::number_unsigned_t v) {
    return Add(Number(JsonData::NumberKind::Unsigned, [&](JsonData::Node& n) { n.natural = v; }));
  }
  bool number_float(Json::number_float_t v, const std::string&) {
    return Add(Number(JsonData::NumberKind::Float, [&](JsonData::Node& n) { n.real = v; }));
  }
  bool string(std::string& s) {
    JsonData::Node n;
    n.type = JsonType::String;
    n.first = Store(s);
    n.count = static_cast<uint32_t>(s.size());
    return Add(n);
  }
  bool binary(Json::binary_t&) { return false; } // JSON text has none
  bool key(std::string& k) {
    keyOffset_ = Store(k);
    keyLength_ = static_cast<uint32_t>(k.size());
    return true;
  }
  bool start_object(size_t) { return Open(JsonType::Object); }
  bool end_object() { return Close(); }
  bool start_array(size_t) { return Open(JsonType::Array); }
  bool end_array() { return Close(); }
  bool parse_error(size_t, const std::string&, const nlohmann::detail::exception& e) {
    d_.error = e.what();
    return false;
  }

private:
  struct OpenContainer {
    uint32_t node;
    std::vector<JsonData::Link> entries;
  };

  template <class F> static JsonData::Node Number(JsonData::NumberKind kind, F set) {
    JsonData::Node n;
    n.type = JsonType::Number;
    n.kind = kind;
    set(n);
    return n;
  }
  uint32_t Store(const std::string& s) {
    auto offset = static_cast<uint32_t>(d_.text.size());
    d_.text += s;
    return offset;
  }
  bool Add(const JsonData::Node& n) {
    auto id = static_cast<uint32_t>(d_.nodes.size());
    d_.nodes.push_back(n);
    if (!open_.empty()) open_.back().entries.push_back({id, keyOffset_, keyLength_});
    return true;
  }
  bool Open(JsonType type) {
    JsonData::Node n;
    n.type = type;
    auto id = static_cast<uint32_t>(d_.nodes.size());
    Add(n);
    open_.push_back({id, {}});
    if (!spare_.empty()) {
      open_.back().entries.swap(spare_.back());
      spare_.pop_back();
    }
    return true;
  }
  bool Close() {
    OpenContainer& c = open_.back();
    JsonData::Node& n = d_.nodes[c.node];
    n.first = static_cast<uint32_t>(d_.links.size());
    n.count = static_cast<uint32_t>(c.entries.size());
    d_.links.insert(d_.links.end(), c.entries.begin(), c.entries.end());
    c.entries.clear();
    spare_.push_back(std::move(c.entries)); // reused by the next container: fewer allocations
    open_.pop_back();
    return true;
  }

  JsonData& d_;
  std::vector<OpenContainer> open_;
  std::vector<std::vector<JsonData::Link>> spare_;
  uint32_t keyOffset_ = 0, keyLength_ = 0;
};

} // namespace
} // namespace detail

using detail::JsonData;

// ---------------------------------------------------------------------------------------------
// JsonValue

namespace {
const JsonData::Node* NodeOf(const JsonData* doc, uint32_t node) {
  return doc ? &doc->nodes[node] : nullptr;
}
} // namespace

JsonType JsonValue::type() const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  return n ? n->type : JsonType::Null;
}

bool JsonValue::isInteger() const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  return n && n->type == JsonType::Number && n->kind != JsonData::NumberKind::Float;
}

bool JsonValue::isUnsigned() const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  return n && n->type == JsonType::Number && n->kind == JsonData::NumberKind::Unsigned;
}

bool JsonValue::asBool(bool fallback) const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  return n && n->type == JsonType::Bool ? n->boolean : fallback;
}

double JsonValue::asDouble(double fallback) const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  if (!n || n->type != JsonType::Number) return fallback;
  switch (n->kind) {
  case JsonData::NumberKind::Signed:
    return static_cast<double>(n->integer);
  case JsonData::NumberKind::Unsigned:
    return static_cast<double>(n->natural);
  case JsonData::NumberKind::Float:
    break;
  }
  return n->real;
}

int64_t JsonValue::asInt(int64_t fallback) const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  if (!n || n->type != JsonType::Number) return fallback;
  switch (n->kind) {
  case JsonData::NumberKind::Signed:
    return n->integer;
  case JsonData::NumberKind::Unsigned:
    return n->natural <= uint64_t(INT64_MAX) ? static_cast<int64_t>(n->natural) : fallback;
  case JsonData::NumberKind::Float:
    break;
  }
  // Within [-2^63, 2^63) the truncated value fits; beyond it (and for inf) a cast is undefined.
  return n->real >= -0x1p63 && n->real < 0x1p63 ? static_cast<int64_t>(n->real) : fallback;
}

uint64_t JsonValue::asUint(uint64_t fallback) const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  if (!n || n->type != JsonType::Number) return fallback;
  switch (n->kind) {
  case JsonData::NumberKind::Signed:
    return fallback; // always negative
  case JsonData::NumberKind::Unsigned:
    return n->natural;
  case JsonData::NumberKind::Float:
    break;
  }
  return n->real > -1 && n->real < 0x1p64 ? static_cast<uint64_t>(n->real) : fallback;
}

std::string_view JsonValue::asString(std::string_view fallback) const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  if (!n || n->type != JsonType::String) return fallback;
  return std::string_view(doc_->text).substr(n->first, n->count);
}

size_t JsonValue::size() const {
  const JsonData::Node* n = NodeOf(doc_, node_);
  return n && (n->type == JsonType::Array || n->type == JsonType::Object) ? n->count : 0;
}

JsonValue JsonValue::operator[](size_t index) const {
  if (index >= size()) return {};
  return {doc_, doc_->links[doc_->nodes[node_].first + index].node};
}

JsonValue JsonValue::operator[](std::string_view name) const {
  if (type() != JsonType::Object) return {};
  const JsonData::Node& n = doc_->nodes[node_];
  const std::string_view text(doc_->text);
  // From the end: with a repeated name the last one counts, as in most JSON readers.
  for (uint32_t i = n.count; i-- > 0;) {
    const JsonData::Link& l = doc_->links[n.first + i];
    if (text.substr(l.keyOffset, l.keyLength) == name) return {doc_, l.node};
  }
  return {};
}

bool JsonValue::contains(std::string_view name) const {
  return (*this)[name].doc_ != nullptr;
}

std::string_view JsonValue::key(size_t index) const {
  if (type() != JsonType::Object || index >= size()) return {};
  const JsonData::Link& l = doc_->links[doc_->nodes[node_].first + index];
  return std::string_view(doc_->text).substr(l.keyOffset, l.keyLength);
}

// ---------------------------------------------------------------------------------------------
// JsonDocument

JsonDocument::JsonDocument() : data_(std::make_unique<JsonData>()) {}
JsonDocument::~JsonDocument() = default;
JsonDocument::JsonDocument(JsonDocument&&) noexcept = default;
JsonDocument& JsonDocument::operator=(JsonDocument&&) noexcept = default;

JsonDocument JsonDocument::Parse(std::string_view text) {
  JsonDocument doc;
  JsonData& d = *doc.data_;
  detail::Builder builder(d);
  bool ok = false;
  try {
    ok = nlohmann::json::sax_parse(text.begin(), text.end(), &builder);
  } catch (const std::exception& e) { // out of memory; the parser itself reports by callback
    d.error = e.what();
  }
  if (!ok) {
    if (d.error.empty()) d.error = "malformed JSON";
    d.nodes.clear();
    d.links.clear();
    d.text.clear();
  }
  return doc;
}

JsonDocument JsonDocument::Load(const std::string& path) {
  std::optional<std::string> text = ReadAssetFile(path);
  if (!text) {
    JsonDocument doc;
    doc.data_->error = "cannot open " + path;
    return doc;
  }
  return Parse(*text);
}

bool JsonDocument::ok() const {
  return data_ && !data_->nodes.empty();
}

const std::string& JsonDocument::error() const {
  static const std::string kMoved = "no document";
  return data_ ? data_->error : kMoved;
}

JsonValue JsonDocument::root() const {
  return ok() ? JsonValue(data_.get(), 0) : JsonValue();
}

} // namespace engine
