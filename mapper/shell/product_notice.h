#pragma once
// What the About box and the start-up screen both show: the program icon
// (Picture1) beside the product name, version and notice (Label1 to Label3).
class QHBoxLayout;
class QLabel;
class QString;
class QVBoxLayout;
class QWidget;

struct ProductNotice {
  QHBoxLayout* layout;  // the picture, then the column of texts
  QVBoxLayout* texts;   // Label1 to Label3; a caller may add more below them
};

// Builds the notice's controls as children of owner; the caller places layout.
ProductNotice MakeProductNotice(QWidget* owner);

// A word-wrapped label of plain text (never read as rich text).
QLabel* PlainLabel(const QString& name, const QString& text, QWidget* parent);
