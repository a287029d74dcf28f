#!/usr/bin/env python3
"""Checks that no folder includes a header of a folder above it (or of a sibling family), and
that no logic below the windows lets the event loop run (only a window's interaction may).

Each source folder has a level; a file may include headers of its own folder and of folders
of a lower level. Headers are found by name, as the build's include paths find them."""
import os
import re
import sys

RAIZ = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), '..', '..')

# (folder prefix, level). The longest matching prefix decides a file's folder.
NIVEIS = [
    ('core', 0),
    ('libs/dataaccess', 1),
    ('libs/controls/botao', 1),
    ('libs', 2),             # client libraries: the core and the button control only
    ('libs/controls/designer', 2.5),
    ('settings', 2),
    ('transfer', 3),
    ('exporting', 4),
    ('exporters', 5),
    ('demo', 5),
    ('ui/controls', 6.0),
    ('ui/widgets', 6.1),
    ('ui/grid', 6.2),
    ('ui/transfer', 6.3),
    ('ui/lista', 6.4),
    ('ui/parametros', 6.5),
    ('ui', 6.6),
    ('exporters/*/window', 7),
    ('programs', 8),
]
PASTAS_FONTE = ('core', 'libs', 'settings', 'transfer', 'exporting', 'exporters', 'ui', 'programs', 'demo')
INCLUSAO = re.compile(r'^\s*#\s*include\s*[<"]([^>"]+)[>"]', re.M)
EVENTOS = re.compile(r'\bprocessEvents\s*\(')
# Logic: the levels below the UI, client libraries aside (they are programs' own widgets).
NIVEL_UI = 6.0


def pasta_de(caminho):
    partes = caminho.split('/')
    if len(partes) >= 4 and partes[0] == 'exporters' and partes[2] == 'window':
        return '/'.join(partes[:3]), 7
    melhor = None
    for prefixo, nivel in NIVEIS:
        if '*' in prefixo:
            continue
        if caminho == prefixo or caminho.startswith(prefixo + '/'):
            if melhor is None or len(prefixo) > len(melhor[0]):
                melhor = (prefixo, nivel)
    if melhor is None:
        return None, None
    prefixo, nivel = melhor
    # Every family, client library or transfer protocol is a folder of its own.
    profundidade = {'exporters': 2, 'libs': 2, 'transfer': 2, 'programs': 2}.get(prefixo)
    if profundidade and len(partes) > profundidade:
        prefixo = '/'.join(partes[:profundidade])
        if prefixo == 'libs/controls' and len(partes) > 3:
            prefixo = '/'.join(partes[:3])
            nivel = dict(NIVEIS).get(prefixo, nivel)
    return prefixo, nivel


def main():
    cabecalhos = {}
    ficheiros = []
    for pasta in PASTAS_FONTE:
        for raiz, dirs, nomes in os.walk(os.path.join(RAIZ, pasta)):
            dirs[:] = [d for d in dirs if d not in ('example',)]
            for nome in nomes:
                if not nome.endswith(('.h', '.cpp')):
                    continue
                relativo = os.path.relpath(os.path.join(raiz, nome), RAIZ).replace(os.sep, '/')
                ficheiros.append(relativo)
                if nome.endswith('.h'):
                    cabecalhos.setdefault(nome, []).append(relativo)
    erros = []
    for ficheiro in ficheiros:
        origem, nivel = pasta_de(ficheiro)
        if origem is None:
            continue
        with open(os.path.join(RAIZ, ficheiro), encoding='utf-8', errors='replace') as f:
            texto = f.read()
        if nivel < NIVEL_UI and not origem.startswith('libs/') and origem != 'demo' \
                and EVENTOS.search(texto):
            erros.append(f'{ficheiro}: calls processEvents ({origem} is logic; a window\'s interaction lets events run)')
        for incluido in INCLUSAO.findall(texto):
            nome = incluido.split('/')[-1]
            candidatos = cabecalhos.get(nome, [])
            # A header of the file's own folder wins over a namesake elsewhere.
            if any(pasta_de(c)[0] == origem for c in candidatos):
                continue
            for destino_ficheiro in candidatos:
                destino, nivel_destino = pasta_de(destino_ficheiro)
                if destino is None or destino == origem:
                    continue
                if nivel_destino >= nivel:
                    erros.append(f'{ficheiro}: includes {destino_ficheiro} ({destino} is not below {origem})')
    for erro in erros:
        print(erro)
    print(f'{len(ficheiros)} files checked, {len(erros)} out of order')
    return 1 if erros else 0


if __name__ == '__main__':
    sys.exit(main())
