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

float toReal(const std::string& token)
{
    const char* begin = token.c_str();
    char* end = nullptr;
    errno = 0;
    const double value = std::strtod(begin, &end);
    if (end == begin)
        throw std::invalid_argument("not a number: \"" + token + "\"");
    // Only an overflow of the double range fails; a value too small for a double reads as the
    // nearest double (0 or a subnormal), which is what the float would hold anyway.
    if (errno == ERANGE && std::isinf(value))
        throw std::out_of_range("number out of range: \"" + token + "\"");
    // Beyond the float range this becomes an infinity (IEEE conversion), without failing.
    return static_cast<float>(value);
}
