#pragma once
// The names that tell the file editors where records are kept: a dataset (DS)
// name or a catalog takes 44 characters, a DD name 8, a DD name of the NEP
// types 7. The limits bound what the user types, never a stored name.
namespace editors {

inline constexpr int kDatasetNameLimit = 44;
inline constexpr int kDDNameLimit = 8;
inline constexpr int kNepDDNameLimit = 7;

}  // namespace editors
