#include "fuzzy/TextTokens.h"

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <stdexcept>

std::string nextToken(const std::string& text, const std::string& delimiters, std::string::size_type& pos)
{
    const std::string::size_type npos = std::string::npos;
    const bool atEnd = pos == text.size();
    const std::string::size_type start = pos < text.size() ? text.find_first_not_of(delimiters, pos) : npos;
    const std::string::size_type end = start == npos ? npos : text.find_first_of(delimiters, start);
    const std::string::size_type next = end == npos ? npos : text.find_first_not_of(delimiters, end);
    // A call made exactly at the end of the text leaves no position, so a caller sees that the
    // text is used up; otherwise the position stops at the end of the text.
    if (atEnd)
        pos = next;
    else
        pos = next == npos ? text.size() : next;
    if (start == npos)
        return std::string();
    return text.substr(start, end == npos ? npos : end - start);
}

std::string trimRight(const std::string& text, const std::string& set)
{
    const std::string::size_type last = text.find_last_not_of(set);
    return last == std::string::npos ? std::string() : text.substr(0, last + 1);
}

std::string trimLeft(const std::string& text, const std::string& set)
{
    const std::string::size_type first = text.find_first_not_of(set);
    return first == std::string::npos ? std::string() : text.substr(first);
}

std::string trim(const std::string& text, const std::string& set)
{
    return trimLeft(trimRight(text, set), set);
}

void skipBlanks(const std::string& text, std::string::size_type& pos)
{
    while (pos < text.size() && text[pos] == ' ')
        ++pos;
}

int32_t toInteger(const std::string& token)
{
    const char* begin = token.c_str();
    char* end = nullptr;
    errno = 0;
    const long value = std::strtol(begin, &end, 10);
    if (end == begin)
        throw std::invalid_argument("not an integer: \"" + token + "\"");
    if (errno == ERANGE || value < INT32_MIN || value > INT32_MAX)
        throw std::out_of_range("integer out of range: \"" + token + "\"");
    return static_cast<int32_t>(value);
}

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Length of the plain decimal number at the start of text (after white space), 0 if none:
// sign, digits with an optional point (one digit at least), optional exponent. Hexadecimal
// forms and the infinity and not-a-number words are not numbers here: "0x10" reads as 0.
size_t decimalNumberLength(const char* text)
{
    size_t i = 0;
    while (text[i] == ' ' || text[i] == '\t' || text[i] == '\n' || text[i] == '\r' || text[i] == '\v' ||
           text[i] == '\f')
        ++i;
    if (text[i] == '+' || text[i] == '-')
        ++i;
    size_t digits = 0;
    while (isDigit(text[i])) {
        ++i;
        ++digits;
    }
    if (text[i] == '.') {
        ++i;
        while (isDigit(text[i])) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        size_t j = i + 1;
        if (text[j] == '+' || text[j] == '-')
            ++j;
        if (isDigit(text[j])) {
            while (isDigit(text[j]))
                ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

float toReal(const std::string& token)
{
    const size_t length = decimalNumberLength(token.c_str());
    if (length == 0)
        throw std::invalid_argument("not a number: \"" + token + "\"");
    const std::string number = token.substr(0, length);
    errno = 0;
    const double value = std::strtod(number.c_str(), nullptr);
    // Only an overflow of the double range fails; a value too small for a double reads as the
    // nearest double (0 or a subnormal), which is what the float would hold anyway.
    if (errno == ERANGE && std::isinf(value))
        throw std::out_of_range("number out of range: \"" + token + "\"");
    // Beyond the float range this becomes an infinity (IEEE conversion), without failing.
    return static_cast<float>(value);
}
