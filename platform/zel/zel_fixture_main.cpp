// zelfixture: creates and dumps test databases of the client layer.
//   zelfixture create <folder> <NAME> [<description file>]
//   zelfixture dump <folder> <NAME>
// A description holds one row a line ('#' starts a comment):
//   server <SERVER> <TYPE> <VERSION or -> [<mapping record name>...]
//   mapping <FUNCTION_MAPPING> [<SERVER_TYPE>]
#include "platform/zel/zel_fixture.h"

#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

int main(int argc, char** argv) {
  const std::string command = argc > 1 ? argv[1] : "";
  if (command == "dump" && argc == 4) {
    std::cout << zel::fixture::dump_database(argv[2], argv[3]);
    return 0;
  }
  if (command == "create" && (argc == 4 || argc == 5)) {
    std::vector<zel::fixture::Server> servers;
    std::vector<zel::fixture::FunctionMapping> mappings;
    std::string error;
    if (argc == 5) {
      std::ifstream in(argv[4]);
      if (!in) {
        std::cerr << "zelfixture: cannot read " << argv[4] << "\n";
        return 1;
      }
      std::stringstream text;
      text << in.rdbuf();
      if (!zel::fixture::parse_spec(text.str(), servers, mappings, &error)) {
        std::cerr << "zelfixture: " << argv[4] << ": " << error << "\n";
        return 1;
      }
    }
    if (!zel::fixture::create_database(argv[2], argv[3], servers, mappings, &error)) {
      std::cerr << "zelfixture: " << error << "\n";
      return 1;
    }
    return 0;
  }
  std::cerr << "usage: zelfixture create <folder> <NAME> [<description file>]\n"
               "       zelfixture dump <folder> <NAME>\n";
  return 2;
}
