// Test helper run as a separate process: tries to open a file through the
// engine as another program would.
//   lock_probe open PATH  -> exit 0 opened (and closed), 1 in use, 2 not a database, 3 other
//   lock_probe hold PATH  -> opens, prints "held", keeps the file until stdin ends
#include <cstdio>
#include <iostream>
#include <string>

#include "platform/dbengine/db_engine.h"

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s open|hold PATH\n", argv[0]);
    return 64;
  }
  const std::string mode = argv[1];
  db::DbError error;
  auto database = db::OpenDatabase(argv[2], &error);
  if (!database) {
    if (error.number == db::kErrFileInUse) return 1;
    if (error.number == db::kErrNotDatabase) return 2;
    return 3;
  }
  if (mode == "hold") {
    std::cout << "held" << std::endl;
    std::string line;
    while (std::getline(std::cin, line)) {
    }
  }
  return 0;
}
