// The JSON document layer (engine::JsonDocument) that every asset loader
// reads through (grounds, shop, countries), from any text. Every value of an
// accepted document is visited, without recursion so that deep nesting tests
// the parser rather than this harness. Promises checked: a rejected text says
// why and has a null root; in an accepted one every container's size matches
// its walk, lookups past the end answer null, each member is found by its own
// name (the last of a repeated name), and numbers read back consistently.

#include <cmath>
#include <vector>

#include "FuzzCheck.h"
#include "engine/assets/JsonDocument.h"

namespace {

using engine::JsonType;
using engine::JsonValue;

void CheckScalar(JsonValue v) {
  switch (v.type()) {
  case JsonType::Number:
    FUZZ_CHECK(!std::isnan(v.asDouble()));
    if (v.isUnsigned()) {
      FUZZ_CHECK(v.asUint(1) == v.asUint(2)); // not the fallback
      FUZZ_CHECK(static_cast<double>(v.asUint()) == v.asDouble());
    } else if (v.isInteger()) {
      FUZZ_CHECK(v.asInt(1) == v.asInt(2) && v.asInt() < 0); // "-0" reads as unsigned
      FUZZ_CHECK(static_cast<double>(v.asInt()) == v.asDouble());
      FUZZ_CHECK(v.asUint(7) == 7);
    } else if (std::fabs(v.asDouble()) < 1e18) {
      // Fractions fit both types once truncated (the unsigned one when above -1).
      FUZZ_CHECK(v.asInt(1) == v.asInt(2) && v.asInt() == std::trunc(v.asDouble()));
      FUZZ_CHECK((v.asUint(1) == v.asUint(2)) == (v.asDouble() > -1));
    }
    break;
  case JsonType::String:
    FUZZ_CHECK(v.asString("a") == v.asString("b")); // not the fallback
    break;
  case JsonType::Bool:
    FUZZ_CHECK(v.asBool(false) == v.asBool(true));
    break;
  default:
    break;
  }
  FUZZ_CHECK(v.size() == 0 && v[size_t(0)].isNull() && v["x"].isNull());
}

void CheckContainer(JsonValue v, std::vector<JsonValue>& todo) {
  size_t walked = 0;
  for (JsonValue child : v) {
    FUZZ_CHECK(v[walked].type() == child.type());
    if (v.isObject()) {
      const std::string_view name = v.key(walked);
      FUZZ_CHECK(v.contains(name));
      // The member found by name is this one or a later one of the same name.
      bool later = false;
      for (size_t j = walked + 1; j < v.size(); ++j) later = later || v.key(j) == name;
      if (!later) FUZZ_CHECK(v[name].type() == child.type() && v[name].size() == child.size());
    } else {
      FUZZ_CHECK(v.key(walked).empty());
    }
    todo.push_back(child);
    ++walked;
  }
  FUZZ_CHECK(walked == v.size());
  FUZZ_CHECK(v[v.size()].isNull() && v.key(v.size()).empty());
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const engine::JsonDocument doc = engine::JsonDocument::Parse(fuzz::Text(data, size));
  if (!doc.ok()) {
    FUZZ_CHECK(!doc.error().empty() && doc.root().isNull());
    return 0;
  }
  FUZZ_CHECK(doc.error().empty());
  std::vector<JsonValue> todo{doc.root()};
  while (!todo.empty()) {
    const JsonValue v = todo.back();
    todo.pop_back();
    if (v.isArray() || v.isObject())
      CheckContainer(v, todo);
    else
      CheckScalar(v);
  }
  return 0;
}
