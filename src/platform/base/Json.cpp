#include "platform/base/Json.h"

#include <string_view>
#include <unordered_map>
#include <utility>

namespace quorvel {
namespace {

// Builds the ordered document straight from parser events. The library's own builder
// looks every key up in the ordered object, which is a linear search: an object with
// n keys costs n^2 / 2 compares. Here each open object keeps a hash index of its keys,
// so parsing is linear and a repeated key still replaces the earlier value, as before.
class OrderedBuilder {
 public:
  using number_integer_t = Json::number_integer_t;
  using number_unsigned_t = Json::number_unsigned_t;
  using number_float_t = Json::number_float_t;
  using string_t = Json::string_t;
  using binary_t = Json::binary_t;

  explicit OrderedBuilder(Json& root) : root_(root) {}

  bool null() { return Put(Json(nullptr)); }
  bool boolean(bool v) { return Put(Json(v)); }
  bool number_integer(number_integer_t v) { return Put(Json(v)); }
  bool number_unsigned(number_unsigned_t v) { return Put(Json(v)); }
  bool number_float(number_float_t v, const string_t&) { return Put(Json(v)); }
  bool string(string_t& v) { return Put(Json(std::move(v))); }
  bool binary(binary_t&) { return false; }  // never produced by the text parser

  bool start_object(std::size_t) { return Open(Json::object()); }
  bool key(string_t& k) {
    key_ = std::move(k);
    return true;
  }
  bool end_object() { return Close(); }
  bool start_array(std::size_t) { return Open(Json::array()); }
  bool end_array() { return Close(); }
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

 private:
  struct Level {
    Json* value;
    std::unordered_map<std::string_view, size_t> index;  // views into the object's own keys
  };

  // Places v in the open container (or as the root) and returns where it lives now.
  Json* Place(Json&& v) {
    if (stack_.empty()) {
      root_ = std::move(v);
      return &root_;
    }
    Level& top = stack_.back();
    if (top.value->is_array()) {
      auto& arr = top.value->get_ref<Json::array_t&>();
      arr.push_back(std::move(v));
      return &arr.back();
    }
    auto& obj = static_cast<Json::object_t::Container&>(top.value->get_ref<Json::object_t&>());
    if (auto it = top.index.find(key_); it != top.index.end()) {
      obj[it->second].second = std::move(v);
      return &obj[it->second].second;
    }
    const bool moves = obj.size() == obj.capacity();
    obj.emplace_back(std::move(key_), std::move(v));
    // Growing the object moved its keys: the views must point at the new ones.
    if (moves) {
      top.index.clear();
      for (size_t i = 0; i + 1 < obj.size(); ++i) top.index.emplace(obj[i].first, i);
    }
    top.index.emplace(obj.back().first, obj.size() - 1);
    return &obj.back().second;
  }

  bool Put(Json&& v) {
    Place(std::move(v));
    return true;
  }
  bool Open(Json&& container) {
    if (stack_.size() >= kMaxJsonDepth) return false;
    Json* at = Place(std::move(container));
    stack_.push_back(Level{at, {}});
    return true;
  }
  bool Close() {
    stack_.pop_back();
    return true;
  }

  Json& root_;
  std::vector<Level> stack_;
  string_t key_;
};

}  // namespace

std::optional<Json> ParseJson(const std::string& text) {
  try {
    Json root;
    OrderedBuilder builder(root);
    if (!Json::sax_parse(text, &builder, Json::input_format_t::json, /*strict=*/true)) return std::nullopt;
    return root;
  } catch (const std::exception&) {
    return std::nullopt;  // out of memory on a huge text: same as unreadable
  }
}

std::string DumpJson(const Json& j) {
  // Invalid UTF-8 in a string must not throw out of a save path.
  return j.dump(-1, ' ', false, Json::error_handler_t::replace);
}

void AppendMember(Json& object, std::string key, Json value) {
  static_cast<Json::object_t::Container&>(object.get_ref<Json::object_t&>()).emplace_back(std::move(key), std::move(value));
}

}  // namespace quorvel
