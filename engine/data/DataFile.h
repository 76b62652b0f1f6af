#pragma once
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/AssetPath.h"
#include "engine/core/Math.h"

namespace eng {

/// A data file that cannot be used: the message names the file, the path inside it and what was
/// expected there ("levels.json: allLevels[3].environmentType: expected one of ...").
class DataError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// A validated view of one value of a JSON data file. Every read checks the type and throws a
/// DataError naming the file and path; loaders catch it once at the top.
class DataNode {
public:
    /// No number read by Float() may be larger than this in size: every field of the game's
    /// data is far inside it, and it keeps infinities and overflows out.
    static constexpr double kLargestNumber = 1e6;

    /// Reads and parses a file. Throws DataError when it is missing, a folder, unreadable or
    /// malformed (a syntax error names the line and column).
    static DataNode Load(const std::string& path);
    static DataNode Parse(const std::string& text, const std::string& fileName);

    /// A member that must exist.
    DataNode operator[](std::string_view key) const;
    /// A member that may be absent.
    std::optional<DataNode> Find(std::string_view key) const;
    bool Has(std::string_view key) const;
    bool IsNull() const { return value_->is_null(); }
    /// An element of an array.
    DataNode At(size_t index) const;
    /// Number of elements; the value must be an array.
    size_t size() const;
    std::vector<DataNode> Elements() const;

    int Int() const;
    int IntIn(int lo, int hi) const;
    /// A finite number within +-kLargestNumber.
    float Float() const;
    float FloatIn(float lo, float hi) const;
    bool Bool() const;
    std::string String() const;
    Vec3 Vector3() const;
    /// Three numbers, each from `lo` to `hi`.
    Vec3 Vector3In(float lo, float hi) const;
    /// A string that must be one of `names`; returns its index.
    int OneOf(const std::vector<std::string>& names) const;

    // Optional members with a default.
    int Int(std::string_view key, int fallback) const;
    float Float(std::string_view key, float fallback) const;
    bool Bool(std::string_view key, bool fallback) const;
    std::string String(std::string_view key, std::string_view fallback) const;

    const std::string& path() const { return path_; }
    const std::string& file() const { return file_; }
    [[noreturn]] void Fail(const std::string& expected) const;

private:
    DataNode(std::shared_ptr<const nlohmann::json> root, const nlohmann::json* value,
             std::string file, std::string path)
        : root_(std::move(root)), value_(value), file_(std::move(file)), path_(std::move(path)) {}
    std::shared_ptr<const nlohmann::json> root_;
    const nlohmann::json* value_;
    std::string file_;
    std::string path_;
};

}  // namespace eng
