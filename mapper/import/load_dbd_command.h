#pragma once
// File, Load HSK DBD for Reference: asks for a file, makes sure it is a DBD
// source (E0005 otherwise) and loads it as the reference (dbd_window.h).
void mnuDBD_Click();
