#pragma once
// Connects the frame and the list windows to their row commands: the Create
// and Create Record Array commands and the double click on a row-number cell
// open the editors through their dispatcher; Delete runs the Delete command.
void InstallProgramCommands();
