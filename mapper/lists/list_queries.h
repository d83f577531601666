#pragma once
// The queries behind the list windows. Keys go into the statements as numbers:
// a key is read from a grid cell and must pass ParseKey first, so that no text
// of a repository file can change what a statement does.
#include <optional>
#include <string>

namespace lists {

// A row key from its cell text: blanks around it allowed, then an optional
// minus sign and digits; anything else gives nullopt.
std::optional<long long> ParseKey(const std::string& text);

std::string TablesQuery(long long dbaseId);
std::string ColumnsQuery(long long tableNo);
std::string IndexesQuery(long long tableNo);
std::string OwnersQuery();
std::string SetsQuery(long long tableNo);

}  // namespace lists
