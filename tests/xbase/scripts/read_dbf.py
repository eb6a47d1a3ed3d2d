"""Prints a DBF table as another program reads it: one line a record, the deletion mark and
the fields separated by tabs (memos included, dates as yyyy-mm-dd)."""
import sys

import dbfread

table = dbfread.DBF(sys.argv[1], load=False, char_decode_errors="replace")
for record, deleted in [(r, False) for r in table] + [(r, True) for r in table.deleted]:
    cells = ["*" if deleted else ""]
    for value in record.values():
        if value is None:
            cells.append("")
        elif hasattr(value, "isoformat"):
            cells.append(value.isoformat())
        elif isinstance(value, bool):
            cells.append("T" if value else "F")
        else:
            cells.append(str(value))
    sys.stdout.write("\t".join(cells) + "\n")
