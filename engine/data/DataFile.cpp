/*
 * Reads JSON text into one shared tree and hands out nodes that point into it. Load checks the
 * file and passes its text to Parse, which makes the top-level node; Find and At then make child
 * nodes, each extending the path by one step. The typed readers check a value before converting it
 * and report a mismatch through Fail, so an error carries the file name and the path walked so
 * far.
 */
#include "engine/data/DataFile.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace eng {

namespace {
std::string TypeName(const nlohmann::json& v) {
    return v.type_name();
}
}  // namespace

DataNode DataNode::Load(const std::string& path) {
    const std::string name = std::filesystem::path(path).filename().string();
    std::error_code ec;
    // Tested before opening, because on some platforms a folder opens as a stream and only fails
    // when read. The error_code overloads keep filesystem exceptions from escaping in place of a
    // DataError.
    if (std::filesystem::is_directory(path, ec))
        throw DataError(name + ": cannot open " + path + ": it is a folder, not a file");
    if (!std::filesystem::exists(path, ec))
        throw DataError(name + ": cannot open " + path + ": no such file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(name + ": cannot open " + path);
    std::stringstream text;
    text << in.rdbuf();
    if (in.bad()) throw DataError(name + ": cannot read " + path);
    return Parse(text.str(), name);
}

DataNode DataNode::Parse(const std::string& text, const std::string& fileName) {
    std::shared_ptr<nlohmann::json> root;
    try {
        // The last two arguments turn on parse exceptions and let the file contain comments.
        root = std::make_shared<nlohmann::json>(nlohmann::json::parse(text, nullptr, true, true));
    } catch (const nlohmann::json::parse_error& e) {
        // e.byte counts from 1 and points at the first byte that could not be read.
        const size_t at = std::min(e.byte > 0 ? e.byte - 1 : 0, text.size());
        size_t line = 1, column = 1;
        for (size_t i = 0; i < at; ++i) {
            if (text[i] == '\n') {
                ++line;
                column = 1;
            } else {
                ++column;
            }
        }
        throw DataError(fileName + ": line " + std::to_string(line) + ", column " +
                        std::to_string(column) + ": not valid JSON");
    } catch (const nlohmann::json::out_of_range&) {
        // The parser reports a number too large for a double this way, with no position.
        throw DataError(fileName + ": a number is out of range: not valid JSON");
    }
    // Taken before root is moved from. The pointer stays valid because each node shares ownership
    // of the tree, so a child node may outlive the one it came from.
    const nlohmann::json* value = root.get();
    return DataNode(std::move(root), value, fileName, "");
}

// A wrong top-level value reads like "levels.json: (top level): expected an object, found array".
void DataNode::Fail(const std::string& expected) const {
    throw DataError(file_ + ": " + (path_.empty() ? std::string("(top level)") : path_) +
                    ": expected " + expected);
}

DataNode DataNode::operator[](std::string_view key) const {
    if (auto n = Find(key)) return *n;
    // A temporary node carries the missing member's own path, so the message names
    // "allLevels[3].name" and not just its parent. Fail does not return, so no return statement
    // follows.
    DataNode(root_, value_, file_,
             path_.empty() ? std::string(key) : path_ + "." + std::string(key))
        .Fail("a value (the member is missing)");
}

// Only an absent key gives nullopt. A member set to null is returned as a node, and looking up a
// key in something other than an object throws.
std::optional<DataNode> DataNode::Find(std::string_view key) const {
    if (!value_->is_object()) Fail("an object, found " + TypeName(*value_));
    auto it = value_->find(std::string(key));
    if (it == value_->end()) return std::nullopt;
    return DataNode(root_, &*it, file_,
                    path_.empty() ? std::string(key) : path_ + "." + std::string(key));
}

bool DataNode::Has(std::string_view key) const {
    return Find(key).has_value();
}

size_t DataNode::size() const {
    if (!value_->is_array()) Fail("an array, found " + TypeName(*value_));
    return value_->size();
}

DataNode DataNode::At(size_t index) const {
    // size() rejects a value that is not an array first; index 3 in a three-element array then
    // reports "at least 4 elements".
    if (index >= size()) Fail("at least " + std::to_string(index + 1) + " elements");
    return DataNode(root_, &(*value_)[index], file_, path_ + "[" + std::to_string(index) + "]");
}

std::vector<DataNode> DataNode::Elements() const {
    std::vector<DataNode> out;
    for (size_t i = 0; i < size(); ++i) out.push_back(At(i));
    return out;
}

int DataNode::Int() const {
    // Judged by how the number is written: 3.0 is stored as floating point and is refused.
    if (!value_->is_number_integer()) Fail("a whole number, found " + TypeName(*value_));
    const auto v = value_->get<long long>();
    if (v < INT32_MIN || v > INT32_MAX) Fail("a 32-bit whole number");
    return static_cast<int>(v);
}

int DataNode::IntIn(int lo, int hi) const {
    const int v = Int();
    if (v < lo || v > hi)
        Fail("a whole number from " + std::to_string(lo) + " to " + std::to_string(hi));
    return v;
}

float DataNode::Float() const {
    if (!value_->is_number()) Fail("a number, found " + TypeName(*value_));
    // Read as double first: a float conversion would turn 1e39 into infinity silently.
    const double v = value_->get<double>();
    // Written as a negated range test so that a NaN, which fails every comparison, is rejected
    // too.
    if (!(v >= -kLargestNumber && v <= kLargestNumber))
        Fail("a finite number from -1000000 to 1000000");
    return static_cast<float>(v);
}

float DataNode::FloatIn(float lo, float hi) const {
    const float v = Float();
    if (!(v >= lo && v <= hi)) {
        // A stream prints 0.5 as "0.5", where std::to_string would give "0.500000".
        std::ostringstream s;
        s << "a number from " << lo << " to " << hi;
        Fail(s.str());
    }
    return v;
}

bool DataNode::Bool() const {
    if (!value_->is_boolean()) Fail("true or false, found " + TypeName(*value_));
    return value_->get<bool>();
}

std::string DataNode::String() const {
    if (!value_->is_string()) Fail("a string, found " + TypeName(*value_));
    return value_->get<std::string>();
}

Vec3 DataNode::Vector3() const {
    if (!value_->is_array() || value_->size() != 3) Fail("three numbers [x, y, z]");
    // Going through At makes a bad component report its own index, such as "position[1]".
    return {At(0).Float(), At(1).Float(), At(2).Float()};
}

Vec3 DataNode::Vector3In(float lo, float hi) const {
    const Vec3 v = Vector3();
    for (int i = 0; i < 3; ++i)
        if (!(v[i] >= lo && v[i] <= hi)) {
            std::ostringstream s;
            s << "three numbers from " << lo << " to " << hi;
            Fail(s.str());
        }
    return v;
}

// The match is exact, case included, and the first of any duplicates wins. The returned index
// follows the order of `names`, so reordering that list changes what callers receive.
int DataNode::OneOf(const std::vector<std::string>& names) const {
    const std::string s = String();
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == s) return static_cast<int>(i);
    std::string list;
    for (const auto& n : names) list += (list.empty() ? "" : ", ") + ("\"" + n + "\"");
    Fail("one of " + list);
}

// The fallback covers an absent member only and is returned unchecked; a member that is null or of
// the wrong type still throws. The three overloads below work the same way.
int DataNode::Int(std::string_view key, int fallback) const {
    auto n = Find(key);
    return n ? n->Int() : fallback;
}
float DataNode::Float(std::string_view key, float fallback) const {
    auto n = Find(key);
    return n ? n->Float() : fallback;
}
bool DataNode::Bool(std::string_view key, bool fallback) const {
    auto n = Find(key);
    return n ? n->Bool() : fallback;
}
std::string DataNode::String(std::string_view key, std::string_view fallback) const {
    auto n = Find(key);
    return n ? n->String() : std::string(fallback);
}

}  // namespace eng
