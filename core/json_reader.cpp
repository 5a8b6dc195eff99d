/*
 * Parses JSON by recursive descent over a string_view, and writes JSON strings and numbers.
 * Document calls ParseValue, which dispatches to ParseObject, ParseArray, ParseString or
 * ParseNumber; all of them advance the shared cursor pos_ and line counter line_. Any syntax error
 * throws a SyntaxError carrying the current line, and Parse turns it into a ParseResult with no
 * Root. When a member's key is in the skipped list, its whole subtree is still read and checked,
 * but it is stored as a default null Value. Find, Quoted and NumberText work on their own, without
 * a Parser.
 */
#include "core/json_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace molvex::json {

namespace {

// ParseValue fails once depth passes this. The root is at depth 0, so the limit bounds the
// recursion, and with it the stack, at 257 levels.
constexpr int kMaxDepth = 256;

// Thrown only by Fail and caught only in Parse. Line is line_ at the moment of failure.
struct SyntaxError {
    std::string What;
    int Line;
};

class Parser {
public:
    Parser(std::string_view text, const std::vector<std::string>& skipped)
        : text_(text), skipped_(skipped) {}

    // The root is always kept. Non-space text after it is refused, so "1 2" fails at the 2.
    Value Document() {
        SkipSpace();
        Value root = ParseValue(0, true);
        SkipSpace();
        if (pos_ < text_.size()) Fail("unexpected text after the end of the JSON value");
        return root;
    }

private:
    // Raw control characters are refused inside strings, so SkipSpace is the only code that steps
    // over a newline. That keeps line_ exact for every message.
    [[noreturn]] void Fail(const std::string& what) const { throw SyntaxError{what, line_}; }

    bool AtEnd() const { return pos_ >= text_.size(); }
    // Returning '\0' at the end lets callers compare without a bounds check. Those comparisons
    // simply fail there.
    char Peek() const { return AtEnd() ? '\0' : text_[pos_]; }

    void SkipSpace() {
        while (!AtEnd()) {
            const char ch = text_[pos_];
            if (ch == '\n') {
                ++line_;
            } else if (ch != ' ' && ch != '\t' && ch != '\r') {
                return;
            }
            ++pos_;
        }
    }

    void Expect(char ch) {
        SkipSpace();
        if (Peek() != ch) Fail(std::string("expected '") + ch + "'");
        ++pos_;
    }

    // substr clamps at the end of the text, so a tail shorter than `word` just compares unequal.
    // There is no check at the end of the word: in "truex" the "x" is left for the caller to
    // refuse.
    bool Consume(std::string_view word) {
        if (text_.substr(pos_, word.size()) != word) return false;
        pos_ += word.size();
        return true;
    }

    // Line is taken after the space is skipped, so it is the line the value itself starts on. Any
    // text that is not a container, string or literal goes to ParseNumber, which fails with
    // "expected a value".
    Value ParseValue(int depth, bool keep) {
        if (depth > kMaxDepth) Fail("values nested too deeply");
        SkipSpace();
        Value value;
        value.Line = line_;
        const char ch = Peek();
        if (ch == '{') {
            ParseObject(value, depth, keep);
        } else if (ch == '[') {
            ParseArray(value, depth, keep);
        } else if (ch == '"') {
            value.Kind = Value::Type::String;
            std::string text = ParseString();
            if (keep) value.Text = std::move(text);
        } else if (Consume("true")) {
            value.Kind = Value::Type::Bool;
            value.Boolean = true;
        } else if (Consume("false")) {
            value.Kind = Value::Type::Bool;
        } else if (Consume("null")) {
            value.Kind = Value::Type::Null;
        } else {
            value.Kind = Value::Type::Number;
            value.Number = ParseNumber();
        }
        if (!keep) return Value{};
        return value;
    }

    void ParseObject(Value& value, int depth, bool keep) {
        value.Kind = Value::Type::Object;
        // Steps over the '{' that ParseValue peeked.
        ++pos_;
        SkipSpace();
        if (Peek() == '}') {
            ++pos_;
            return;
        }
        while (true) {
            SkipSpace();
            if (Peek() != '"') Fail("expected a member name in double quotes");
            std::string key = ParseString();
            Expect(':');
            // Once keep is false, it stays false for every value nested below. The key is searched
            // linearly in skipped_.
            const bool keep_member =
                keep && std::find(skipped_.begin(), skipped_.end(), key) == skipped_.end();
            Value member = ParseValue(depth + 1, keep_member);
            // Duplicate keys are all kept, in order; Find returns the last one.
            if (keep) value.Members.push_back({std::move(key), std::move(member)});
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            // A trailing comma is refused: after ',' the next pass needs a quoted name.
            Expect('}');
            return;
        }
    }

    void ParseArray(Value& value, int depth, bool keep) {
        value.Kind = Value::Type::Array;
        ++pos_;
        SkipSpace();
        if (Peek() == ']') {
            ++pos_;
            return;
        }
        while (true) {
            // After a trailing comma this reaches ']', which falls through to ParseNumber and
            // fails with "expected a value".
            Value item = ParseValue(depth + 1, keep);
            if (keep) value.Items.push_back(std::move(item));
            SkipSpace();
            if (Peek() == ',') {
                ++pos_;
                continue;
            }
            Expect(']');
            return;
        }
    }

