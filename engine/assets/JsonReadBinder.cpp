/*
 * Feeds values from parsed JSON into a component's fields as its binding code asks for them by
 * name. A stack of levels follows the nesting: opening a list or record pushes its node, closing
 * it pops, and each request goes through Field, which looks in the top level and records a label
 * for error messages. The same requests are repeated in each pass, and the pass decides which of
 * them have an effect. Mismatches are thrown as PrefabError.
 */
#include "engine/assets/JsonReadBinder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <optional>

#include "engine/assets/PrefabError.h"
#include "engine/io/JsonText.h"
#include "engine/platform/AssetPaths.h"

namespace engine {

using nlohmann::json;

JsonReadBinder::JsonReadBinder(const json& fields, Pass pass, Context context)
    : pass_(pass), context_(std::move(context)) {
    // The bottom level has an empty label, so its fields are named without a prefix. Levels hold
    // pointers into fields, which must therefore outlive the binder.
    stack_.push_back({&fields, "", 0, {}});
}

// The error thrown here has only the path in it; Ref catches it and adds the file, object and
// field.
Object* JsonReadBinder::ResolvePath(const Object& root, const std::string& path) {
    if (path.empty()) return nullptr;
    if (path == ".") return const_cast<Object*>(&root);
    Object* found = root.Find(path);
    if (!found) throw PrefabError("no object at \"" + path + "\"");
    return found;
}

// Sets current_ before it looks anything up, so a later Fail names the right field. Labels build
// on the enclosing level: in the third element of a list "pieces", a record's field "x" is
// labelled "pieces[2].x".
const json* JsonReadBinder::Field(const char* name) {
    Level& level = stack_.back();
    std::string prefix = level.label.empty() ? "" : level.label;
    if (name) {
        current_ = prefix.empty() ? name : prefix + "." + name;
        if (!level.node->is_object()) return nullptr;
        auto it = level.node->find(name);
        if (it == level.node->end()) return nullptr;
        level.read.emplace_back(name);
        return &*it;
    }
    current_ = prefix + "[" + std::to_string(level.next) + "]";
    if (!level.node->is_array() || level.next >= level.node->size()) return nullptr;
    // Every request without a name uses up one element, so an element must be requested exactly
    // once, whatever the pass.
    return &(*level.node)[level.next++];
}

std::string JsonReadBinder::Where(const std::string& label) const {
    std::string object = context_.objectPath.empty() ? "(root)" : context_.objectPath;
    return context_.file + ": " + object + ": " + (label.empty() ? context_.component : context_.component + "." + label);
}

void JsonReadBinder::Fail(const std::string& problem) const { throw PrefabError(Where(current_) + ": " + problem); }

// One pass is enough to find unknown keys. Reference fields count as read in it too, because Ref
// calls Field before it looks at the pass.
void JsonReadBinder::CheckAllRead(const Level& level) const {
    if (pass_ != Pass::Values || !level.node->is_object()) return;
    for (auto it = level.node->begin(); it != level.node->end(); ++it)
        if (std::find(level.read.begin(), level.read.end(), it.key()) == level.read.end())
            throw PrefabError(Where(level.label) + ": unknown key \"" + it.key() + "\"");
}

void JsonReadBinder::Finish() const { CheckAllRead(stack_.front()); }

template <class Number>
void JsonReadBinder::ReadNumber(const char* name, Number& v) {
    const json* node = Field(name);
    // The pass is tested after Field has run, so that list positions advance and keys are marked
    // as read even when the value is not used.
    if (!node || pass_ != Pass::Values) return;
    if constexpr (std::is_integral_v<Number>) {
        static_assert(std::is_signed_v<Number>);
        using Limits = std::numeric_limits<Number>;
        // Checked before it is converted: 3e9 does not fit an int, and 1e300 fits no integer at all.
        std::optional<Number> whole;
        // Unsigned comes first because the JSON library also reports unsigned numbers as integers.
        if (node->is_number_unsigned()) {
            auto n = node->get<std::uint64_t>();
            if (n <= std::uint64_t(Limits::max())) whole = static_cast<Number>(n);
        } else if (node->is_number_integer()) {
            auto n = node->get<std::int64_t>();
            if (n >= std::int64_t(Limits::min()) && n <= std::int64_t(Limits::max())) whole = static_cast<Number>(n);
        } else if (node->is_number_float() && std::floor(node->get<double>()) == node->get<double>()) {
            // The lowest value is a power of two, so both ends of the range are exact as doubles.
            double d = node->get<double>();
            // The upper bound is exclusive: for a 32-bit int it is 2147483648, so 2147483647.0 is
            // accepted and 2147483648.0 is refused. A float with no fraction, such as 3.0, is read
            // as 3.
            if (d >= double(Limits::min()) && d < -double(Limits::min())) whole = static_cast<Number>(d);
        } else {
            Fail("expected a whole number");
        }
        if (!whole)
            Fail(DescribeJson(*node) + " is outside " + std::to_string(Limits::min()) + " to " + std::to_string(Limits::max()));
        v = *whole;
    } else {
        v = static_cast<Number>(ReadReal(*node, std::numeric_limits<Number>::max()));
    }
}

double JsonReadBinder::ReadReal(const json& node, double most) const {
    if (!node.is_number()) Fail("expected a number");
    // Checked before it is narrowed: 3e125 is no float, and would be written back as null.
    double d = node.get<double>();
    // Written as a negated comparison so that NaN fails as well.
    if (!(std::fabs(d) <= most)) Fail(DescribeJson(node) + " is beyond the range of its field");
    return d;
}

void JsonReadBinder::ReadFloats(const char* name, float* out, std::size_t minCount, std::size_t maxCount) {
    const json* node = Field(name);
    if (!node || pass_ != Pass::Values) return;
    // The count is checked before anything is copied, since out has room for maxCount floats only.
    if (!node->is_array() || node->size() < minCount || node->size() > maxCount) {
        std::string count = std::to_string(minCount);
        if (maxCount != minCount) count += " to " + std::to_string(maxCount);
        Fail("expected " + count + " numbers");
    }
    for (std::size_t i = 0; i < node->size(); ++i) {
        out[i] = static_cast<float>(ReadReal((*node)[i], std::numeric_limits<float>::max()));
    }
}

void JsonReadBinder::Value(const char* name, bool& v) {
    const json* node = Field(name);
    if (!node || pass_ != Pass::Values) return;
    if (!node->is_boolean()) Fail("expected true or false");
    v = node->get<bool>();
}

void JsonReadBinder::Value(const char* name, int& v) { ReadNumber(name, v); }
void JsonReadBinder::Value(const char* name, float& v) { ReadNumber(name, v); }
void JsonReadBinder::Value(const char* name, double& v) { ReadNumber(name, v); }

void JsonReadBinder::Value(const char* name, std::string& v) {
    const json* node = Field(name);
    if (!node || pass_ != Pass::Values) return;
    if (!node->is_string()) Fail("expected a string");
    v = node->get<std::string>();
}

void JsonReadBinder::Value(const char* name, Vec2& v) {
    // Starting from the current value means that an absent field, or a pass other than Values,
    // writes back what was there.
    float f[2] = {v.x, v.y};
    ReadFloats(name, f, 2, 2);
    v = {f[0], f[1]};
}

void JsonReadBinder::Value(const char* name, Vec3& v) {
    float f[3] = {v.x, v.y, v.z};
    // Two numbers are enough, and z then keeps its current value: [1, 2] read into (0, 0, 5) gives
    // (1, 2, 5).
    ReadFloats(name, f, 2, 3);
    v = {f[0], f[1], f[2]};
}

void JsonReadBinder::Value(const char* name, Color& v) {
    float f[4] = {v.r, v.g, v.b, v.a};
    // With three numbers the alpha stays as it was.
    ReadFloats(name, f, 3, 4);
    v = {f[0], f[1], f[2], f[3]};
}

void JsonReadBinder::Enum(const char* name, int& v, std::span<const std::string_view> names) {
    const json* node = Field(name);
    if (!node || pass_ != Pass::Values) return;
    if (node->is_string()) {
        auto found = std::find(names.begin(), names.end(), node->get<std::string>());
        if (found != names.end()) {
            // The position in names is the stored value, so names must be in the order of the
            // enumerators, counted from 0.
            v = static_cast<int>(found - names.begin());
            return;
        }
    }
    std::string list;
    for (std::string_view n : names) list += (list.empty() ? "" : ", ") + std::string(n);
    Fail((node->is_string() ? "unknown name \"" + node->get<std::string>() + "\"" : std::string("expected a name")) +
         "; one of " + list);
}

void JsonReadBinder::Ref(const char* name, Object*& target) {
    const json* node = Field(name);
    if (!node) return;
    if (!node->is_null() && !node->is_string()) Fail("expected an object path or null");
    // A reference to a component reaches here as the component's object, or null when the object
    // the path names has no component of the field's type.
    if (pass_ == Pass::Check && !target && node->is_string() && !node->get<std::string>().empty())
        Fail("\"" + node->get<std::string>() + "\" has no component of this field's type");
    if (pass_ != Pass::References) return;
    try {
        target = node->is_null() ? nullptr : ResolvePath(*context_.root, node->get<std::string>());
    } catch (const PrefabError& e) {
        // Throws again with the location in front of the path problem.
        Fail(e.what());
    }
}

// True means that path was set from the file, which includes being cleared by null. False means
// that the key is absent or the pass is not Values, and path is untouched.
bool JsonReadBinder::AssetPath(const char* name, std::string& path) {
    const json* node = Field(name);
    if (!node || pass_ != Pass::Values) return false;
    if (node->is_null()) {
        path.clear();
        return true;
    }
    if (!node->is_string()) Fail("expected an asset path or null");
    path = node->get<std::string>();
    bool found = context_.folders ? context_.folders->Find(path).has_value() : AssetPaths::Find(path).has_value();
    if (!path.empty() && !found) Fail("asset \"" + path + "\" not found");
    return true;
}

int JsonReadBinder::BeginList(const char* name, int) {
    const json* node = Field(name);
    // An absent list gives -1, which differs from 0 for an empty one. No level is pushed in that
    // case, so EndList must not follow, or it would pop the enclosing level. The same holds for a
    // record when BeginRecord returns false.
    if (!node) return -1;
    if (!node->is_array()) Fail("expected a list");
    stack_.push_back({node, current_, 0, {}});
    return static_cast<int>(node->size());
}

void JsonReadBinder::EndList() { stack_.pop_back(); }

bool JsonReadBinder::BeginRecord(const char* name) {
    const json* node = Field(name);
    if (!node) return false;
    if (!node->is_object()) Fail("expected a record");
    stack_.push_back({node, current_, 0, {}});
    return true;
}

void JsonReadBinder::EndRecord() {
    // Checked before the pop, while the level still has its label and the keys that were read.
    CheckAllRead(stack_.back());
    stack_.pop_back();
}

}  // namespace engine
