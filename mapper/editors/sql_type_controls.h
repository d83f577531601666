#pragma once
// The SQL data type of a column editor follows its native type and length. The
// procedures take the editor form and find its controls by name: the native
// type combo box cboDatatype, the SQL type combo box cboSQLDatatype (an
// editable list: a completed type such as "DECIMAL(7,2)" is no list entry) and
// the length text box txtLength. A form without cboSQLDatatype is left alone;
// a missing txtLength counts as an empty length.
class QWidget;

// A native type was chosen in cboDatatype: cboSQLDatatype takes that type's
// default SQL type, completed from txtLength where it is a template. Nothing
// changes on a form without cboDatatype.
void glbl_SetDefaultSqlDatatype(QWidget* editorForm);

// Completes a template in cboSQLDatatype from txtLength (and, for decimals,
// the native type of cboDatatype).
void glbl_FillSqlTypeLength(QWidget* editorForm);
