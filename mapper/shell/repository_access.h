#pragma once
// What the File commands need of the table of open repositories: finding a
// file that is open already, opening and checking a file into a slot,
// querying its Data Catalogs, closing a slot, copying the template.
#include <memory>
#include <string>

namespace db {
class Snapshot;
}

// Slot whose file is the same file as path (same canonical path); 0 when none.
int FindOpenRepositorySlot(const std::string& path);

// Opens the file into the lowest free slot and checks it, with one repair
// attempt. The slot number on success; 0 when the file is no valid
// repository, which is then closed again and its slot left free.
int OpenCheckedRepository(const std::string& path);

// The Data Catalogs of the open slot, hidden ones left out, in name order;
// nullptr when they cannot be read.
std::unique_ptr<db::Snapshot> QueryDataCatalogs(int slot);

// Records the file of an open slot.
void SetRepositoryPath(int slot, const std::string& path);

// Closes the slot's file and frees the slot; nothing for a free slot.
void CloseRepositorySlot(int slot);

// The template repository beside the program.
std::string TemplateRepositoryPath(const std::string& programDir);

// Copies the template to target (replacing a file there); false with the
// reason when it fails, leaving no partial file at target.
bool CopyTemplateRepository(const std::string& templatePath, const std::string& target,
                            std::string* why);

// Start-up state of the table of open repositories: one free slot.
void ResetRepositoryTable();
