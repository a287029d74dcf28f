#!/usr/bin/python3
"""Checks of what an installation gets, run by CTest.

  verifica_pacote.py instalacao BUILD SCRATCH BINDIR LIBDIR DATADIR MANDIR
      installs the programs' component into SCRATCH/prefixo, checks its files, the run paths
      of its binaries, the desktop entry against the files, and runs the installed programs
      on a demo database
  verifica_pacote.py roff PAGE
      the manual page formats without a warning
  verifica_pacote.py unidades SYSTEMD_ANALYZE SERVICE TIMER SCRATCH
      systemd accepts the units as an instance for a settings file
  verifica_pacote.py execucao SERVICE BATCH DEMO SCRATCH
      the service's command, as systemd would run it, exports the demo's day
"""

import configparser
import os
import re
import shlex
import shutil
import subprocess
import sys
import xml.etree.ElementTree as ET

falhas = []


def falha(texto):
    falhas.append(texto)
    print("FALHA: " + texto, file=sys.stderr)


def corre(comando, **kw):
    r = subprocess.run(comando, capture_output=True, text=True, **kw)
    if r.returncode != 0:
        falha(f"{' '.join(comando)} terminou com {r.returncode}:\n{r.stdout}\n{r.stderr}")
    return r


def executaveis_elf(raiz):
    for pasta, _, ficheiros in os.walk(raiz):
        for f in ficheiros:
            caminho = os.path.join(pasta, f)
            if os.path.islink(caminho) or not os.path.isfile(caminho):
                continue
            with open(caminho, "rb") as fich:
                if fich.read(4) == b"\x7fELF":
                    yield caminho


def caminhos_execucao(elf):
    saida = subprocess.run(["readelf", "-d", elf], capture_output=True, text=True,
                           env={"LC_ALL": "C"}).stdout
    return [c for m in re.finditer(r"\((?:RPATH|RUNPATH)\).*\[(.*)\]", saida)
            for c in m.group(1).split(":")]


