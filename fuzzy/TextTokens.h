#pragma once
// Tokenizer and tolerant number conversions shared by the knowledge-base and option-file readers.

#include <cstdint>
#include <string>

// Next token of text at or after pos, skipping leading delimiters; pos is left on the first
// non-delimiter after the token (or at the end of text; npos when called at the end).
std::string nextToken(const std::string& text, const std::string& delimiters, std::string::size_type& pos);

std::string trim(const std::string& text, const std::string& set);
std::string trimLeft(const std::string& text, const std::string& set);
std::string trimRight(const std::string& text, const std::string& set);

// Moves pos past blanks (not tabs).
void skipBlanks(const std::string& text, std::string::size_type& pos);

// Leading white space skipped, trailing text ignored. Throw std::invalid_argument when no number
// can be read, std::out_of_range when it does not fit (32-bit integer; double range for reals).
int32_t toInteger(const std::string& token);
float toReal(const std::string& token);
