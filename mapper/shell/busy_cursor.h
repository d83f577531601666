#pragma once
// The busy cursor as a nesting counter: every long operation brackets itself
// with glbl_BeginWait and glbl_EndWait; the hourglass shows while any runs.

// Nesting depth; never below 0.
extern int g_WaitDepth;

void glbl_BeginWait();
// Unbalanced calls leave the depth at 0 and the default pointer.
void glbl_EndWait();
