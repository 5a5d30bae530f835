#pragma once
// Text helpers without Qt, on UTF-8: memo lines, trimming and the Turkish upper case. The
// numeric kernels use these; the QString helpers of turkish_text and the memo lines of the
// combinations build on the same functions.
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace dorvek {

// Lines of a text split at CR LF, LF or CR; a final line break adds no empty line.
std::vector<std::string> SplitLines(std::string_view text);
int LineCount(std::string_view text);
// Lines joined by CR LF, without a final line break.
std::string JoinLines(std::span<const std::string> lines);

// Blanks and control characters removed from both ends.
std::string TrimBlanks(std::string_view text);

// TurkishUpper on UTF-8 for the letters of the program's character set (Latin-1 and Latin
// Extended-A): i → İ and ı → I first, then every other small letter to its capital. Other
// characters, and bytes that are not UTF-8, are copied unchanged.
std::string TurkishUpperText(std::string_view text);

}  // namespace dorvek
