"""SMTP sink for the tests: accepts mail on 127.0.0.1 and writes, per message, what a mail
reader sees as JSON (decoded with Python's email module) next to the raw message.

Usage: servidor_smtp.py PORT FOLDER [--conta USER PASSWORD] [--starttls CERT KEY]
Recipients whose address starts with "recusado" are refused with 550. With --conta,
AUTH LOGIN/PLAIN is required (over plain text: the test runs on loopback). With --starttls,
STARTTLS is offered with that certificate and every STARTTLS received is logged to
FOLDER/starttls.log.
"""
import argparse
import asyncio
import base64
import email
import email.policy
import json
import os
import signal
import ssl

from aiosmtpd.controller import Controller
from aiosmtpd.smtp import SMTP, AuthResult


def enderecos(msg, campo):
    cabecalho = msg[campo]
    if cabecalho is None:
        return []
    return [{"nome": e.display_name, "endereco": e.addr_spec} for e in cabecalho.addresses]


def descreve(dados, envelope):
    msg = email.message_from_bytes(dados, policy=email.policy.default)
    defeitos = [type(d).__name__ for d in msg.defects]
    corpo = None
    tipo_corpo = None
    anexos = []
    for parte in msg.walk():
        defeitos += [type(d).__name__ for d in parte.defects]
        if parte.is_multipart():
            continue
        if parte.get_content_disposition() == "attachment":
            anexos.append({
                "nome": parte.get_filename(),
                "dados": base64.b64encode(parte.get_payload(decode=True)).decode("ascii"),
            })
        elif corpo is None:
            # Line ends are the transport's business; a reader sees lines.
            corpo = parte.get_content().replace("\r\n", "\n")
            tipo_corpo = parte.get_content_type()
    return {
        "mailfrom": envelope.mail_from,
        "rcpttos": envelope.rcpt_tos,
        "de": enderecos(msg, "From"),
        "para": enderecos(msg, "To"),
        "copia": enderecos(msg, "Cc"),
        "oculta": enderecos(msg, "Bcc"),
        "assunto": str(msg["Subject"]) if msg["Subject"] is not None else None,
        "corpo": corpo,
        "tipo_corpo": tipo_corpo,
        "anexos": anexos,
        "defeitos": defeitos,
        "so_ascii": all(b < 128 for b in dados),
    }


class Recolha:
    def __init__(self, pasta):
        self.pasta = pasta
        self.numero = 0

    async def handle_RCPT(self, server, session, envelope, address, rcpt_options):
        if address.lower().startswith("recusado"):
            return "550 5.1.1 Destinatario recusado"
        envelope.rcpt_tos.append(address)
        return "250 OK"

    async def handle_DATA(self, server, session, envelope):
        self.numero += 1
        base = os.path.join(self.pasta, "mensagem-%d" % self.numero)
        with open(base + ".eml", "wb") as f:
            f.write(envelope.original_content)
        with open(base + ".tmp", "w", encoding="utf-8") as f:
            json.dump(descreve(envelope.original_content, envelope), f)
        os.replace(base + ".tmp", base + ".json")
        return "250 Message accepted"


class SMTPRegistado(SMTP):
    async def smtp_STARTTLS(self, arg):
        with open(os.path.join(self.pasta_registo, "starttls.log"), "a") as registo:
            registo.write("STARTTLS\n")
        await super().smtp_STARTTLS(arg)


# The command table reads the syntax marks off the method.
SMTPRegistado.smtp_STARTTLS.__dict__.update(SMTP.smtp_STARTTLS.__dict__)


class Controlador(Controller):
    def factory(self):
        servidor = SMTPRegistado(self.handler, **self.SMTP_kwargs)
        servidor.pasta_registo = self.handler.pasta
        return servidor


def main():
    argumentos = argparse.ArgumentParser()
    argumentos.add_argument("porta", type=int)
    argumentos.add_argument("pasta")
    argumentos.add_argument("--conta", nargs=2, metavar=("UTILIZADOR", "PASSWORD"))
    argumentos.add_argument("--starttls", nargs=2, metavar=("CERTIFICADO", "CHAVE"))
    parametros = argumentos.parse_args()
    opcoes = {}
    if parametros.conta:
        utilizador, password = (v.encode() for v in parametros.conta)

        def autentica(server, session, envelope, mechanism, auth_data):
            ok = auth_data.login == utilizador and auth_data.password == password
            return AuthResult(success=ok, handled=False)

        opcoes = {"authenticator": autentica, "auth_required": True, "auth_require_tls": False}
    if parametros.starttls:
        contexto = ssl.create_default_context(ssl.Purpose.CLIENT_AUTH)
        contexto.load_cert_chain(*parametros.starttls)
        opcoes["tls_context"] = contexto
    controlador = Controlador(Recolha(parametros.pasta), hostname="127.0.0.1",
                              port=parametros.porta, **opcoes)
    controlador.start()
    print("pronto", flush=True)
    signal.sigwait({signal.SIGTERM, signal.SIGINT})
    controlador.stop()


signal.pthread_sigmask(signal.SIG_BLOCK, {signal.SIGTERM, signal.SIGINT})
main()