def instalacao(build, trabalho, bindir, libdir, datadir, mandir):
    shutil.rmtree(trabalho, ignore_errors=True)
    prefixo = os.path.join(trabalho, "prefixo")
    corre(["cmake", "--install", build, "--component", "Programas", "--prefix", prefixo])
    if falhas:
        return

    esperados = [
        f"{bindir}/qrxEDI", f"{bindir}/qrxedi-batch", f"{bindir}/qrxedi-demo",
        f"{libdir}/libqrxCoreDataAccess.so.1",
        f"{datadir}/applications/pt.quorex.qrxedi.desktop",
        f"{datadir}/metainfo/pt.quorex.qrxedi.metainfo.xml",
        f"{datadir}/icons/hicolor/scalable/apps/pt.quorex.qrxedi.svg",
        f"{mandir}/man1/qrxEDI.1.gz", f"{mandir}/man1/qrxedi-batch.1.gz",
        f"{mandir}/man1/qrxedi-demo.1.gz",
        "lib/systemd/user/qrxedi-export@.service", "lib/systemd/user/qrxedi-export@.timer",
        f"{datadir}/qrxedi/demo/schema.sql", f"{datadir}/qrxedi/demo/settings/qrxEdi-tipo07.qrx",
        f"{datadir}/doc/qrxedi/copyright", f"{datadir}/doc/qrxedi/changelog.gz",
    ]
    for e in esperados:
        if not os.path.isfile(os.path.join(prefixo, e)):
            falha(f"falta {e} na instalação")
    # The programs' component carries no development files of any library.
    for pasta, _, ficheiros in os.walk(prefixo):
        relativo = os.path.relpath(pasta, prefixo)
        if relativo.startswith(("include", os.path.join(libdir, "cmake"))):
            falha(f"ficheiros de desenvolvimento na instalação dos programas: {relativo}")
        for f in ficheiros:
            if f.endswith(".so"):
                falha(f"ligação de desenvolvimento na instalação dos programas: {relativo}/{f}")

    # No installed file looks for libraries in the build tree: a run path is relative to the
    # file and stays inside the installation.
    for elf in executaveis_elf(prefixo):
        for c in caminhos_execucao(elf):
            if not c.startswith("$ORIGIN"):
                falha(f"{os.path.relpath(elf, prefixo)} procura bibliotecas em {c}")
            elif not os.path.realpath(c.replace("$ORIGIN", os.path.dirname(elf))).startswith(prefixo):
                falha(f"{os.path.relpath(elf, prefixo)}: {c} sai da instalação")

    # The desktop entry names what is installed.
    entrada = configparser.ConfigParser(interpolation=None, strict=True)
    entrada.optionxform = str
    entrada.read(os.path.join(prefixo, datadir, "applications/pt.quorex.qrxedi.desktop"), encoding="utf-8")
    seccao = entrada["Desktop Entry"]
    programa = shlex.split(seccao["Exec"])[0]
    if not os.path.isfile(os.path.join(prefixo, bindir, programa)):
        falha(f"Exec={seccao['Exec']}: {programa} não está em {bindir}")
    icone = seccao["Icon"]
    if not any(os.path.isfile(os.path.join(prefixo, datadir, "icons/hicolor", t, "apps", icone + ext))
               for t in os.listdir(os.path.join(prefixo, datadir, "icons/hicolor")) for ext in (".svg", ".png")):
        falha(f"Icon={icone} não está no tema hicolor")
    if "Office" not in seccao["Categories"].split(";"):
        falha(f"Categories={seccao['Categories']} sem Office")
    meta = ET.parse(os.path.join(prefixo, datadir, "metainfo/pt.quorex.qrxedi.metainfo.xml")).getroot()
    if meta.findtext("launchable") != "pt.quorex.qrxedi.desktop" or meta.findtext("id") != icone:
        falha("o AppStream não nomeia a entrada do menu e o ícone instalados")
    for binario in meta.iter("binary"):
        if not os.path.isfile(os.path.join(prefixo, bindir, binario.text)):
            falha(f"o AppStream anuncia {binario.text}, que não está em {bindir}")

    # The installed programs run from there: the demo generator has its templates, the batch
    # program reads and exports the demo. A program installed for the system folders finds
    # its library there only once installed; here it is shown the prefix's.
    ambiente = dict(os.environ, LC_ALL="C.UTF-8", QT_QPA_PLATFORM="offscreen",
                    XDG_DATA_HOME=os.path.join(trabalho, "dados"))
    if not caminhos_execucao(os.path.join(prefixo, bindir, "qrxedi-batch")):
        ambiente["LD_LIBRARY_PATH"] = os.path.join(prefixo, libdir)
    demo = os.path.join(trabalho, "demo")
    bin_ = os.path.join(prefixo, bindir)
    corre([os.path.join(bin_, "qrxedi-demo"), "--output-dir", demo, "--date", "2026-03-02"],
          env=ambiente, cwd=trabalho)
    base = [os.path.join(bin_, "qrxedi-batch"), "--settings", os.path.join(demo, "qrxEdi-tipo07.qrx"),
            "--locale", "pt_PT", "--journal", os.path.join(trabalho, "historico.db")]
    r = corre(base + ["info"], env=ambiente, cwd=trabalho)
    if "Tipo de Exportacao: 7" not in r.stdout:
        falha(f"info disse: {r.stdout}")
    r = corre(base + ["--no-delivery", "export", "--date", "2026-03-02"], env=ambiente, cwd=trabalho)
    escritos = [l for l in r.stdout.splitlines() if l.strip()]
    if not escritos or not all(os.path.isfile(f) for f in escritos):
        falha(f"export não escreveu ficheiros: {r.stdout}\n{r.stderr}")


def roff(pagina):
    ambiente = dict(os.environ, LC_ALL="C.UTF-8", MANROFFSEQ="", MANWIDTH="80")
    r = subprocess.run(["man", "--warnings", "-E", "UTF-8", "-l", "-Tutf8", "-Z", pagina],
                       capture_output=True, text=True, env=ambiente)
    if r.returncode != 0 or r.stderr.strip():
        falha(f"{pagina}: {r.stderr.strip() or r.returncode}")
    texto = subprocess.run(["man", "-l", pagina], capture_output=True, text=True,
                           env=dict(ambiente, MANPAGER="cat", PAGER="cat")).stdout
    # Accents survive, and options keep their plain hyphens.
    if "ç" not in texto or "\\[u" in texto or "−−" in texto:
        falha(f"{pagina}: texto formatado inesperado:\n{texto[:2000]}")


