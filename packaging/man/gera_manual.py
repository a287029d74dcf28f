#!/usr/bin/python3
"""Manual pages from a light text source, and the check that a page documents its program.

  gera_manual.py gera --fonte F.txt --saida F.1 --nome NOME --versao V
                      [--valor CHAVE=VALOR]... [-- PROGRAMA ARG...]
  gera_manual.py verifica --fonte F.txt [--valor CHAVE=VALOR]... -- PROGRAMA ARG...

The source: "# TITLE" starts a section, "## term" an entry of a list (options, commands, exit
statuses), a blank line a paragraph, "- " a bullet, four blanks a literal line (examples).
Inline `text` is bold, *text* italic. {{uso}} stands for the usage text the program prints
(PROGRAMA ARG..., run at build time), {{KEY}} for a --valor.

verifica compares the program's usage with the entries of the page: every command (a word at
the start of a usage line indented by two blanks) and every option (--word) of the usage must
be the subject of an entry, and every option an entry names must be in the usage.
"""

import argparse
import re
import subprocess
import sys
import unicodedata


def le_uso(programa):
    if not programa:
        return ""
    resultado = subprocess.run(programa, capture_output=True, text=True, encoding="utf-8",
                               env={"LC_ALL": "C.UTF-8", "QT_QPA_PLATFORM": "offscreen"},
                               check=False)
    if resultado.returncode != 0 or not resultado.stdout.strip():
        sys.exit(f"{' '.join(programa)} falhou ({resultado.returncode}): {resultado.stderr}")
    return resultado.stdout


def le_fonte(caminho, valores, uso):
    with open(caminho, encoding="utf-8") as f:
        texto = f.read()
    texto = texto.replace("{{uso}}", "\n".join("    " + l for l in uso.rstrip("\n").split("\n")))
    for chave, valor in valores.items():
        texto = texto.replace("{{" + chave + "}}", valor)
    if falta := re.search(r"\{\{[^}]*\}\}", texto):
        sys.exit(f"{caminho}: valor em falta para {falta.group(0)}")
    return texto


def escapa(texto):
    """Plain text as roff: backslashes, hyphens as minus signs, everything else ASCII."""
    texto = unicodedata.normalize("NFC", texto).replace("\\", "\\e").replace("-", "\\-")
    return "".join(c if ord(c) < 128 else f"\\[u{ord(c):04X}]" for c in texto)


def em_linha(texto):
    """Inline markup: `bold`, *italic*."""
    partes = re.split(r"(`[^`]+`|\*[^*\s][^*]*\*)", texto)
    saida = []
    for p in partes:
        if p.startswith("`") and p.endswith("`") and len(p) > 1:
            saida.append("\\fB" + escapa(p[1:-1]) + "\\fR")
        elif p.startswith("*") and p.endswith("*") and len(p) > 1:
            saida.append("\\fI" + escapa(p[1:-1]) + "\\fR")
        else:
            saida.append(escapa(p))
    linha = "".join(saida)
    # A line may not start with a control character.
    return "\\&" + linha if linha.startswith((".", "'")) else linha


