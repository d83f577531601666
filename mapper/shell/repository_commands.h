#pragma once
// The File commands New, Open, Close and Close All Repositories.
class MainFrame;

void RunNewRepository(MainFrame& frame);
void RunOpenRepository(MainFrame& frame);
// Closes the active Data Catalogs window and with it its repository.
void RunCloseRepository();
void RunCloseAllRepositories();