    // Python's json module writes NaN, Infinity and -Infinity; they are read
    // so that the import can say which entry holds them.
    double ParseNumber() {
        // A leading '+' is not accepted.
        if (Consume("NaN")) return std::numeric_limits<double>::quiet_NaN();
        if (Consume("Infinity")) return std::numeric_limits<double>::infinity();
        if (Consume("-Infinity")) return -std::numeric_limits<double>::infinity();
        const std::size_t start = pos_;
        if (Peek() == '-') ++pos_;
        auto digits = [this] {
            const std::size_t from = pos_;
            while (!AtEnd() && text_[pos_] >= '0' && text_[pos_] <= '9') ++pos_;
            return pos_ > from;
        };
        if (!digits()) Fail("expected a value");
        if (Peek() == '.') {
            ++pos_;
            if (!digits()) Fail("expected digits after the decimal point");
        }
        if (Peek() == 'e' || Peek() == 'E') {
            ++pos_;
            if (Peek() == '+' || Peek() == '-') ++pos_;
            if (!digits()) Fail("expected digits in the exponent");
        }
        double number = 0;
        // The span was already checked against the number grammar. from_chars must consume all of
        // it, or the number is malformed.
        const auto [end, error] =
            std::from_chars(text_.data() + start, text_.data() + pos_, number);
        // A number beyond the range of a double is read as infinite, which the
        // import then refuses as it refuses Infinity.
        if (error == std::errc::result_out_of_range) {
            // The sign is read from the first character of the span. For example, "-1e400" becomes
            // -infinity.
            return text_[start] == '-' ? -std::numeric_limits<double>::infinity()
                                       : std::numeric_limits<double>::infinity();
        }
        if (error != std::errc() || end != text_.data() + pos_) Fail("malformed number");
        return number;
    }

    // Exactly four hex digits are read, in either case; the end check refuses input such as
    // "12G4". The result is at most 0xFFFF.
    unsigned ParseHex4() {
        if (pos_ + 4 > text_.size()) Fail("incomplete \\u escape");
        unsigned code = 0;
        const auto [end, error] =
            std::from_chars(text_.data() + pos_, text_.data() + pos_ + 4, code, 16);
        if (error != std::errc() || end != text_.data() + pos_ + 4) Fail("malformed \\u escape");
        pos_ += 4;
        return code;
    }

    // Encodes one code point as one to four UTF-8 bytes, by range. For example, 0xE9 gives 0xC3
    // 0xA9: 0xC0|(0xE9>>6) and 0x80|(0xE9&0x3F).
    static void AppendUtf8(std::string& out, unsigned code) {
        if (code < 0x80) {
            out += static_cast<char>(code);
        } else if (code < 0x800) {
            out += static_cast<char>(0xC0 | code >> 6);
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else if (code < 0x10000) {
            out += static_cast<char>(0xE0 | code >> 12);
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        } else {
            out += static_cast<char>(0xF0 | code >> 18);
            out += static_cast<char>(0x80 | (code >> 12 & 0x3F));
            out += static_cast<char>(0x80 | (code >> 6 & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    unsigned ParseEscapedCode() {
        unsigned code = ParseHex4();
        if (code >= 0xD800 && code < 0xDC00 && Consume("\\u")) {
            const unsigned low = ParseHex4();
            if (low >= 0xDC00 && low < 0xE000)
                return 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
            return 0xFFFD;
        }
        return code >= 0xD800 && code < 0xE000 ? 0xFFFD : code;
    }

    // The caller has already checked the opening quote. Bytes from 0x20 up are copied as they
    // stand, so UTF-8 passes through unchecked.
    std::string ParseString() {
        ++pos_;  // the opening quote
        std::string out;
        while (true) {
            if (AtEnd()) Fail("a string is not closed");
            const char ch = text_[pos_++];
            if (ch == '"') return out;
            if (static_cast<unsigned char>(ch) < 0x20) Fail("a control character inside a string");
            if (ch != '\\') {
                out += ch;
                continue;
            }
            if (AtEnd()) Fail("a string is not closed");
            const char escape = text_[pos_++];
            switch (escape) {
                case '"': out += '"'; break;
                case '\\': out += '\\'; break;
                case '/': out += '/'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'n': out += '\n'; break;
                case 'r': out += '\r'; break;
                case 't': out += '\t'; break;
                case 'u': AppendUtf8(out, ParseEscapedCode()); break;
                default: Fail("an unknown escape in a string");
            }
        }
    }

    // Both are borrowed, so the Parser must not outlive the text or the list. Parse keeps it as a
    // temporary inside the call.
    std::string_view text_;
    const std::vector<std::string>& skipped_;
    std::size_t pos_ = 0;
    int line_ = 1;
};

}  // namespace

// Searches from the back so that the last duplicate wins. A value that is not an object has no
// Members and yields null.
const Value* Value::Find(std::string_view key) const {
    for (auto it = Members.rbegin(); it != Members.rend(); ++it) {
        if (it->Key == key) return &it->Item;
    }
    return nullptr;
}

// On a syntax error Root stays empty, and Error and Line describe the failure. Exceptions of other
// types still propagate.
ParseResult Parse(std::string_view text, const std::vector<std::string>& skipped_keys) {
    ParseResult result;
    try {
        result.Root = Parser(text, skipped_keys).Document();
    } catch (const SyntaxError& error) {
        result.Error = error.What;
        result.Line = error.Line;
    }
    return result;
}

std::string Quoted(std::string_view text) {
    std::string out = "\"";
    for (const char ch : text) {
        switch (ch) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (static_cast<unsigned char>(ch) < 0x20) {
                    char code[8];
                    std::snprintf(code, sizeof code, "\\u%04x", static_cast<unsigned>(ch));
                    out += code;
                } else {
                    out += ch;
                }
        }
    }
    return out + "\"";
}

// to_chars with no format gives the shortest text that reads back exactly: 0.1 gives "0.1". 32
// bytes hold any double, so the null fallback is only a guard.
std::string NumberText(double value) {
    if (!std::isfinite(value)) return "null";
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return error == std::errc() ? std::string(buffer, end) : "null";
}

}  // namespace molvex::json
