#!/usr/bin/env python3
"""Writes the import templates (one header row each) as minimal .xlsx workbooks.

The server reads the files; these only name the columns its import accepts. Run it from the
repository root after changing a column: python3 assets/file/make_templates.py
"""
import os
import zipfile
from xml.sax.saxutils import escape

TEMPLATES = {
    "customers.xlsx": ("Mijozlar", ["Ism", "Telefon", "Telegram", "Guruh", "Qarz (so'm)", "Qarz ($)", "Izoh"]),
    "example-excel.xlsx": ("Mahsulotlar", ["Nomi", "Shtrix kod", "Bo'lim", "Brend", "O'lchov birligi",
                                            "Tan narx", "Sotuv narx", "Ulgurji narx", "Miqdor"]),
}

CONTENT_TYPES = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types">
<Default Extension="rels" ContentType="application/vnd.openxmlformats-package.relationships+xml"/>
<Default Extension="xml" ContentType="application/xml"/>
<Override PartName="/xl/workbook.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.sheet.main+xml"/>
<Override PartName="/xl/worksheets/sheet1.xml" ContentType="application/vnd.openxmlformats-officedocument.spreadsheetml.worksheet+xml"/>
</Types>"""

ROOT_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument" Target="xl/workbook.xml"/>
</Relationships>"""

WORKBOOK_RELS = """<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">
<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" Target="worksheets/sheet1.xml"/>
</Relationships>"""


def workbook(sheet):
    return ("""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main" """
            """xmlns:r="http://schemas.openxmlformats.org/officeDocument/2006/relationships">
<sheets><sheet name="%s" sheetId="1" r:id="rId1"/></sheets>
</workbook>""" % escape(sheet))


def column(index):
    name = ""
    index += 1
    while index:
        index, rest = divmod(index - 1, 26)
        name = chr(ord("A") + rest) + name
    return name


def worksheet(headers):
    cells = "".join('<c r="%s1" t="inlineStr"><is><t>%s</t></is></c>' % (column(i), escape(text))
                    for i, text in enumerate(headers))
    return ("""<?xml version="1.0" encoding="UTF-8" standalone="yes"?>
<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">
<sheetData><row r="1">%s</row></sheetData>
</worksheet>""" % cells)


def write(path, sheet, headers):
    # A fixed time stamp keeps the files the same on every run.
    with zipfile.ZipFile(path, "w", zipfile.ZIP_DEFLATED) as book:
        for name, text in [("[Content_Types].xml", CONTENT_TYPES), ("_rels/.rels", ROOT_RELS),
                           ("xl/workbook.xml", workbook(sheet)), ("xl/_rels/workbook.xml.rels", WORKBOOK_RELS),
                           ("xl/worksheets/sheet1.xml", worksheet(headers))]:
            info = zipfile.ZipInfo(name, date_time=(2024, 1, 1, 0, 0, 0))
            info.compress_type = zipfile.ZIP_DEFLATED
            book.writestr(info, text.encode("utf-8"))


if __name__ == "__main__":
    folder = os.path.dirname(os.path.abspath(__file__))
    for file_name, (sheet, headers) in TEMPLATES.items():
        write(os.path.join(folder, file_name), sheet, headers)
