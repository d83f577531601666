#pragma once
// File, Load IDMS Schema for Reference (full edition): asks for a schema or
// subschema report until one is loaded or the dialog is cancelled. After a
// schema it offers to load a subschema at once; a file that is neither is
// refused (E0015) and the dialog comes back.
void mnuSchema_Click();
