#pragma once
// The busy cursor as a nesting counter: every long operation brackets itself
// with glbl_BeginWait and glbl_EndWait; the hourglass shows while any runs.

// Nesting depth; never below 0.
extern int g_WaitDepth;

void glbl_BeginWait();
// Unbalanced calls leave the depth at 0 and the default pointer.
void glbl_EndWait();

// Brackets a scope with glbl_BeginWait and glbl_EndWait, also when it is left
// by an exception.
class BusyCursorScope {
 public:
  BusyCursorScope() { glbl_BeginWait(); }
  ~BusyCursorScope() { glbl_EndWait(); }
  BusyCursorScope(const BusyCursorScope&) = delete;
  BusyCursorScope& operator=(const BusyCursorScope&) = delete;
};
