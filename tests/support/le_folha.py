#!/usr/bin/python3
"""Opens a workbook with openpyxl, a reader that has nothing of the writer, and prints what
its first sheet holds as JSON: the sheet names, the frozen cell and, per row, each cell as
"type:value" ("s" text, "n" number, "b" boolean as 1/0, "d" date in ISO form; "" when empty).
Exit status 1, with the reason on standard error, when the file does not open."""
import json
import sys

import openpyxl


def celula(c):
    v = c.value
    if v is None:
        return ""
    if isinstance(v, bool):
        return "b:" + ("1" if v else "0")
    if isinstance(v, (int, float)):
        return "n:" + repr(v)
    if hasattr(v, "isoformat"):
        return "d:" + v.isoformat()
    return "s:" + str(v)


def main():
    try:
        livro = openpyxl.load_workbook(sys.argv[1])
    except Exception as e:  # any reason the file cannot be read is the answer
        print(f"{type(e).__name__}: {e}", file=sys.stderr)
        return 1
    folha = livro.worksheets[0]
    linhas = [[celula(c) for c in linha] for linha in folha.iter_rows()]
    json.dump({"folhas": livro.sheetnames, "painel": folha.freeze_panes or "", "linhas": linhas},
              sys.stdout, ensure_ascii=False)
    return 0


if __name__ == "__main__":
    sys.exit(main())
