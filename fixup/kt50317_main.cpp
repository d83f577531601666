// kt50317: repairs the ZEL/KOR function mappings of a federated database's
// catalog. Run in the folder that holds KT50317.bnd: kt50317 <dbname>
#include "fixup/fixup_run.h"
#include "fixup/run_state.h"

#include <iostream>

int main(int argc, char** argv) {
  fixup::set_output(std::cout);
  const int result = fixup::fixup_main(argc, argv);
  fixup::flush_out();
  return fixup::exit_status(result);
}
