#pragma once
// The one base of the failures the program does not handle where they happen. It carries the
// program's message text (UTF-8), which the window shows in its error box and the batch command
// prints; the header needs no Qt, so numeric code can throw it too.
#include <stdexcept>
#include <string>

namespace dorvek {

class DorvekError : public std::runtime_error {
  public:
    explicit DorvekError(const std::string& message) : std::runtime_error(message) {}
};

}  // namespace dorvek
