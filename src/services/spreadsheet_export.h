#pragma once
#include "services/table_export.h"

namespace orvalen {

class Launcher;
class Notifier;
class ProgramFolder;

// The program's one spreadsheet export. With a spreadsheet program
// registered for xlsx files the table becomes <folder>/<sheet name>.xlsx,
// which that program opens. Without one (or when the workbook cannot be
// written, which is logged) the operator is told that a CSV file is written
// instead (naming libxlsxwriter when it is what is missing), and
// <folder>/<sheet name>.csv is written and opened with the desktop. A file
// that failed to write is never opened; one that the desktop fails to open is
// named in a message with why. The files are written once the desktop has
// said whether it has a spreadsheet program, from the event loop.
void exportToSpreadsheet(const ProgramFolder& folder, ExportTable table, Launcher& launcher, Notifier& notifier);

} // namespace orvalen
