// A small JSON reader and the few helpers that write JSON. The reader keeps
// the line each value starts on, so that a message about a value can say where
// it is, and can pass over the values of named keys without keeping them (the
// crystal structures in a file of computed entries are most of its bytes and
// none of what the import needs).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace molvex::json {

struct Value {
    enum class Type { Null, Bool, Number, String, Array, Object };
    Type Kind = Type::Null;
    bool Boolean = false;
    // A number's value; NaN and ±Infinity as Python's json module writes them.
    double Number = 0;
    std::string Text;  // a string's text, UTF-8
    std::vector<Value> Items;
    // An object's members in their order: a struct of its own, because a
    // pair cannot hold the Value not yet complete here.
    struct Member;
    std::vector<Member> Members;
    int Line = 0;  // 1-based

    bool IsNumber() const { return Kind == Type::Number; }
    bool IsString() const { return Kind == Type::String; }
    bool IsObject() const { return Kind == Type::Object; }
    bool IsArray() const { return Kind == Type::Array; }
    // The member `key` of an object (the last one of that name), or null.
    const Value* Find(std::string_view key) const;
};

struct Value::Member {
    std::string Key;
    Value Item;
};

struct ParseResult {
    std::optional<Value> Root;  // nothing when the text is not JSON
    std::string Error;          // what is wrong, in English
    int Line = 0;               // where it is wrong
};

// Parses a whole text. Members named in `skipped_keys` are checked as JSON
// but their values are dropped (left as null). Nesting deeper than a few
// hundred levels is refused rather than followed.
ParseResult Parse(std::string_view text, const std::vector<std::string>& skipped_keys = {});

// A string as a JSON string literal, quotes included.
std::string Quoted(std::string_view text);

// A number as JSON: the shortest text that reads back as the same double; a
// value that is not finite becomes null, which JSON can hold.
std::string NumberText(double value);

}  // namespace molvex::json
