# Test FTP server (pyftpdlib) on a free 127.0.0.1 port, serving one folder to one user.
# Prints "PORTA <n>" once listening. Every command received is appended, one a line, to the
# log file. Options inject the faults the upload has to survive.
import argparse
import logging
import os
import sys

from pyftpdlib.authorizers import DummyAuthorizer
from pyftpdlib.handlers import DTPHandler, FTPHandler
from pyftpdlib.servers import FTPServer

argumentos = argparse.ArgumentParser()
argumentos.add_argument("pasta")
argumentos.add_argument("registo")
argumentos.add_argument("--utilizador", default="edi")
argumentos.add_argument("--password", default="segredo")
argumentos.add_argument("--tls", nargs=2, metavar=("CERTIFICADO", "CHAVE"))
argumentos.add_argument("--falhas-stor", type=int, default=0,
                        help="the first N STOR commands are refused")
argumentos.add_argument("--encurta", action="store_true",
                        help="every received file loses its last byte")
argumentos.add_argument("--apaga", action="store_true",
                        help="every received file is removed at once")
argumentos.add_argument("--derruba", action="store_true",
                        help="the connection is dropped after the first size check (SIZE, REST)")
argumentos.add_argument("--texto-crlf", action="store_true",
                        help="ASCII uploads are stored as they arrive, as a server whose text "
                             "files have CR LF lines keeps them")
opcoes = argumentos.parse_args()

# Quiet: the fixture reads only the command log.
logging.getLogger("pyftpdlib").addHandler(logging.NullHandler())
logging.getLogger("pyftpdlib").propagate = False

if opcoes.tls:
    from pyftpdlib.handlers import TLS_DTPHandler, TLS_FTPHandler as Base

    class DadosTLS(TLS_DTPHandler):
        # libcurl starts the data connection's handshake before it sends the transfer
        # command; the stock handler closes a data connection that is readable that early.
        def readable(self):
            if self._ssl_accepting or self._ssl_want_read:
                return True
            if not self.receive and not self._initialized:
                return False
            return super().readable()

    BaseDados = DadosTLS
else:
    Base = FTPHandler
    BaseDados = DTPHandler


class Dados(BaseDados):
    def enable_receiving(self, type, cmd):
        super().enable_receiving(type, cmd)
        if opcoes.texto_crlf:
            self._data_wrapper = None


falhas = {"stor": opcoes.falhas_stor}


class Tratador(Base):
    auth_failed_timeout = 0
    anterior = ""

    def pre_process_command(self, line, cmd, arg):
        with open(opcoes.registo, "a", encoding="utf-8") as registo:
            registo.write((cmd if cmd == "PASS" else line) + "\n")
        anterior, self.anterior = self.anterior, cmd
        if cmd == "STOR" and falhas["stor"] > 0:
            falhas["stor"] -= 1
            self.respond("451 Falha simulada no servidor.")
            return
        super().pre_process_command(line, cmd, arg)
        if opcoes.derruba and cmd == "REST" and anterior == "SIZE":
            opcoes.derruba = False
            self.close_when_done()

    def on_file_received(self, file):
        if opcoes.apaga:
            os.remove(file)
        elif opcoes.encurta:
            with open(file, "r+b") as f:
                f.truncate(max(0, os.path.getsize(file) - 1))


if opcoes.tls:
    Tratador.certfile = opcoes.tls[0]
    Tratador.keyfile = opcoes.tls[1]
    Tratador.tls_control_required = True
    Tratador.tls_data_required = True
Tratador.dtp_handler = Dados

autorizador = DummyAuthorizer()
autorizador.add_user(opcoes.utilizador, opcoes.password, opcoes.pasta, perm="elradfmw")
Tratador.authorizer = autorizador

servidor = FTPServer(("127.0.0.1", 0), Tratador)
print("PORTA %d" % servidor.socket.getsockname()[1], flush=True)
try:
    servidor.serve_forever(handle_exit=True)
except KeyboardInterrupt:
    pass
sys.exit(0)
