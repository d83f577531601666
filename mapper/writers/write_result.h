#pragma once
// How the row writers and the deletes report their outcome.
//
// Every procedure returns a 16-bit result: kDone (-1) when its statements ran
// and every INSERT or UPDATE changed a row; kNotDone (0) otherwise. The
// optional error argument tells why:
//   - the engine's own error when the database refused a statement;
//   - db::kErrGeneric with a message when an INSERT or UPDATE changed no row,
//     when a key or number cell does not hold a whole number (nothing is run
//     then), when the repository number names no open repository, or when a
//     procedure needs a list window that is not there.
// The error is cleared (number 0) when the result is kDone, and also when
// glbl_DeleteOwnerRow refuses an owner that is still in use (kNotDone after
// its V0030 message): a caller tells a refusal from a failure by the error.
#include <cstdint>

#include "platform/dbengine/db_engine.h"

namespace writers {

inline constexpr int16_t kDone = -1;
inline constexpr int16_t kNotDone = 0;

}  // namespace writers
