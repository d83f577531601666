#pragma once
// The IDMS report fixtures of the tests (testing/idms beside this file): an
// employee schema report and subschema reports of it, one construct each.
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

namespace idmstest {

// The path of a fixture file.
inline std::string FixturePath(const std::string& name) {
  return std::string(std::getenv("QMR_TEST_DATA")) + "/testing/idms/" + name;
}

// Its bytes.
inline std::string Fixture(const std::string& name) {
  std::ifstream in(FixturePath(name), std::ios::binary);
  std::ostringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The same text with CR LF line ends.
inline std::string WithCrLf(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += '\r';
    out += c;
  }
  return out;
}

}  // namespace idmstest
