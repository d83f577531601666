#pragma once
// The messages every editor's OK step shows.
#include <string>

#include "platform/dbengine/db_engine.h"

class QWidget;

namespace editors {

inline constexpr int kValidationTitle = 2004;  // "Validation Error"
inline constexpr char kSaveErrorTitle[] = "Database Error";

// String-table checks that several editors share.
inline constexpr int kTableNameNotUnique = 2013;  // "(V0005) Table Name must be Unique"
inline constexpr int kColumnNameIsNull = 2024;    // "(V0016) Column Name is Null"
inline constexpr int kLengthIsNull = 2031;

// Checks of the table and column editors whose texts have no string-table entry.
inline constexpr char kTableNameIsNull[] = "(V0004) Table Name is Null";
inline constexpr char kSegmentNameIsNull[] = "(V0018) Segment Name is Null";
inline constexpr char kFieldNameIsNull[] = "(V0021) Field Name is Null";
inline constexpr char kOffsetNotANumber[] = "(V0051) Offset is not a valid number";
inline constexpr char kLengthNotANumber[] = "(V0052) Length is not a valid number";

// A failed check: the focus goes to the offending control, the busy cursor is
// lowered, a beep, and the message of the string table in an exclamation box
// titled "Validation Error".
void ShowValidationError(QWidget* offending, int messageId);
// The same for a message that has no string-table entry: its text as given.
// A few messages sound the beep after the box instead of before it.
enum class BeepAt { BeforeBox, AfterBox };
void ShowValidationError(QWidget* offending, const std::string& text, BeepAt beep = BeepAt::BeforeBox);

// The repository refused the row: the engine's message in an error box.
void ShowSaveError(const db::DbError& error);

}  // namespace editors
