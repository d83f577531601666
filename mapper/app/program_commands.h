#pragma once
// Connects the frame and the list windows to the libraries built on the shell:
// the Create and Create Record Array commands and the double click on a
// row-number cell open the editors through their dispatcher; Delete runs the
// Delete command; Import External File and Load HSK DBD for Reference run the
// import commands.
void InstallProgramCommands();
