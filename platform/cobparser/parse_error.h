#pragma once
// The one way the copybook parser reports what it does not accept: the 1-based
// source line and the cause.
#include <stdexcept>
#include <string>

namespace cobparser {

class ParseError : public std::runtime_error {
 public:
  ParseError(int line, const std::string& cause)
      : std::runtime_error("line " + std::to_string(line) + ": " + cause), line_(line) {}
  int line() const { return line_; }

 private:
  int line_;
};

// Quotes a piece of source text for a message, shortened when it is long.
std::string quoted(std::string_view text);

}  // namespace cobparser
