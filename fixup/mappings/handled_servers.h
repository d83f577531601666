#pragma once
// The servers a drop or an add has already taken up in its scan, newest
// first. A row written back is deleted and inserted again, so the scan's
// cursor may return it a second time; the list lets the scan pass it over.
#include <cstring>
#include <forward_list>

namespace fixup {

class HandledServers {
 public:
  bool contains(const char* server) const {
    for (const Node& n : nodes_)
      if (std::strcmp(n.server, server) == 0) return true;
    return false;
  }
  void add(const char* server) {
    Node n{};
    std::strncpy(n.server, server, sizeof n.server - 1);
    nodes_.push_front(n);
  }

 private:
  struct Node {
    char server[20];
  };
  std::forward_list<Node> nodes_;
};

}  // namespace fixup
