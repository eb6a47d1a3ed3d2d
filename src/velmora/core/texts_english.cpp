// The English texts, loaded first every time.
#include "core/texts_languages.hpp"

namespace velmora {
namespace {

// The framed messages join their lines to one literal: no comma is missing there.
// NOLINTBEGIN(bugprone-suspicious-missing-comma)

#define CR "\r"
#define EOL "\r\n"

constexpr std::string_view basic[] = {
    "Are you sure ?",
    "Close Window",
    "Close not allowed",
    "Program Already Running",
    "Edit",
    "Ok",
    "Cancel",
    "Apply",
    "Pag.",
    "Attention",
    "Information",
    "Stop",
};
constexpr std::string_view browse_buttons[] = {"Append", "Edit", "&Cancel", "&OK"};
constexpr std::string_view errors[] = {
    "Window: ",
    " is not defined. Program terminated",
    "Velmora Error",
    "Control: ",
    " Of ",
    " Already defined. Program terminated",
    "Browse: Type Not Allowed. Program terminated",
    "Browse: Append Clause Can't Be Used With Fields Not Belonging To Browse WorkArea.",
    "Record Is Being Edited By Another User",
    "Warning",
    "Invalid Entry",
};
constexpr std::string_view delete_record[] = {"Are you sure ?", "Delete Record"};
constexpr std::string_view edit_dialog[] = {
    CR "Delete record" CR "Are you sure ?" CR,
    CR "Index file missing" CR "Can`t do search" CR,
    CR "Can`t find index field" CR "Can`t do search" CR,
    CR "Can't do search by" CR "fields memo or logic" CR,
    CR "Record not found" CR,
    CR "To many cols" CR "The report can't fit in the sheet" CR,
};
constexpr std::string_view edit_labels[] = {
    "Record",
    "Record count",
    "       (New)",
    "      (Edit)",
    "Enter record number",
    "Find",
    "Search text",
    "Search date",
    "Search number",
    "Report definition",
    "Report columns",
    "Available columns",
    "Initial record",
    "Final record",
    "Report of ",
    "Date:",
    "Initial record:",
    "Final record:",
    "Ordered by:",
    "Yes",
    "No",
    "Page ",
    " of ",
};
constexpr std::string_view edit_buttons[] = {
    "Close", "New",  "Edit", "Delete", "Find", "Goto",   "Report", "First", "Previous",
    "Next",  "Last", "Save", "Cancel", "Add",  "Remove", "Print",  "Close",
};
constexpr std::string_view edit_errors[] = {
    "EDIT, workarea name missing",
    "EDIT, this workarea has more than 16 fields",
    "EDIT, refresh mode out of range (please report bug)",
    "EDIT, main event number out of range (please report bug)",
    "EDIT, list event number out of range (please report bug)",
};
constexpr std::string_view edit_ex_buttons[] = {
    "&Close",
    "&New",
    "&Modify",
    "&Delete",
    "&Find",
    "&Print",
    "&Cancel",
    "&Ok",
    "&Copy",
    "&Activate Filter",
    "&Deactivate Filter",
    "&Restore",
    "&Retry",
};
constexpr std::string_view edit_ex_labels[] = {
    "None",
    "Record",
    "Total",
    "Active order",
    "Options",
    "New record",
    "Modify record",
    "Select record",
    "Find record",
    "Print options",
    "Available fields",
    "Fields to print",
    "Available printers",
    "First record to print",
    "Last record to print",
    "Delete record",
    "Preview",
    "View page thumbnails",
    "Filter Condition: ",
    "Filtered: ",
    "Filtering Options",
    "Database Fields",
    "Comparison Operator",
    "Filter Value",
    "Select Field To Filter",
    "Select Comparison Operator",
    "Equal",
    "Not Equal",
    "Greater Than",
    "Lower Than",
    "Greater or Equal Than",
    "Lower or Equal Than",
};
constexpr std::string_view edit_ex_messages[] = {
    EOL "Can't find an active area.   " EOL "Please select any area before call EDIT   " EOL,
    "Type the field value (any text)",
    "Type the field value (any number)",
    "Select the date",
    "Check for true value",
    "Enter the field value",
    "Select any record and press OK",
    EOL "You are going to delete the active record   " EOL "Are you sure?    " EOL,
    EOL "There isn't any active order   " EOL "Please select one   " EOL,
    EOL "Can't do searches by fields memo or logic   " EOL,
    EOL "Record not found   " EOL,
    "Select the field to include to list",
    "Select the field to exclude from list",
    "Select the printer",
    "Push button to include field",
    "Push button to exclude field",
    "Push button to select the first record to print",
    "Push button to select the last record to print",
    EOL "No more fields to include   " EOL,
    EOL "First select the field to include   " EOL,
    EOL "No more fields to exlude   " EOL,
    EOL "First select th field to exclude   " EOL,
    EOL "You don't select any field   " EOL "Please select the fields to include on print   " EOL,
    EOL "Too many fields   " EOL "Reduce number of fields   " EOL,
    EOL "Printer not ready   " EOL,
    "Ordered by",
    "From record",
    "To record",
    "Yes",
    "No",
    "Page:",
    EOL "Please select a printer   " EOL,
    "Filtered by",
    EOL "There is an active filter    " EOL,
    EOL "Can't filter by memo fields    " EOL,
    EOL "Select the field to filter    " EOL,
    EOL "Select any operator to filter    " EOL,
    EOL "Type any value to filter    " EOL,
    EOL "There isn't any active filter    " EOL,
    EOL "Deactivate filter?   " EOL,
    EOL "Record locked by another user    " EOL,
    EOL "You are going to restore the deleted record   " EOL "Are you sure?    " EOL,
};

#undef CR
#undef EOL

constexpr LanguageTexts english{basic,           browse_buttons, errors,          delete_record,
                                edit_dialog,     edit_labels,    edit_buttons,    edit_errors,
                                edit_ex_buttons, edit_ex_labels, edit_ex_messages};

static_assert(std::size(basic) == 12 && std::size(browse_buttons) == 4 && std::size(errors) == 11 &&
              std::size(delete_record) == 2 && std::size(edit_dialog) == 6 &&
              std::size(edit_labels) == 23 && std::size(edit_buttons) == 17 &&
              std::size(edit_errors) == 5 && std::size(edit_ex_buttons) == 13 &&
              std::size(edit_ex_labels) == 32 && std::size(edit_ex_messages) == 42);

// NOLINTEND(bugprone-suspicious-missing-comma)

}  // namespace

const LanguageTexts& english_texts() { return english; }

}  // namespace velmora