def gera_roff(texto, nome, seccao, versao, manual):
    saida = [f'.TH {escapa(nome.upper())} {seccao} "" "{escapa(nome)} {escapa(versao)}" '
             f'"{escapa(manual)}"',
             # English hyphenation patterns would break Portuguese words in odd places.
             ".nh"]
    linhas = texto.split("\n")
    em_termo = False     # after a "## " entry, paragraphs stay indented with it
    novo_paragrafo = False
    literal = False

    def fecha_literal():
        nonlocal literal, novo_paragrafo
        if literal:
            saida.extend([".EE", ".RE"])
            literal = False
            novo_paragrafo = True

    for i, linha in enumerate(linhas):
        continua_literal = literal and not linha.strip() and any(
            l.startswith("    ") for l in linhas[i + 1:i + 2])
        if linha.startswith("    ") or continua_literal:
            if not literal:
                saida.extend([".IP" if em_termo else ".PP", ".RS 4" if not em_termo else ".RS 0",
                              ".EX"])
                literal = True
            saida.append(escapa(linha[4:]) if linha.strip() else "")
            continue
        fecha_literal()
        if linha.startswith("# "):
            saida.append(".SH " + escapa(linha[2:].strip().upper()))
            em_termo, novo_paragrafo = False, False
        elif linha.startswith("## "):
            saida.extend([".TP", em_linha(linha[3:].strip())])
            em_termo, novo_paragrafo = True, False
        elif linha.startswith("- "):
            saida.extend([".IP \\(bu 2", em_linha(linha[2:].strip())])
            novo_paragrafo = False
        elif not linha.strip():
            novo_paragrafo = True
        else:
            if novo_paragrafo:
                saida.append(".IP" if em_termo else ".PP")
                novo_paragrafo = False
            saida.append(em_linha(linha.strip()))
    fecha_literal()
    return "\n".join(saida) + "\n"


def termos(texto):
    """The subjects of the page's entries: commands and options of each "## " line."""
    comandos, opcoes = set(), set()
    seccao = ""
    for linha in texto.split("\n"):
        if linha.startswith("# "):
            seccao = linha[2:].strip().upper()
        elif linha.startswith("## "):
            termo = linha[3:].replace("`", "").replace("*", "")
            opcoes.update(re.findall(r"(?<![\w-])--[a-z][a-z-]*", termo))
            if seccao == "COMANDOS":
                comandos.add(termo.split()[0])
    return comandos, opcoes


def comandos_e_opcoes_do_uso(uso):
    comandos = {m.group(1) for m in re.finditer(r"^  ([a-z][a-z-]*)\b", uso, re.M)}
    opcoes = set(re.findall(r"(?<![\w-])--[a-z][a-z-]*", uso))
    return comandos, opcoes


def main():
    argumentos = sys.argv[1:]
    programa = []
    if "--" in argumentos:
        programa = argumentos[argumentos.index("--") + 1:]
        argumentos = argumentos[:argumentos.index("--")]
    p = argparse.ArgumentParser()
    p.add_argument("accao", choices=["gera", "verifica"])
    p.add_argument("--fonte", required=True)
    p.add_argument("--saida")
    p.add_argument("--nome")
    p.add_argument("--seccao", default="1")
    p.add_argument("--versao", default="")
    p.add_argument("--manual", default="Comandos do utilizador")
    p.add_argument("--valor", action="append", default=[])
    a = p.parse_args(argumentos)
    valores = dict(v.split("=", 1) for v in a.valor)
    uso = le_uso(programa)
    texto = le_fonte(a.fonte, valores, uso)

    if a.accao == "gera":
        roff = gera_roff(texto, a.nome, a.seccao, a.versao, a.manual)
        with open(a.saida, "w", encoding="ascii", newline="\n") as f:
            f.write(roff)
        return 0

    if not uso:
        sys.exit("verifica precisa do programa: -- PROGRAMA ARG...")
    comandos_uso, opcoes_uso = comandos_e_opcoes_do_uso(uso)
    comandos_pagina, opcoes_pagina = termos(texto)
    falhas = []
    for c in sorted(comandos_uso - comandos_pagina):
        falhas.append(f"o comando {c} do programa não tem entrada em COMANDOS")
    for o in sorted(opcoes_uso - opcoes_pagina):
        falhas.append(f"a opção {o} do programa não tem entrada na página")
    for o in sorted(opcoes_pagina - opcoes_uso):
        falhas.append(f"a página descreve a opção {o}, que o programa não tem")
    for c in sorted(comandos_pagina - comandos_uso):
        falhas.append(f"a página descreve o comando {c}, que o programa não tem")
    for f in falhas:
        print(f"{a.fonte}: {f}", file=sys.stderr)
    if not falhas:
        print(f"{a.fonte}: {len(comandos_uso)} comandos e {len(opcoes_uso)} opções documentados")
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