def unidades(systemd_analyze, servico, temporizador, trabalho):
    shutil.rmtree(trabalho, ignore_errors=True)
    pasta = os.path.join(trabalho, "unidades")
    os.makedirs(os.path.join(trabalho, "run"))
    os.makedirs(pasta)
    instancia = subprocess.run(["systemd-escape", "--path", "/srv/edi/loja nova.qrx"],
                               capture_output=True, text=True, check=True).stdout.strip()
    ficheiros = []
    for modelo, tipo in ((servico, "service"), (temporizador, "timer")):
        destino = os.path.join(pasta, f"qrxedi-export@{instancia}.{tipo}")
        shutil.copyfile(modelo, destino)
        ficheiros.append(destino)
    ambiente = dict(os.environ, XDG_RUNTIME_DIR=os.path.join(trabalho, "run"))
    r = subprocess.run([systemd_analyze, "--user", "verify", "--man=no"] + ficheiros,
                       capture_output=True, text=True, env=ambiente)
    if r.returncode != 0 or r.stderr.strip() or r.stdout.strip():
        falha(f"systemd-analyze verify ({r.returncode}): {r.stdout}{r.stderr}")


def linha_execstart(servico, instancia):
    """ExecStart as systemd runs it: its words, $$ and %% unescaped, %f the instance's path."""
    unidade = configparser.ConfigParser(interpolation=None, strict=False)
    unidade.optionxform = str
    unidade.read(servico, encoding="utf-8")
    ambiente = {}
    for linha in unidade["Service"].get("Environment", "").split("\n"):
        if linha:
            chave, _, valor = linha.partition("=")
            ambiente[chave] = valor
    palavras = []
    for p in shlex.split(unidade["Service"]["ExecStart"]):
        p = re.sub(r"%(.)", lambda m: {"%": "%", "f": instancia}[m.group(1)], p)
        palavras.append(p.replace("$$", "$"))
    return palavras, ambiente


def execucao(servico, batch, demo_gerador, trabalho):
    shutil.rmtree(trabalho, ignore_errors=True)
    # A settings file in a folder with a blank, as the escaped instance name carries it.
    demo = os.path.join(trabalho, "edi da loja")
    ambiente_testes = dict(os.environ, LC_ALL="C.UTF-8", XDG_DATA_HOME=os.path.join(trabalho, "dados"))
    corre([demo_gerador, "--output-dir", demo], env=ambiente_testes)
    instancia = os.path.join(demo, "qrxEdi-tipo07.qrx")
    nome = subprocess.run(["systemd-escape", "--path", instancia], capture_output=True, text=True,
                          check=True).stdout.strip()
    volta = subprocess.run(["systemd-escape", "--unescape", "--path", nome], capture_output=True,
                           text=True, check=True).stdout.strip()
    if volta != instancia:
        falha(f"o nome da instância {nome} não devolve {instancia}: {volta}")
    palavras, ambiente_unidade = linha_execstart(servico, volta)
    ambiente = dict(ambiente_testes, **ambiente_unidade)
    ambiente["QRXEDI_OPCOES"] = f"--no-delivery --journal {os.path.join(trabalho, 'historico.db')}"
    # The unit names the installed program; here the built one stands in for it.
    script = palavras[2]
    if "/qrxedi-batch " not in script:
        falha(f"ExecStart não corre o qrxedi-batch: {script}")
    palavras[2] = re.sub(r"\S*/qrxedi-batch ", shlex.quote(batch) + " ", script)
    r = corre(palavras, env=ambiente)
    escritos = [l for l in r.stdout.splitlines() if l.strip()]
    if not escritos or not all(os.path.isfile(f) and f.startswith(demo) for f in escritos):
        falha(f"a exportação do dia não escreveu ficheiros: {r.stdout}\n{r.stderr}")
    # A day date(1) cannot read is a usage error, before anything runs.
    ambiente["QRXEDI_DIA"] = "ontem de manhã"
    r = subprocess.run(palavras, capture_output=True, text=True, env=ambiente)
    if r.returncode != 2:
        falha(f"um dia ilegível terminou com {r.returncode}: {r.stderr}")


def main():
    accao, args = sys.argv[1], sys.argv[2:]
    {"instalacao": instalacao, "roff": roff, "unidades": unidades, "execucao": execucao}[accao](*args)
    return 1 if falhas else 0


if __name__ == "__main__":
    sys.exit(main())
